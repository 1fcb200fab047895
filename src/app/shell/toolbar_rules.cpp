/*
 * Works out which toolbars to show or hide as a list of pairs, without touching a widget; the
 * caller applies them.
 */
#include "app/shell/toolbar_rules.h"

ToolbarChanges ToolbarChangesForMode(int old_mode, int new_mode, int stand_type, bool toolbar_visible) {
  ToolbarChanges out;
  if (old_mode == new_mode) return out;
  const ToolbarId parts = stand_type == 1 ? ToolbarId::parts_boards : ToolbarId::parts_other;
  // Hides for the mode left come before shows for the mode entered: going from 1 to 2 gives main
  // off, parts off, design as `toolbar_visible` says, paint on. Other mode numbers add nothing.
  if (old_mode == 1) {
    out.push_back({ToolbarId::main, false});
    out.push_back({parts, false});
  }
  if (old_mode == 2) {
    out.push_back({ToolbarId::design, false});
    out.push_back({ToolbarId::paint, false});
  }
  if (new_mode == 1) {
    out.push_back({ToolbarId::main, toolbar_visible});
    out.push_back({parts, true});
  }
  if (new_mode == 2) {
    out.push_back({ToolbarId::design, toolbar_visible});
    out.push_back({ToolbarId::paint, true});
  }
  return out;
}

ToolbarChanges ToolbarChangesForToggle(int work_mode, bool toolbar_visible) {
  if (work_mode == 2) return {{ToolbarId::design, toolbar_visible}, {ToolbarId::main, false}};
  return {{ToolbarId::main, toolbar_visible}, {ToolbarId::design, false}};
}

ToolbarChanges PartsToolbarsForType(int stand_type) {
  return {{ToolbarId::parts_boards, stand_type == 1}, {ToolbarId::parts_other, stand_type != 1}};
}
