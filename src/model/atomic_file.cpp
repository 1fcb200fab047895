#include "model/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& target) {
  fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

fs::path MakeSiblingTempFile(const fs::path& target) {
  const fs::path folder = FolderOf(target);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random()) & 0xFFFFFFu);
    fs::path temp = folder / ("." + target.filename().string() + "." + suffix);
    // Created with 0666: the kernel applies the umask (or the folder's default ACL) as for
    // any new file, so the process-wide umask is never read or changed here.
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return {};
    }
    // A replaced file keeps its own permissions.
    struct stat st;
    if (stat(target.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
    close(fd);
    return temp;
  }
  return {};
}

bool SyncFolder(const fs::path& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  close(fd);
  return ok;
}

bool CommitSiblingTempFile(const fs::path& temp, const fs::path& target, Durability durability) {
  bool ok = true;
  if (durability == Durability::synced) {
    int fd = open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    ok = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
  }
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::error_code ec;
    fs::remove(temp, ec);
    return false;
  }
  if (durability == Durability::scratch) return true;
  // Without this the rename may not survive a power cut: the folder would still name the
  // old file, or none.
  return SyncFolder(FolderOf(target));
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes, Durability durability) {
  return ReplaceFileAtomically(
      target,
      [&](const fs::path& temp) {
    int fd = open(temp.c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
      ssize_t n = write(fd, p, left);
      if (n <= 0) {
        close(fd);
        return false;
      }
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    return close(fd) == 0;
      },
      durability);
}
