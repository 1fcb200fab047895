#pragma once
// Writing a file so that a failed or interrupted write, or a power cut, leaves the old file
// whole.

#include <filesystem>
#include <string_view>

// Whether a file must survive a power cut. The pupil's files (works, designs, texts, exported
// pictures, recovery copies) are flushed to disk; scratch files the program makes again
// whenever it needs them (the boards' 3D textures) are only renamed into place: a flush
// costs a disk write the pupil waits for, and a lost scratch file is simply made again.
enum class Durability { synced, scratch };

// Writes the bytes to a new temporary file in the target's folder, flushes it to disk,
// renames it over the target and flushes the folder. Returns false on any failure; the
// target is then untouched, unless only the folder's flush failed after the rename.
// A scratch file is written and renamed the same way, without the flushes.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability = Durability::synced);

// The same for a writer that produces the file itself: `write` gets the temporary path and
// returns whether it wrote it completely.
template <typename Writer>
bool ReplaceFileAtomically(const std::filesystem::path& target, Writer&& write,
                           Durability durability = Durability::synced);

// A temporary path beside the target that no other file has (the file is created empty),
// with the target's permissions or, for a new target, those the user's umask gives.
std::filesystem::path MakeSiblingTempFile(const std::filesystem::path& target);
// Flushes the file to disk, renames it over the target and flushes the folder; removes the
// temporary file when the rename does not happen.
bool CommitSiblingTempFile(const std::filesystem::path& temp, const std::filesystem::path& target,
                           Durability durability = Durability::synced);

// Flushes a folder's entries (a rename into it) to disk. A file system that cannot flush a
// folder (EINVAL, ENOTSUP) counts as done; any other failure is false.
bool SyncFolder(const std::filesystem::path& folder);

template <typename Writer>
bool ReplaceFileAtomically(const std::filesystem::path& target, Writer&& write, Durability durability) {
  std::filesystem::path temp = MakeSiblingTempFile(target);
  if (temp.empty()) return false;
  if (!write(temp)) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  return CommitSiblingTempFile(temp, target, durability);
}
