#pragma once
// One work, one running copy: a lock file that names the copy holding a work open. It lies
// beside the work (".~lock.<name>#"), or, when the work's folder cannot be written, in the
// user's private folder under a name made from the work's canonical path. A lock whose copy
// is gone (its process no longer runs on this host) is taken over without a word.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Who holds a lock: the process, its host and how to reach it (a local server's name).
struct LockOwner {
  long pid = 0;
  std::string host;
  std::string contact;
};

// The one name of a work, whichever way it was given: absolute, links and ".." resolved.
std::filesystem::path CanonicalWorkPath(const std::filesystem::path& work);

// Whether process `pid` runs on this host.
bool ProcessAlive(long pid);
// This machine's host name.
std::string ThisHost();

// The lock file of a work beside it, and the one in `private_folder` used when the work's
// folder cannot be written.
std::filesystem::path LockPathBeside(const std::filesystem::path& work);
std::filesystem::path LockPathInPrivateFolder(const std::filesystem::path& work,
                                              const std::filesystem::path& private_folder);

// "pid=...\nhost=...\ncontact=...\n" and back; nullopt for anything else.
std::string LockFileText(const LockOwner& owner);
std::optional<LockOwner> ParseLockFile(const std::string& text);

struct LockAttempt;

// Holds a work's lock for as long as it lives; the file is removed when it ends.
class WorkLock {
 public:
  // Takes the lock of `work` for `me`. A lock of a copy on this host whose process is not
  // alive (`alive`, ProcessAlive by default) is replaced; one of a live copy, or of a copy on
  // another host, is reported as held. Failed when no lock file can be written anywhere.
  static LockAttempt Take(const std::filesystem::path& work,
                          const std::filesystem::path& private_folder, const LockOwner& me,
                          const std::function<bool(long)>& alive = ProcessAlive);

  WorkLock(WorkLock&& other) noexcept;
  WorkLock& operator=(WorkLock&& other) noexcept;
  WorkLock(const WorkLock&) = delete;
  WorkLock& operator=(const WorkLock&) = delete;
  ~WorkLock();

  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& work() const { return work_; }

 private:
  WorkLock(std::filesystem::path file, std::filesystem::path work, long pid)
      : file_(std::move(file)), work_(std::move(work)), pid_(pid) {}
  void Release();
  std::filesystem::path file_;
  std::filesystem::path work_;  // canonical
  long pid_ = 0;
};

struct LockAttempt {
  enum class Result { taken, held, failed } result = Result::failed;
  std::optional<WorkLock> lock;  // when taken
  LockOwner holder;              // when held: the other copy
};
