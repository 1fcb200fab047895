#include "preview3d/part_settings_number.h"

#include <charconv>
#include <cmath>

namespace {

// Full-width digits, point and minus (what a pupil types with the Japanese input method on)
// as their ASCII forms; everything else as it is.
std::string AsciiDigits(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c0 = static_cast<unsigned char>(utf8[i]);
    if (c0 == 0xEF && i + 2 < utf8.size()) {
      const auto c1 = static_cast<unsigned char>(utf8[i + 1]);
      const auto c2 = static_cast<unsigned char>(utf8[i + 2]);
      // U+FF10..U+FF19 are EF BC 90..99; U+FF0E is EF BC 8E; U+FF0D is EF BC 8D.
      if (c1 == 0xBC && c2 >= 0x90 && c2 <= 0x99) {
        out += static_cast<char>('0' + (c2 - 0x90));
        i += 2;
        continue;
      }
      if (c1 == 0xBC && (c2 == 0x8E || c2 == 0x8D)) {
        out += c2 == 0x8E ? '.' : '-';
        i += 2;
        continue;
      }
    }
    if (c0 == 0xE3 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
        static_cast<unsigned char>(utf8[i + 2]) == 0x80) {  // U+3000 ideographic space
      out += ' ';
      i += 2;
      continue;
    }
    out += utf8[i];
  }
  return out;
}

}  // namespace

std::optional<double> ParseTypedNumber(std::string_view typed) {
  const std::string ascii = AsciiDigits(typed);
  std::string_view text = ascii;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty() || text == "-" || text.back() == '.') return std::nullopt;

  bool negative = false;
  if (text.front() == '-' || text.front() == '+') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Digits with at most one decimal point and at least one digit; from_chars alone would
  // also take "inf", "nan" and a second sign.
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.') ++points;
    else return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;

  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                   std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  value = negative ? -value : value;
  return value == 0 ? 0.0 : value;
}

std::string FormatOneDecimal(double value) {
  // to_chars writes what "%.1f" writes in the C locale, whatever locale the program runs in:
  // the boxes read back only a decimal point.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  if (ec != std::errc()) return "0.0";
  std::string text(buffer, end);
  if (text == "-0.0") text = "0.0";
  return text;
}
