#pragma once
// One work, one running copy: holds the lock of the work this copy has open, answers the
// other copies' requests to bring this window forward, and asks the pupil what to do when
// a work is open in another copy (bring that one forward, or open read-only).

#include <QObject>
#include <QSocketNotifier>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "files/work_document.h"
#include "files/work_lock.h"
#include "model/host.h"

class CopyGuard : public QObject {
  Q_OBJECT
 public:
  // Locks lie beside the works, or in `private_folder` where a work's folder cannot be
  // written; `window` is brought forward when another copy asks.
  CopyGuard(std::filesystem::path private_folder, QWidget* window, Host& host);
  ~CopyGuard() override;

  // WorkHooks::ClaimWork. A work this copy holds is its own; a work another copy holds is
  // refused for a save and otherwise the pupil chooses: forward (refused, and Forwarded()
  // is true), read-only, or cancel (refused).
  WorkAccess Claim(const std::filesystem::path& path, bool for_save);
  // WorkHooks::BoundTo: keeps the lock of the bound work and lets go of any other.
  void BoundTo(const WorkFileState& files);
  // The last Claim brought the other copy's window forward.
  bool Forwarded() const { return forwarded_; }
  // The work whose lock this copy holds (empty when none).
  std::filesystem::path Held() const;
  // The socket other copies reach this one by (empty when it could not be made).
  const std::filesystem::path& Contact() const { return socket_path_; }

 private:
  void RaiseWindow();
  void TakeRequest();
  std::filesystem::path private_folder_;
  QWidget* window_;
  Host& host_;
  std::filesystem::path socket_path_;
  int socket_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::optional<WorkLock> held_;     // the bound work's
  std::optional<WorkLock> claimed_;  // taken for a work not yet bound (an open or save in progress)
  bool forwarded_ = false;
};

// Asks the copy reachable at `contact` (its socket) to bring its window forward; false when
// none answers.
bool AskCopyToRaise(const std::filesystem::path& contact);
