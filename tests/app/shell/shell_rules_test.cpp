// The key filter's decisions, the toolbars of a mode switch, the view stepping and drag.
#include <gtest/gtest.h>

#include "app/shell/key_rules.h"
#include "app/shell/toolbar_rules.h"
#include "app/shell/view_orientation.h"

namespace {

TEST(DecideShortcutKey, TakesOnlyItsKeysAndNeverFromATextField) {
  // The braces fill KeyFocus in field order: text sets the first flag, system the second, dialog
  // the third, and modal the third and fourth.
  KeyFocus plain, text{true, false}, system{false, true}, dialog{false, false, true},
      modal{false, false, true, true};
  // Mode 0 is start-up, 1 the preview and 2 design edit; part -1 means no part. The direction is 1
  // to 4 for left, up, right and down, and stays 0 for an action other than move_board. An arrow
  // moves a board in the preview when a part is chosen and the board dialog is open, unless a text
  // field or a modal dialog has the focus. Home still works from a modal dialog, since it changes
  // the view and not the board behind.
  struct Case {
    const char* name; FilterKey key; int mode; KeyFocus focus; int part; bool board_dialog;
    KeyAction action; int direction;
  } cases[] = {
      {"Escape in design edit", FilterKey::escape, 2, plain, 0, false, KeyAction::cancel_pending, 0},
      {"Enter in design edit", FilterKey::enter, 2, plain, 0, false, KeyAction::finish_pending, 0},
      {"Enter in one of the editor's dialogs", FilterKey::enter, 2, dialog, 0, false, KeyAction::pass, 0},
      {"Enter in a text field while editing", FilterKey::enter, 2, text, 0, false, KeyAction::pass, 0},
      {"Enter in preview", FilterKey::enter, 1, plain, -1, false, KeyAction::pass, 0},
      {"Escape in a text field while editing", FilterKey::escape, 2, text, 0, false, KeyAction::pass, 0},
      {"Escape in a message box while editing", FilterKey::escape, 2, system, 0, false, KeyAction::pass, 0},
      {"Home in design edit", FilterKey::home, 2, plain, 0, false, KeyAction::pass, 0},
      {"Home in preview", FilterKey::home, 1, plain, -1, false, KeyAction::reset_front, 0},
      {"Home in a text field", FilterKey::home, 1, text, -1, false, KeyAction::pass, 0},
      {"arrow, no part", FilterKey::left, 1, plain, -1, true, KeyAction::pass, 0},
      {"arrow, base dialog only", FilterKey::left, 1, plain, 2, false, KeyAction::pass, 0},
      {"left, board dialog", FilterKey::left, 1, plain, 0, true, KeyAction::move_board, 1},
      {"up, board dialog", FilterKey::up, 1, plain, 1, true, KeyAction::move_board, 2},
      {"right, board dialog", FilterKey::right, 1, plain, 0, true, KeyAction::move_board, 3},
      {"down, board dialog", FilterKey::down, 1, plain, 0, true, KeyAction::move_board, 4},
      {"down in the z field", FilterKey::down, 1, text, 0, true, KeyAction::pass, 0},
      {"arrow in the wood-grain sheet over a board", FilterKey::right, 1, modal, 0, true, KeyAction::pass, 0},
      {"Home in the print options", FilterKey::home, 1, modal, -1, false, KeyAction::reset_front, 0},
      {"Escape in preview", FilterKey::escape, 1, plain, -1, false, KeyAction::pass, 0},
      {"start-up", FilterKey::home, 0, plain, -1, false, KeyAction::pass, 0},
  };
  for (const Case& c : cases) {
    KeyDecision d = DecideShortcutKey(c.key, c.mode, c.focus, c.part, c.board_dialog);
    EXPECT_EQ(d.action, c.action) << c.name;
    EXPECT_EQ(d.direction, c.direction) << c.name;
  }
}

// False comes back both for a toolbar to be hidden and for one the changes do not mention; known
// tells the two apart. It is reset on each call, so it speaks for the latest toolbar asked about.
// Should a toolbar appear twice, the later entry wins.
bool Shown(const ToolbarChanges& changes, ToolbarId id, bool& known) {
  bool shown = false;
  known = false;
  for (auto [bar, s] : changes)
    if (bar == id) {
      shown = s;
      known = true;
    }
  return shown;
}

TEST(ToolbarChangesForMode, AHiddenMainToolbarStaysHiddenInDesignEdit) {
  // The arguments are the old mode, the new mode, the stand type and whether the main toolbar is
  // wanted. Here the preview gives way to design edit with that wish off.
  ToolbarChanges c = ToolbarChangesForMode(1, 2, 1, false);
  bool known;
  EXPECT_FALSE(Shown(c, ToolbarId::design, known));
  // Without this the check above would also pass if the design toolbar were missing from the
  // changes.
  EXPECT_TRUE(known);
  EXPECT_TRUE(Shown(c, ToolbarId::paint, known)) << "the paint tools show regardless";
  EXPECT_FALSE(Shown(c, ToolbarId::main, known));
  EXPECT_FALSE(Shown(c, ToolbarId::parts_boards, known));
  EXPECT_TRUE(known);
}

TEST(ToolbarChangesForMode, ThePartsToolbarFollowsTheStandType) {
  bool known;
  ToolbarChanges boards = ToolbarChangesForMode(0, 1, 1, true);
  EXPECT_TRUE(Shown(boards, ToolbarId::parts_boards, known));
  Shown(boards, ToolbarId::parts_other, known);
  // The toolbar of the other stand type is left out of the changes, not listed as hidden.
  EXPECT_FALSE(known);
  ToolbarChanges pillar = ToolbarChangesForMode(0, 1, 2, true);
  EXPECT_TRUE(Shown(pillar, ToolbarId::parts_other, known));
  EXPECT_TRUE(Shown(pillar, ToolbarId::main, known));
  EXPECT_TRUE(ToolbarChangesForMode(1, 1, 1, true).empty()) << "no real change, no toolbar touched";
}

TEST(ToolbarChangesForToggle, TheModesMainToolbarFollowsTheOtherIsHidden) {
  bool known;
  // The mode comes first, then the new wish. In mode 2 the design toolbar takes the wish and the
  // main one is hidden even though the wish is true; in mode 1 the main toolbar takes it.
  ToolbarChanges c = ToolbarChangesForToggle(2, true);
  EXPECT_TRUE(Shown(c, ToolbarId::design, known));
  EXPECT_FALSE(Shown(c, ToolbarId::main, known));
  Shown(c, ToolbarId::paint, known);
  EXPECT_FALSE(known) << "the left toolbars are not affected";
  c = ToolbarChangesForToggle(1, false);
  EXPECT_FALSE(Shown(c, ToolbarId::main, known));
  EXPECT_TRUE(known);
}

TEST(ViewOrientation, PresetsAndShadesStepInTheirOrder) {
  int a = -1;
  std::vector<int> seen;
  // The assignment inside the call feeds each result into the next step. From -1, no preset, a
  // step of -1 leads to 0, then 1, 2 and round to 0. A step of 1 goes the other way, from 2 to 1.
  for (int i = 0; i < 4; ++i) seen.push_back(a = NextViewAngle(a, -1));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(NextViewAngle(2, 1), 1);
  int s = 1;
  seen.clear();
  // Shades use the same sign: from 1 to 2, round to 0, and back to 1.
  for (int i = 0; i < 3; ++i) seen.push_back(s = NextShadeDisplay(s, -1));
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(PresetTurn(1).yaw, 90);
  EXPECT_EQ(PresetTurn(2).pitch, -90);
  EXPECT_EQ(PresetTurn(0).yaw, 0);
}

TEST(ViewOrientation, ADragTurnsOneDegreePerPixelAndOnlyWhilePressed) {
  ViewOrientation v;
  v.view_angle = 1;
  // Before BeginDrag there is no start point to measure from, so a move turns nothing.
  Turn none = DragTo(v, 50, 50);
  EXPECT_EQ(none.yaw, 0);
  EXPECT_EQ(none.pitch, 0);
  BeginDrag(v, 100, 100);
  EXPECT_EQ(v.view_angle, -1) << "no preset is checked any more";
  // The turn is the negated mouse movement: x from 100 to 110 gives yaw -10, y from 100 to 95
  // gives pitch 5.
  Turn t = DragTo(v, 110, 95);
  EXPECT_EQ(t.yaw, -10);
  EXPECT_EQ(t.pitch, 5);
  // Turns are measured from the previous move, not from the press: y from 95 to 105 gives -10, and
  // the unchanged x gives 0. A caller therefore has to add up the turns it receives.
  t = DragTo(v, 110, 105);
  EXPECT_EQ(t.yaw, 0);
  EXPECT_EQ(t.pitch, -10);
  EndDrag(v);
  EXPECT_FALSE(Dragging(v));
}

}  // namespace
