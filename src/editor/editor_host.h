#pragma once
// What the editor asks of the user interface beyond the program's host: the text input,
// font and monochrome dialogs, which work on the editor's own types. The application
// implements it with Qt dialogs; tests with a scripted fake. Each has a harmless default
// (cancelled), so every host keeps compiling.

#include <cstdint>
#include <string>

#include "model/host.h"

struct TextLogFont;        // editor/editor_state.h
class MonochromeControl;   // editor/monochrome.h

class EditorHost : public Host {
 public:
  // The text input dialog: the text and the vertical-writing flag in and out, the font
  // button changes `font` (through ChooseTextFont). False when cancelled.
  virtual bool AskTextInput(std::string& text, bool& vertical, TextLogFont& font) { return false; }
  // The font dialog, preset from `font` and updating it on OK; `colour` receives the colour
  // chosen (0x00BBGGRR). False when cancelled.
  virtual bool AskFont(TextLogFont& font, uint32_t& colour) { return false; }
  // The monochrome conversion dialog over `control`; true for "はい".
  virtual bool RunMonochromeDialog(MonochromeControl& control) { return false; }
};
