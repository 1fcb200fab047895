#pragma once
// When a command's menu item and button are enabled and checked, from a snapshot of the
// state they depend on. A disabled command is ignored also when it comes from a key.

#include <array>

struct CommandContext {
  int work_mode = 0;
  int selected_part = -1;
  int current_tool = 0;
  bool has_selection = false;
  bool floating_outline_pending = false;
  bool has_undo = false;
  bool has_redo = false;
  int design_count = 0;
  int shade_display = 1;
  int view_angle = -1;
  bool night_view = false;
  bool toolbar_visible = true;
  bool status_bar_visible = true;
  std::array<bool, 4> recent_present{};  // which recent-file entries hold a file
  int stand_type = 1;
};

bool CommandEnabled(int id, const CommandContext& c);
bool CommandChecked(int id, const CommandContext& c);
// Whether the command's menu item is shown for the work: the parts menu offers what the
// stand's parts toolbar offers (design edit and the boards only on a design-board stand, the
// pillar only on the others).
bool CommandShown(int id, const CommandContext& c);
// Whether the command is one whose item shows a check mark at all.
bool CommandCheckable(int id);

// The command a shortcut key runs in a mode: Ctrl+S ends a design edit like the menu shows
// beside "保存終了", Ctrl+P opens the print options like the menu shows beside "印刷".
int AcceleratorCommand(int id, int work_mode);
