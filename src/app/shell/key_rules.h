#pragma once
// What the application-wide key filter does with a key, decided without a window.

enum class FilterKey { escape, enter, home, left, up, right, down, other };

struct KeyFocus {
  bool in_text_field = false;   // any edit field, spin box or editable list has the focus
  bool in_system_dialog = false;  // a message box or a file, colour, font or print dialog
  bool in_dialog = false;  // any dialog (the program's own too), where Enter presses its button
  bool in_modal_dialog = false;  // a modal dialog of the program's own (the wood-grain sheet ...)
};

enum class KeyAction { pass, finish_pending, cancel_pending, reset_front, move_board };

struct KeyDecision {
  KeyAction action = KeyAction::pass;
  int direction = 0;  // move_board: 1 left, 2 up, 3 right, 4 down
};

KeyDecision DecideShortcutKey(FilterKey key, int work_mode, const KeyFocus& focus,
                              int selected_part, bool board_settings_open);
