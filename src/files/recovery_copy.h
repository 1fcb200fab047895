#pragma once
// Recovery copies: what a running program has not saved yet, kept in its private temporary
// folder so that a later start can offer it back after a crash.
//
// Under the recovery folder every running program that has something unsaved owns one copy:
// the folder copy-XXXXXXXX with the lock file copy-XXXXXXXX.lock, which it holds (flock) for
// as long as it runs. A copy whose lock can be taken belongs to a program that is gone.
// Inside, each write goes to a new generation folder g<n> (record.idd, work_path and the
// board pictures board_1.bmp, board_2.bmp), and only then the manifest, which names the
// generation, is replaced: a write cut off at any point leaves the last copy whole.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "model/stand_params.h"

// The content of a copy.
struct RecoveredWork {
  StandParams params{};
  std::filesystem::path work_file_path;        // empty for a new work
  std::array<std::vector<uint8_t>, 2> boards;  // the boards as design files; empty: none kept
};
bool operator==(const RecoveredWork& a, const RecoveredWork& b);

// This program's own copy. Nothing is made on disk before the first Write; the copy, its
// folder and its lock are removed when the object goes (a normal end of the program).
class RecoveryCopy {
 public:
  explicit RecoveryCopy(std::filesystem::path recovery_folder);
  ~RecoveryCopy();
  RecoveryCopy(const RecoveryCopy&) = delete;
  RecoveryCopy& operator=(const RecoveryCopy&) = delete;

  // Makes `work` the copy; nothing is written when it equals the copy written last. False
  // when it could not be written: the copy before it stays.
  bool Write(const RecoveredWork& work);
  // No copy any more (the work was saved or holds nothing unsaved); folder and lock stay.
  void Remove();
  bool Exists() const { return generation_ > 0; }
  // copy-XXXXXXXX, or empty before the first Write.
  const std::filesystem::path& folder() const { return folder_; }

 private:
  bool MakeFolder();

  std::filesystem::path recovery_folder_;
  std::filesystem::path folder_;
  int lock_fd_ = -1;
  int generation_ = 0;  // the generation the manifest names; 0 for none
  std::optional<RecoveredWork> written_;
};

// The copy of a program that is gone, held by its lock so that no other starting program
// offers it at the same time. The lock is let go with the object; Delete removes the copy.
class OrphanCopy {
 public:
  OrphanCopy(OrphanCopy&& other) noexcept;
  OrphanCopy& operator=(OrphanCopy&& other) noexcept;
  ~OrphanCopy();

  // The newest whole generation; false when the copy cannot be read back whole.
  bool Read(RecoveredWork& out) const;
  void Delete();
  const std::filesystem::path& folder() const { return folder_; }

 private:
  friend std::vector<OrphanCopy> FindOrphanCopies(const std::filesystem::path&);
  OrphanCopy(std::filesystem::path folder, int lock_fd) : folder_(std::move(folder)), lock_fd_(lock_fd) {}
  std::filesystem::path folder_;
  int lock_fd_ = -1;
};

// The copies under `recovery_folder` whose programs are gone, newest first. Copies of
// programs still running are left alone; what a gone program left without a manifest (it
// had nothing unsaved, or died during its first write) is removed.
std::vector<OrphanCopy> FindOrphanCopies(const std::filesystem::path& recovery_folder);
