#pragma once
// Writing a file so that a failed or interrupted write, or a power cut, leaves the old file
// whole.

#include <filesystem>
#include <string_view>

// Writes the bytes to a new temporary file in the target's folder, flushes it to disk,
// renames it over the target and flushes the folder. Returns false on any failure; the
// target is then untouched, unless only the folder's flush failed after the rename.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same for a writer that produces the file itself: `write` gets the temporary path and
// returns whether it wrote it completely.
template <typename Writer>
bool ReplaceFileAtomically(const std::filesystem::path& target, Writer&& write);

// A temporary path beside the target that no other file has (the file is created empty),
// with the target's permissions or, for a new target, those the user's umask gives.
std::filesystem::path MakeSiblingTempFile(const std::filesystem::path& target);
// Flushes the file to disk, renames it over the target and flushes the folder; removes the
// temporary file when the rename does not happen.
bool CommitSiblingTempFile(const std::filesystem::path& temp, const std::filesystem::path& target);

// Flushes a folder's entries (a rename into it) to disk. A file system that cannot flush a
// folder (EINVAL, ENOTSUP) counts as done; any other failure is false.
bool SyncFolder(const std::filesystem::path& folder);

template <typename Writer>
bool ReplaceFileAtomically(const std::filesystem::path& target, Writer&& write) {
  std::filesystem::path temp = MakeSiblingTempFile(target);
  if (temp.empty()) return false;
  if (!write(temp)) {
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return false;
  }
  return CommitSiblingTempFile(temp, target);
}
