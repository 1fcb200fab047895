/*
 * Answers, from a command id and a snapshot of the state, whether a command is enabled, shown,
 * checkable or checked. Small lookups first turn an id into the part, tool, view angle or shade it
 * stands for, and the public functions compare that number with the snapshot. Nothing is stored or
 * changed here, so the answers are only as fresh as the context the caller fills in.
 */
#include "app/shell/command_rules.h"

#include "app/shell/command_ids.h"

namespace {

int PartOf(int id) {
  switch (id) {
    case cmd::kFrontBoardSettings: return 0;
    case cmd::kBackBoardSettings: return 1;
    case cmd::kBaseSettings: return 2;
    case cmd::kPillarSettings: return 3;
    default: return -1;
  }
}

int ToolOf(int id) {
  switch (id) {
    case cmd::kPen: return tool::kPen;
    case cmd::kEraser: return tool::kEraser;
    case cmd::kLine: return tool::kLine;
    case cmd::kRectangle: return tool::kRectangle;
    case cmd::kRoundRect: return tool::kRoundRect;
    case cmd::kEllipse: return tool::kEllipse;
    case cmd::kAreaSelect: return tool::kAreaSelect;
    case cmd::kText: return tool::kFloatingText;
    case cmd::kScrews: return tool::kScrews;
    default: return -1;
  }
}

int ViewAngleOf(int id) {
  switch (id) {
    case cmd::kViewFront: return 0;
    case cmd::kViewSide: return 1;
    case cmd::kViewPlan: return 2;
    // No match is -2 here, because callers accept values from -1 up; -1 is the view_angle a fresh
    // context starts with.
    default: return -2;
  }
}

int ShadeOf(int id) {
  switch (id) {
    case cmd::kShadeSolid: return 1;
    case cmd::kShadeWire: return 2;
    // Hidden is 0, so callers must test for >= 0 and not for a nonzero value.
    case cmd::kShadeHidden: return 0;
    default: return -1;
  }
}

}  // namespace

bool CommandEnabled(int id, const CommandContext& c) {
  const bool editing = c.work_mode == 2;
  // An open part blocks all four part commands, its own included: with selected_part 2 none is
  // enabled, with -1 all are.
  if (PartOf(id) >= 0) return c.selected_part < 0 || c.selected_part > 3;
  // The range check keeps the index within the four entries: 57618 gives 2, the third recent file.
  if (id >= cmd::kRecentFirst && id <= cmd::kRecentLast)
    return c.recent_present[static_cast<std::size_t>(id - cmd::kRecentFirst)];
  switch (id) {
    case cmd::kUndo: return editing && c.has_undo;
    case cmd::kRedo: return editing && c.has_redo;
    case cmd::kCut:
    case cmd::kCopy: return editing && c.has_selection && !c.floating_outline_pending;
    // Paste wants the opposite of cut and copy: there must be no selection yet.
    case cmd::kPaste: return editing && !c.has_selection;
    case cmd::kDeleteDesign: return editing && c.design_count == 2;
    case cmd::kOpenOriginal: return editing;
    // The pages show the finished designs; a design being edited is not traced yet.
    case cmd::kPrint:
    case cmd::kCutFile: return !editing;
    // Text does not depend on the work mode; it is disabled only while its own tool is current.
    case cmd::kText: return c.current_tool != tool::kFloatingText;
    case cmd::kNextPane:
    case cmd::kPrevPane: return false;  // no handler
    // An id without a rule counts as enabled, so a new command that needs a condition must get a
    // case above.
    default: return true;
  }
}

bool CommandShown(int id, const CommandContext& c) {
  switch (id) {
    case cmd::kDesignEdit:
    case cmd::kFrontBoardSettings:
    case cmd::kBackBoardSettings: return c.stand_type == 1;
    case cmd::kPillarSettings: return c.stand_type != 1;
    default: return true;
  }
}

// kViewStep and kShadeStep match none of the lookups, so they have no check mark. An id added to a
// lookup becomes checkable without a change here.
bool CommandCheckable(int id) {
  return PartOf(id) >= 0 || ToolOf(id) >= 0 || ViewAngleOf(id) >= -1 || ShadeOf(id) >= 0 ||
         id == cmd::kToolbar || id == cmd::kStatusBar || id == cmd::kNightView;
}

// The first lookup that knows the id decides. For kEllipse PartOf gives -1 and ToolOf gives 6, so
// it is checked when current_tool is 6.
bool CommandChecked(int id, const CommandContext& c) {
  if (int part = PartOf(id); part >= 0) return c.selected_part == part;
  if (int t = ToolOf(id); t >= 0) return c.current_tool == t;
  if (int a = ViewAngleOf(id); a >= -1) return c.view_angle == a;
  if (int s = ShadeOf(id); s >= 0) return c.shade_display == s;
  if (id == cmd::kToolbar) return c.toolbar_visible;
  if (id == cmd::kStatusBar) return c.status_bar_visible;
  if (id == cmd::kNightView) return c.night_view;
  return false;
}

int AcceleratorCommand(int id, int work_mode) {
  if (id == cmd::kSave && work_mode == 2) return cmd::kSaveAndFinish;
  // CommandEnabled has a rule for kPrint but none for kPrintView, so the block on printing during
  // an edit applies only to the id returned here.
  if (id == cmd::kPrintView) return cmd::kPrint;
  return id;
}
