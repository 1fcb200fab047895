/*
 * Picks a codec by comparing the end of the name, never the contents, and loads whole files into
 * memory after checking their type and size.
 */
#include "files/picture_kind.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// `tail` must be lower case, because only the characters of `s` are folded.
bool EndsWithNoCase(const std::string& s, const char* tail) {
  const std::size_t n = std::char_traits<char>::length(tail);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

}  // namespace

PictureKind PictureKindOf(const std::filesystem::path& name) {
  const std::string s = name.string();
  if (EndsWithNoCase(s, ".jpg") || EndsWithNoCase(s, ".jpeg")) return PictureKind::jpeg;
  if (EndsWithNoCase(s, ".gif")) return PictureKind::gif;
  return PictureKind::bmp;
}

bool ReadFileBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes, uint64_t max_bytes) {
  bytes.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // The size is checked before the buffer is allocated. An empty file succeeds with no bytes; one
  // that shrinks before the read fails on the short count.
  const uint64_t size = std::filesystem::file_size(path, ec);
  if (ec || size > max_bytes) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  bytes.resize(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    bytes.clear();
    return false;
  }
  return true;
}
