/*
 * Converts text between UTF-8 and CP932 through iconv, and cuts and stores CP932 text in fixed
 * fields. Convert serves both directions: strict towards CP932, lenient towards UTF-8.
 * StoreFieldText relies on TruncateCp932 so that a cut does not split a two-byte character.
 */
#include "model/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Converts with iconv; on an unconvertible sequence either gives up (returns false)
// or, when `replacement` is set, writes it and skips one input byte.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out,
             const char* replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  std::vector<char> buffer(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  bool ok = true;
  while (src_left > 0) {
    char* dst = buffer.data();
    size_t dst_left = buffer.size();
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(buffer.data(), dst - buffer.data());
    if (r != static_cast<size_t>(-1)) continue;
    // A full buffer is no error: iconv has moved src on, and the next round goes on from there
    // with the buffer empty again.
    if (errno == E2BIG) continue;
    if (!replacement) {
      ok = false;
      break;
    }
    // iconv stops with src at the bad sequence. Skipping one byte lets the text behind it still be
    // converted.
    out += replacement;
    ++src;
    --src_left;
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  std::string out;
  if (!Convert("CP932", "UTF-8", utf8, out, nullptr)) return std::nullopt;
  return out;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  // With a replacement set, Convert fails only when iconv cannot be opened; the result is then
  // empty.
  Convert("UTF-8", "CP932", cp932, out, "\xEF\xBF\xBD");
  return out;
}

std::size_t Cp932CharLength(unsigned char lead) {
  return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) ? 2 : 1;
}

std::string_view TruncateCp932(std::string_view cp932, std::size_t max_bytes) {
  std::size_t end = 0;
  while (end < cp932.size()) {
    // Steps from lead byte to lead byte, as a second byte can look like a character of its own.
    // Sixteen two-byte characters cut to 31 bytes keep 30.
    std::size_t next = end + Cp932CharLength(static_cast<unsigned char>(cp932[end]));
    if (next > max_bytes || next > cp932.size()) break;
    end = next;
  }
  return cp932.substr(0, end);
}

std::string_view FieldText(const char* field, std::size_t field_size) {
  const void* nul = std::memchr(field, 0, field_size);
  return {field, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field)
                     : field_size};
}

bool StoreFieldText(char* field, std::size_t field_size, std::string_view cp932) {
  if (field_size == 0) return cp932.empty();
  std::string_view kept = TruncateCp932(cp932, field_size - 1);
  // Clearing comes first, so the text must not lie inside the field itself. The last byte stays 0
  // as the terminator.
  std::memset(field, 0, field_size);
  std::memcpy(field, kept.data(), kept.size());
  return kept.size() == cp932.size();
}
