/*
 * Reads a margin in mm from text or from the layout file and forces it into the range the pages
 * allow.
 */
#include "print/paper_margin.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "model/ini_file.h"

double PaperMargin(double mm) {
  // Tested first because a NaN would pass through std::clamp unchanged; infinity gives the minimum
  // too, not the maximum.
  if (!std::isfinite(mm)) return kMinPaperMargin;
  return std::clamp(mm, kMinPaperMargin, kMaxPaperMargin);
}

std::optional<double> ParseMarginMillimetres(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  // The number must fill the whole text: "5mm" stops at the "m" and "1e1" at the "e", so both are
  // refused.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

double LayoutPaperMargin(const std::filesystem::path& layout_path) {
  if (layout_path.empty()) return kMinPaperMargin;
  const std::string value = IniString(LoadIni(layout_path), "General", "Margin", "", 64);
  return PaperMargin(ParseMarginMillimetres(value).value_or(kMinPaperMargin));
}
