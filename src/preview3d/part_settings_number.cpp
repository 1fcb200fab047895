#include "preview3d/part_settings_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/string_table.h"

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

// The text with full-width forms as ASCII and the blanks around it removed.
std::string Normalised(std::string_view typed) {
  const std::string ascii = AsciiDigits(typed);
  std::string_view text = ascii;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// A plain decimal: an optional sign, then digits with at most one decimal point and at least
// one digit; from_chars alone would also take "inf", "nan" and a second sign.
std::optional<double> ParsePlain(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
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

bool IsSignOrNothing(std::string_view text) { return text.empty() || text == "-" || text == "+"; }

// "", "-", "2.", ".", "-.": a number the pupil is still typing. "2.5." or "abc." never
// becomes one.
bool BeingTyped(std::string_view text) {
  if (IsSignOrNothing(text)) return true;
  if (text.back() != '.') return false;
  text.remove_suffix(1);
  return IsSignOrNothing(text) || (text.find('.') == std::string_view::npos && ParsePlain(text));
}

// Far below the tenth the boxes show, far above a float's error at the record's lengths.
constexpr double kHair = 0.0005;


}  // namespace

std::optional<double> ParseTypedNumber(std::string_view typed) {
  const std::string text = Normalised(typed);
  if (text.empty() || text == "-" || text.back() == '.') return std::nullopt;
  return ParsePlain(text);
}

JudgedNumber JudgeTypedNumber(std::string_view typed, NumberRange range) {
  const std::string text = Normalised(typed);
  if (BeingTyped(text)) return {EntryVerdict::unfinished, 0};
  std::optional<double> v = ParsePlain(text);
  if (!v || *v < range.min - kHair || *v > range.max + kHair) return {EntryVerdict::refused, 0};
  const double kept = std::clamp(*v, static_cast<double>(range.min), static_cast<double>(range.max));
  return {EntryVerdict::stored, static_cast<float>(kept)};
}

std::optional<NumberRange> ShownRange(NumberRange range) {
  const double lo = std::ceil((range.min - kHair) * 10.0) / 10.0;
  const double hi = std::floor((range.max + kHair) * 10.0) / 10.0;
  if (lo > hi) return std::nullopt;
  return NumberRange{static_cast<float>(lo), static_cast<float>(hi)};
}

std::string RefusalMessage(std::string_view box, NumberRange range) {
  std::optional<NumberRange> shown = ShownRange(range);
  if (!shown) return FillText(ResourceString("settings.number.fixed"), {box});
  return FillText(ResourceString("settings.number.range"),
              {box, FormatOneDecimal(shown->min), FormatOneDecimal(shown->max)});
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

TypedTrail TrailFrom(float value) {
  TypedTrail trail;
  trail.taken.emplace_back(FormatOneDecimal(value), value);
  return trail;
}

void NoteTaken(TypedTrail& trail, std::string_view text, float value) {
  // A pupil holding a key down makes a long trail; its oldest steps matter least.
  constexpr std::size_t kLongest = 64;
  if (trail.taken.size() >= kLongest) trail.taken.erase(trail.taken.begin() + 1);
  trail.taken.emplace_back(std::string(text), value);
}

float PutBack(TypedTrail& trail, std::string_view refused_text) {
  if (trail.taken.empty()) return 0;
  while (trail.taken.size() > 1 && refused_text.substr(0, trail.taken.back().first.size()) == trail.taken.back().first)
    trail.taken.pop_back();
  return trail.taken.back().second;
}
