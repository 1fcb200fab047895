#pragma once
// The numbers the pupil types into the part settings' boxes, read one keystroke at a time.

#include <optional>
#include <string>
#include <string_view>

// The value of a box's text, or nothing when the text is to be ignored: the steps of a
// number being typed ("", "-", anything ending in ".") and text that is not a plain
// decimal number ("abc", "1e9", "0x10", "2cm", "2,5": the point is the only decimal mark,
// whatever locale the program runs in). Blanks around the number are allowed,
// full-width digits, point and minus read as their ASCII forms, and -0 reads as 0. The text
// is UTF-8.
std::optional<double> ParseTypedNumber(std::string_view text);

// "%.1f" in the C locale, as the boxes show a size or a position, with a decimal point in
// every locale; -0.0 is shown as "0.0".
std::string FormatOneDecimal(double value);
