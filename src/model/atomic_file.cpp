#include "model/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace fs = std::filesystem;

fs::path MakeSiblingTempFile(const fs::path& target) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) return {};
  // mkstemp makes the file 0600; the replaced file keeps its own permissions, a new one gets
  // the user's usual ones.
  struct stat st;
  mode_t mode;
  if (stat(target.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);
  close(fd);
  return pattern;
}

bool CommitSiblingTempFile(const fs::path& temp, const fs::path& target) {
  int fd = open(temp.c_str(), O_RDONLY);
  bool ok = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::error_code ec;
    fs::remove(temp, ec);
  }
  return ok;
}

bool WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  return ReplaceFileAtomically(target, [&](const fs::path& temp) {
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
  });
}
