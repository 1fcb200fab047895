/*
 * Finds the program's data by testing for the catalogue beside the executable, and sets up
 * temporary folders that other users cannot enter. PrivateTempFolder makes the user's folder, and
 * InstanceFolder::Acquire then claims a numbered subfolder in it, held by a file lock until the
 * object goes.
 */
#include "model/program_folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "model/catalogue.h"

namespace fs = std::filesystem;

fs::path ProgramFolder(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = fs::absolute(argv0 ? argv0 : ".", ec);
  return exe.parent_path();
}

namespace {

bool DataBeside(const fs::path& executable_folder) {
  std::error_code ec;
  return fs::is_regular_file(executable_folder / kCatalogueFileName, ec);
}

}  // namespace

fs::path DataFolder(const fs::path& executable_folder) {
  if (DataBeside(executable_folder)) return executable_folder;
  return (executable_folder / ".." / "share" / "pelfin").lexically_normal();
}

fs::path InstallerPath(const fs::path& executable_folder) {
  if (!DataBeside(executable_folder)) return {};
  return (executable_folder / ".." / "install" / "Setup.exe").lexically_normal();
}

fs::path SystemTempFolder() {
  const char* t = std::getenv("TMPDIR");
  if (t && *t && fs::is_directory(t)) return t;
  return "/tmp";
}

namespace {

// lstat looks at a link itself, so a link to a folder is refused. A mode such as 0750 fails the
// 077 test.
bool IsPrivateFolderOfOurs(const fs::path& p) {
  struct stat st;
  if (lstat(p.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::optional<fs::path> PrivateTempFolder(const fs::path& base) {
  fs::path folder = base / ("pelfin-" + std::to_string(geteuid()));
  // An existing folder is accepted here and has to pass the check below.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!IsPrivateFolderOfOurs(folder)) return std::nullopt;
  return folder;
}

std::optional<InstanceFolder> InstanceFolder::Acquire(const fs::path& private_folder) {
  for (int n = 0; n < 100; ++n) {
    fs::path lock = private_folder / (std::to_string(n) + ".lock");
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, which would
    // hold the lock on.
    int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) continue;
    // Does not wait: a number held by another copy is passed over for the next.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      close(fd);
      continue;
    }
    fs::path folder = private_folder / std::to_string(n);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      close(fd);
      continue;
    }
    if (!IsPrivateFolderOfOurs(folder)) {
      close(fd);
      continue;
    }
    return InstanceFolder(folder, fd);
  }
  return std::nullopt;
}

InstanceFolder::InstanceFolder(InstanceFolder&& other) noexcept
    : path_(std::move(other.path_)), lock_fd_(other.lock_fd_) {
  // The moved-from object must not close the descriptor, or the new owner would lose its lock.
  other.lock_fd_ = -1;
}

InstanceFolder::~InstanceFolder() {
  // Closing releases the lock; the folder and its lock file stay on disk, and a later copy may
  // take the same number.
  if (lock_fd_ >= 0) close(lock_fd_);
}
