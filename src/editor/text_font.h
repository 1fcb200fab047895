#pragma once
// The text tool's font: its defaults, the font dialog, and the QFont made from it that
// measures and draws the text, across for horizontal writing or down for vertical ("@" face).
// Glyphs are drawn without antialiasing so that traced outlines follow clean pixel edges.

#include <QFont>
#include <string>

#include "editor/editor_state.h"

class EditorHost;

inline constexpr const char* kDefaultTextFace = "ＭＳ Ｐゴシック";
// Shown when a colour other than black was chosen in the font dialog.
inline constexpr const char* kFontColourNotice =
    "ﾌｫﾝﾄの色が設定されましたが、文字の色は常に黒になります";

// Fills the defaults (504-pixel bold cells, "ＭＳ Ｐゴシック") while the face name is empty.
void EnsureDefaultFont(TextLogFont& font);
// The font dialog over `font` (a leading "@" is dropped first); a colour that is not black
// brings the notice, the letters stay black. True when the pupil chose OK.
bool ChooseTextFont(TextLogFont& font, EditorHost& host);

// The installed family that stands in for a face name ("ＭＳ Ｐゴシック" -> IPAPGothic ...);
// a leading "@" is ignored.
std::string FontFamilyFor(const std::string& face_name);
// The QFont of a logical font: pixel size from the cell height, weight, italic, underline,
// strike-out; never antialiased.
QFont MakeTextFont(const TextLogFont& font);

// Sets the face's "@" and the escapement for the writing direction and measures the text:
// across, width x height is the text's extent; down, the two are swapped.
Size PrepareTextFont(TextLogFont& font, const std::string& text, bool vertical);

// Whether a character stays upright in vertical writing (full-width CJK); others are turned
// a quarter clockwise with the line.
bool StaysUprightInVerticalText(char32_t c);

// Draws the text in black on the white scratch: across with its cell's top-left at (1, 1),
// or down from (width - 2, 1) with the cell's top towards the right.
void DrawTextInto(Surface& scratch, const TextLogFont& font, const std::string& text,
                  bool vertical);
