#include "app/shell/key_rules.h"

KeyDecision DecideShortcutKey(FilterKey key, int work_mode, const KeyFocus& focus,
                              int selected_part, bool board_settings_open) {
  // Keys typed into a text field belong to it: Home moves the cursor, Escape cancels the
  // dialog that holds the field. The system's own dialogs keep all their keys.
  if (focus.in_text_field || focus.in_system_dialog) return {};
  if (work_mode == 2) {
    // Escape drops what floats or is being drawn; Enter puts it into the board.
    if (key == FilterKey::escape) return {KeyAction::cancel_pending, 0};
    if (key == FilterKey::enter && !focus.in_dialog) return {KeyAction::finish_pending, 0};
    return {};
  }
  if (work_mode != 1) return {};
  switch (key) {
    case FilterKey::home: return {KeyAction::reset_front, 0};
    case FilterKey::left:
    case FilterKey::up:
    case FilterKey::right:
    case FilterKey::down:
      // A modal dialog (the wood-grain sheet opened from a board's settings) has the arrows
      // for itself: the board behind it stays where it is.
      if (selected_part == -1 || !board_settings_open || focus.in_modal_dialog) return {};
      return {KeyAction::move_board, key == FilterKey::left ? 1 : key == FilterKey::up ? 2 : key == FilterKey::right ? 3 : 4};
    default: return {};
  }
}
