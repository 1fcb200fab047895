#pragma once
// Writing a file so that a failed or interrupted write leaves the old file whole.

#include <filesystem>
#include <string_view>

// Writes the bytes to a new temporary file in the target's folder, flushes it to disk and
// renames it over the target. Returns false (and leaves the target untouched) on any failure.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same for a writer that produces the file itself: `write` gets the temporary path and
// returns whether it wrote it completely.
template <typename Writer>
bool ReplaceFileAtomically(const std::filesystem::path& target, Writer&& write);

// A temporary path beside the target that no other file has (the file is created empty).
std::filesystem::path MakeSiblingTempFile(const std::filesystem::path& target);
// Flushes the file to disk and renames it over the target; removes it on failure.
bool CommitSiblingTempFile(const std::filesystem::path& temp, const std::filesystem::path& target);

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
