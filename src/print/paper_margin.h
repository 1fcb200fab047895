#pragma once
// The margin printed pages keep on every side, so nothing is drawn where a printer cannot
// put ink and a print at 100 % keeps every line (the templates are never scaled to fit).

#include <filesystem>
#include <optional>
#include <string_view>

inline constexpr double kMinPaperMargin = 5.0;   // mm: wider than most printers' border
inline constexpr double kMaxPaperMargin = 40.0;  // mm: still leaves room for a template

// A margin in mm as the pages use it: at least kMinPaperMargin, at most kMaxPaperMargin.
double PaperMargin(double mm);

// A margin written in mm ("5", "7.5"; a decimal point, whatever the locale); nullopt for
// anything else.
std::optional<double> ParseMarginMillimetres(std::string_view text);

// "Margin" of "General" in the layout file, in mm; kMinPaperMargin when missing or unreadable.
double LayoutPaperMargin(const std::filesystem::path& layout_path);
