/*
 * Rounds to four decimals and prints without the locale, then trims: 2.5 goes through "2.5000" to
 * "2.5", and NaN or infinity gives "0".
 */
#include "cutfile/number_text.h"

#include <charconv>
#include <cmath>

std::string MillimetreText(double v) {
  if (!std::isfinite(v)) v = 0;
  v = std::round(v * 10000) / 10000;
  if (v == 0) v = 0;  // no "-0"
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
  if (ec != std::errc()) return "0";
  std::string s(buffer, end);
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}
