#pragma once
// The font dialog of the text tool: Qt's font chooser with a colour choice beside it (the
// letters are always black; another colour only brings a notice).

#include <cstdint>

struct TextLogFont;
class QWidget;

// Shows the dialog preset from `font` and updates it on OK; `colour` receives the colour
// chosen (0x00BBGGRR). False when cancelled.
bool AskTextFont(TextLogFont& font, uint32_t& colour, QWidget* parent);
