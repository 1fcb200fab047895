// Preloaded into a program (LD_PRELOAD) to write down every file it flushes to disk: one line
// "<path>" per fsync or fdatasync in the file FSYNC_SPY_LOG names. The calls go on to the C
// library unchanged.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

void Note(int fd) {
  const char* log = std::getenv("FSYNC_SPY_LOG");
  if (!log) return;
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  path[n < 0 ? 0 : n] = '\0';
  int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (out < 0) return;
  dprintf(out, "%s\n", path);
  close(out);
}

using SyncFn = int (*)(int);

SyncFn Real(const char* name) { return reinterpret_cast<SyncFn>(dlsym(RTLD_NEXT, name)); }

}  // namespace

extern "C" int fsync(int fd) {
  Note(fd);
  static SyncFn real = Real("fsync");
  return real(fd);
}

extern "C" int fdatasync(int fd) {
  Note(fd);
  static SyncFn real = Real("fdatasync");
  return real(fd);
}
