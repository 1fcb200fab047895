#pragma once
// The numbers the pupil types into the part settings' boxes, read one keystroke at a time,
// and the verdict on a box's text against the values the box may hold.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The values a number box may hold, both ends included.
struct NumberRange {
  float min = 0;
  float max = 0;
};

// How a box's text stands after a change.
enum class EntryVerdict {
  stored,      // a number within the range: the record holds it
  unfinished,  // a number still being typed ("", "-", "2.", "."): the record is left alone
  refused,     // not a number, or outside the range: the record must not take it
};

struct JudgedNumber {
  EntryVerdict verdict = EntryVerdict::unfinished;
  float value = 0;  // the value to store (stored only)
};

// The verdict on `text` against `range`. A number within a hair (far below what one decimal
// shows) of an end counts as inside and is stored as that end, so a limit that a float
// cannot hold exactly ("1.8 - 1.3") still takes the number the box shows for it.
JudgedNumber JudgeTypedNumber(std::string_view text, NumberRange range);

// The range as the pupil is told it, both ends with one decimal and rounded inwards, so every
// value named is one the box takes; nothing when no value of one decimal fits.
std::optional<NumberRange> ShownRange(NumberRange range);

// The status-bar text for a refused box named `box` ("X", "Z", "ｻｲｽﾞ"): the range it takes,
// or that it cannot change at all when no value fits.
std::string RefusalMessage(std::string_view box, NumberRange range);

// What a number box held while the pupil types into it: the stored value it showed when the
// typing began, then each value its text was taken as, newest last.
struct TypedTrail {
  std::vector<std::pair<std::string, float>> taken;  // text, value; [0] the value shown
};
// A trail that begins with the box showing the stored `value`.
TypedTrail TrailFrom(float value);
// The box's text `text` was stored as `value`.
void NoteTaken(TypedTrail& trail, std::string_view text, float value);
// The value a refused text puts back: the newest one taken that was not a step on the way
// to the refused text (one whose text begins it: the "2" of "20" goes with the 20, the "2.5"
// typed before it stays). The steps are dropped from the trail.
float PutBack(TypedTrail& trail, std::string_view refused_text);
