/*
 * Turns the text of a layout key into numbers and a trailing text. A value is read whole, cut to
 * the size its section and key allow, and only then split at commas, so a list shortened by the
 * cut can lose its last numbers and come back as nullopt. No state is kept between calls.
 */
#include "print/layout_file.h"

#include <QStringDecoder>

#include "model/cp932.h"

namespace {

bool IsValidUtf8(std::string_view s) {
  QStringDecoder d(QStringDecoder::Utf8);
  // Decoding is lazy: the conversion to QString is what runs it, and hasError() would have nothing
  // to report without it.
  QString ignored = d.decode(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
  return !d.hasError();
}

std::size_t Utf8CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

}  // namespace

std::size_t LayoutBufferSize(std::string_view section, std::string_view key) {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  return same(section, "Report") && !same(key, "TitlePos") ? 512 : 32;
}

std::string CutLayoutValue(std::string_view raw, std::size_t buffer_size) {
  const std::size_t limit = buffer_size == 0 ? 0 : buffer_size - 1;
  if (IsValidUtf8(raw)) {
    std::size_t used = 0, pos = 0;
    while (pos < raw.size()) {
      std::size_t n = std::min(Utf8CharLength(static_cast<unsigned char>(raw[pos])), raw.size() - pos);
      std::optional<std::string> in932 = Utf8ToCp932(raw.substr(pos, n));
      // A character that CP932 lacks is counted with its UTF-8 length.
      std::size_t cost = in932 ? in932->size() : n;
      // Example: a kana takes 3 bytes in UTF-8 but 2 in CP932, so a 32-byte buffer (limit 31)
      // keeps 15 of them; the 16th would bring the sum to 32.
      if (used + cost > limit) break;
      used += cost;
      pos += n;
    }
    return std::string(raw.substr(0, pos));
  }
  return Cp932ToUtf8(TruncateCp932(raw, limit));
}

std::string LayoutValue(const IniFile& ini, std::string_view section, std::string_view key) {
  // Read whole, then cut on whole characters the way the buffer would.
  std::string raw = IniString(ini, section, key, "", 1 << 16);
  return CutLayoutValue(raw, LayoutBufferSize(section, key));
}

std::optional<LayoutList> ParseLayoutList(std::string_view value, int count, bool with_text) {
  if (value.empty()) return std::nullopt;
  LayoutList out;
  std::size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      // The search starts at the previous number's first character, so whatever follows its digits
      // is skipped: "12abc,-5" gives 12 and -5.
      std::size_t comma = value.find(',', pos);
      if (comma == std::string_view::npos) return std::nullopt;
      pos = comma + 1;
    }
    std::size_t p = pos;
    while (p < value.size() && (value[p] == ' ' || value[p] == '\t')) ++p;
    bool negative = false;
    if (p < value.size() && (value[p] == '+' || value[p] == '-')) negative = value[p++] == '-';
    long long n = 0;
    while (p < value.size() && value[p] >= '0' && value[p] <= '9') {
      n = n * 10 + (value[p++] - '0');
      // Limiting after each digit keeps n below 300010, so a long run of digits cannot overflow.
      if (n > kLayoutNumberLimit) n = kLayoutNumberLimit;
    }
    out.numbers.push_back(static_cast<int>(negative ? -n : n));
  }
  if (with_text) {
    // Later commas stay in the text: "10,20,a,b" read with two numbers gives "a,b".
    std::size_t comma = value.find(',', pos);
    if (comma == std::string_view::npos) return std::nullopt;
    out.text = std::string(value.substr(comma + 1));
  }
  return out;
}

std::optional<LayoutList> ReadLayoutList(const IniFile& ini, std::string_view section,
                                         std::string_view key, int count, bool with_text) {
  return ParseLayoutList(LayoutValue(ini, section, key), count, with_text);
}
