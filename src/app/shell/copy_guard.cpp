#include "app/shell/copy_guard.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <unistd.h>

#include "app/qt_text.h"
#include "model/string_table.h"

namespace fs = std::filesystem;

namespace {

constexpr char kRaiseRequest[] = "raise\n";

std::string WithPath(std::string pattern, const fs::path& path) {
  const std::size_t at = pattern.find("%1");
  if (at != std::string::npos) pattern.replace(at, 2, path.string());
  return pattern;
}

}  // namespace

CopyGuard::CopyGuard(fs::path private_folder, QWidget* window, Host& host)
    : private_folder_(std::move(private_folder)), window_(window), host_(host) {
  // The user's own socket folder (XDG_RUNTIME_DIR or the temporary one) under a name only
  // this process has.
  const QString name = QString("pelfin-%1-%2").arg(getuid()).arg(QCoreApplication::applicationPid());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(name);
  server_.listen(name);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().startsWith("raise")) RaiseWindow();
        socket->disconnectFromServer();
      });
    }
  });
}

CopyGuard::~CopyGuard() = default;

void CopyGuard::RaiseWindow() {
  if (!window_) return;
  window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

fs::path CopyGuard::Held() const { return held_ ? held_->work() : fs::path(); }

WorkAccess CopyGuard::Claim(const fs::path& path, bool for_save) {
  forwarded_ = false;
  const fs::path canonical = CanonicalWorkPath(path);
  if (held_ && held_->work() == canonical) return WorkAccess::read_write;
  claimed_.reset();
  LockOwner me{static_cast<long>(QCoreApplication::applicationPid()), ThisHost(), server_.serverName().toStdString()};
  LockAttempt a = WorkLock::Take(canonical, private_folder_, me);
  switch (a.result) {
    case LockAttempt::Result::taken:
      claimed_ = std::move(a.lock);
      return WorkAccess::read_write;
    case LockAttempt::Result::failed:
      // No lock can be written anywhere: the work opens as it would without one.
      return WorkAccess::read_write;
    case LockAttempt::Result::held:
      break;
  }
  if (for_save) return WorkAccess::refused;
  const int choice = host_.AskChoice(WithPath(ResourceString("copies.question"), canonical),
                                     {ResourceString("copies.forward"), ResourceString("copies.read_only"),
                                      ResourceString("copies.cancel")});
  if (choice == 0) {
    // The other copy may be on another host or gone without a trace: then nothing comes
    // forward, and the work is not opened here either.
    forwarded_ = AskCopyToRaise(Utf8(a.holder.contact));
    return WorkAccess::refused;
  }
  return choice == 1 ? WorkAccess::read_only : WorkAccess::refused;
}

void CopyGuard::BoundTo(const WorkFileState& files) {
  if (files.work_file_path.empty() || files.read_only) {
    held_.reset();
    claimed_.reset();
    return;
  }
  const fs::path canonical = CanonicalWorkPath(files.work_file_path);
  if (claimed_ && claimed_->work() == canonical) {
    held_ = std::move(claimed_);
    claimed_.reset();
  } else if (held_ && held_->work() != canonical) {
    held_.reset();
  }
}

bool AskCopyToRaise(const QString& contact) {
  if (contact.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(contact);
  if (!socket.waitForConnected(1000)) return false;
  socket.write(kRaiseRequest);
  const bool sent = socket.waitForBytesWritten(1000);
  socket.waitForDisconnected(1000);
  return sent;
}
