#include "files/work_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

enum class Create { created, exists, cannot_write };

// Writes the whole lock in a temporary file and links it to `target`: the link either
// makes a complete lock or fails because one exists, so no copy ever reads half a lock.
Create TryCreate(const fs::path& target, const std::string& text) {
  std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return errno == EEXIST ? Create::exists : Create::cannot_write;
  // Readable by all: a copy of another user on a shared folder must see who holds the work.
  fchmod(fd, 0644);
  bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  written = close(fd) == 0 && written;
  Create result = Create::cannot_write;
  if (written) {
    if (link(pattern.c_str(), target.c_str()) == 0)
      result = Create::created;
    else if (errno == EEXIST)
      result = Create::exists;
  }
  unlink(pattern.c_str());
  return result;
}

// The lock's text; nullopt when it is there but may not be read.
std::optional<std::string> ReadLock(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (fs::exists(p, ec)) return std::nullopt;
    return std::string();
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

// One place's turn: taken, held (by `holder`), or nothing could be written there (`unwritable`).
LockAttempt::Result TakeAt(const fs::path& file, const std::string& text, const LockOwner& me,
                           const std::function<bool(long)>& alive, LockOwner& holder,
                           bool& unwritable) {
  unwritable = false;
  for (int attempt = 0; attempt < 4; ++attempt) {
    switch (TryCreate(file, text)) {
      case Create::created:
        return LockAttempt::Result::taken;
      case Create::cannot_write:
        unwritable = true;
        return LockAttempt::Result::failed;
      case Create::exists:
        break;
    }
    const std::optional<std::string> text_there = ReadLock(file);
    if (!text_there) {  // another user's lock this one may not read: held all the same
      holder = LockOwner{};
      return LockAttempt::Result::held;
    }
    std::optional<LockOwner> owner = ParseLockFile(*text_there);
    // A lock that makes no sense is no copy's: as stale as one of a process that is gone. A
    // lock of this very process (the same work asked for twice) is held, never replaced.
    const bool stale =
        !owner || (owner->host == me.host && owner->pid != me.pid && !alive(owner->pid));
    if (!stale) {
      holder = *owner;
      return LockAttempt::Result::held;
    }
    std::error_code ec;
    if (!fs::remove(file, ec) && ec) {
      unwritable = true;  // a stale lock in a folder this user cannot change
      return LockAttempt::Result::failed;
    }
  }
  return LockAttempt::Result::failed;
}

}  // namespace

fs::path CanonicalWorkPath(const fs::path& work) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(work, ec), ec);
  return ec ? fs::absolute(work, ec).lexically_normal() : p;
}

bool ProcessAlive(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string ThisHost() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

fs::path LockPathBeside(const fs::path& work) {
  return work.parent_path() / (".~lock." + work.filename().string() + "#");
}

fs::path LockPathInPrivateFolder(const fs::path& work, const fs::path& private_folder) {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.lock",
                static_cast<unsigned long long>(Fnv1a(work.string())));
  return private_folder / "locks" / name;
}

std::string LockFileText(const LockOwner& owner) {
  return "pid=" + std::to_string(owner.pid) + "\nhost=" + owner.host +
         "\ncontact=" + owner.contact + "\n";
}

std::optional<LockOwner> ParseLockFile(const std::string& text) {
  LockOwner o;
  bool has_pid = false, has_host = false;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "pid") {
      char* end = nullptr;
      errno = 0;
      o.pid = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || errno != 0 || o.pid <= 0) return std::nullopt;
      has_pid = true;
    } else if (key == "host") {
      o.host = value;
      has_host = true;
    } else if (key == "contact") {
      o.contact = value;
    }
  }
  if (!has_pid || !has_host) return std::nullopt;
  return o;
}

LockAttempt WorkLock::Take(const fs::path& work, const fs::path& private_folder,
                           const LockOwner& me, const std::function<bool(long)>& alive) {
  const fs::path canonical = CanonicalWorkPath(work);
  const std::string text = LockFileText(me);
  LockAttempt a;
  bool unwritable = false;
  const fs::path beside = LockPathBeside(canonical);
  a.result = TakeAt(beside, text, me, alive, a.holder, unwritable);
  if (a.result == LockAttempt::Result::taken) a.lock = WorkLock(beside, canonical, me.pid);
  if (!unwritable || private_folder.empty()) return a;
  // The work's folder cannot be written (a class folder shared read-only, a CD): the lock
  // goes to the user's own folder, where every copy of this user looks for it.
  const fs::path in_private = LockPathInPrivateFolder(canonical, private_folder);
  std::error_code ec;
  fs::create_directories(in_private.parent_path(), ec);
  fs::permissions(in_private.parent_path(), fs::perms::owner_all, ec);
  a.result = TakeAt(in_private, text, me, alive, a.holder, unwritable);
  if (a.result == LockAttempt::Result::taken) a.lock = WorkLock(in_private, canonical, me.pid);
  return a;
}

WorkLock::WorkLock(WorkLock&& other) noexcept
    : file_(std::move(other.file_)), work_(std::move(other.work_)), pid_(other.pid_) {
  other.file_.clear();
}

WorkLock& WorkLock::operator=(WorkLock&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::move(other.file_);
    work_ = std::move(other.work_);
    pid_ = other.pid_;
    other.file_.clear();
  }
  return *this;
}

WorkLock::~WorkLock() { Release(); }

void WorkLock::Release() {
  if (file_.empty()) return;
  // Only a lock that still names this process: one another copy took over stays its own.
  const std::optional<std::string> text = ReadLock(file_);
  std::optional<LockOwner> owner = text ? ParseLockFile(*text) : std::nullopt;
  if (owner && owner->pid == pid_) {
    std::error_code ec;
    fs::remove(file_, ec);
  }
  file_.clear();
}
