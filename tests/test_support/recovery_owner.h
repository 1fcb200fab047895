#pragma once
// Recovery copies of other programs: one that still runs (a child process holding its copy)
// and one that is gone (its copy left behind without a held lock).

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "files/recovery_copy.h"

// A child process that writes `work` as its recovery copy and holds it until Crash, when it
// ends at once, as a killed program would: the lock goes, the copy stays.
class RecoveryOwner {
 public:
  RecoveryOwner(const std::filesystem::path& recovery_folder, const RecoveredWork& work) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(hold[1]);
      auto* copy = new RecoveryCopy(recovery_folder);  // never destroyed: nothing is tidied up
      char ok = copy->Write(work) ? 1 : 0;
      if (write(ready[1], &ok, 1) != 1) _exit(2);
      char c;
      while (read(hold[0], &c, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    hold_ = hold[1];
    char ok = 0;
    written_ = read(ready[0], &ok, 1) == 1 && ok == 1;
    close(ready[0]);
  }
  ~RecoveryOwner() { Crash(); }
  RecoveryOwner(const RecoveryOwner&) = delete;
  RecoveryOwner& operator=(const RecoveryOwner&) = delete;

  bool written() const { return written_; }
  void Crash() {
    if (pid_ <= 0) return;
    close(hold_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int hold_ = -1;
  bool written_ = false;
};

// The copy a gone program left: `work` written by a copy of this process, then the folder
// duplicated under a name whose lock nobody holds. Returns the duplicate's folder.
inline std::filesystem::path LeaveOrphanCopy(const std::filesystem::path& recovery_folder,
                                             const RecoveredWork& work, const std::string& name = "copy-gone") {
  RecoveryCopy copy(recovery_folder);
  if (!copy.Write(work)) return {};
  std::filesystem::path orphan = recovery_folder / name;
  std::filesystem::copy(copy.folder(), orphan, std::filesystem::copy_options::recursive);
  return orphan;
}
