/*
 * Checks the rules that decide from a command id and a CommandContext whether a command is
 * enabled, checked or shown, and which command a shortcut key runs. No window is needed: Preview()
 * and Editing() build a context for work mode 1 or 2, and a test changes just the fields its rule
 * depends on before asking.
 */
#include "app/shell/command_rules.h"

#include <gtest/gtest.h>

#include "app/shell/command_ids.h"

namespace {

CommandContext Preview() {
  CommandContext c;
  c.work_mode = 1;
  return c;
}

// Part 0 is the front board, so this is the state of a design being edited on it.
CommandContext Editing() {
  CommandContext c;
  c.work_mode = 2;
  c.selected_part = 0;
  return c;
}

TEST(CommandEnabled, PartButtonsAllGoGreyWhileAnySettingsDialogIsOpen) {
  // The order matters: the index of each command is the part number that selected_part holds while
  // its dialog is open.
  const int parts[] = {cmd::kFrontBoardSettings, cmd::kBackBoardSettings, cmd::kBaseSettings, cmd::kPillarSettings};
  // Runs one step past both ends of the parts 0 to 3: at -1 and at 4 no part counts as open, so
  // all four buttons are enabled and none is checked.
  for (int selected = -1; selected <= 4; ++selected) {
    CommandContext c = Preview();
    c.selected_part = selected;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(CommandEnabled(parts[i], c), selected < 0 || selected > 3) << parts[i] << " sel " << selected;
      EXPECT_EQ(CommandChecked(parts[i], c), selected == i) << parts[i] << " sel " << selected;
    }
    EXPECT_TRUE(CommandEnabled(cmd::kDesignEdit, c)) << "design edit stays enabled";
  }
}

TEST(CommandEnabled, EditingCommandsFollowModeSelectionAndUndo) {
  // The flags after designs are the expected answers; cut_on serves for Copy as well, since both
  // follow the same rule.
  struct Case {
    const char* name; int mode; bool selection; bool floating; bool undo; int designs;
    bool undo_on, cut_on, paste_on, delete_on, original_on;
  } cases[] = {
      {"preview: nothing of the editor", 1, true, false, true, 2, false, false, false, false, false},
      {"editing, empty", 2, false, false, false, 1, false, false, true, false, true},
      {"editing, selection", 2, true, false, false, 1, false, true, false, false, true},
      {"editing, selection with floating outline", 2, true, true, false, 1, false, false, false, false, true},
      {"editing, undo stored", 2, false, false, true, 1, true, false, true, false, true},
      {"editing, two designs", 2, false, false, false, 2, false, false, true, true, true},
  };
  for (const Case& k : cases) {
    CommandContext c = k.mode == 2 ? Editing() : Preview();
    c.has_selection = k.selection;
    c.floating_outline_pending = k.floating;
    c.has_undo = k.undo;
    c.design_count = k.designs;
    EXPECT_EQ(CommandEnabled(cmd::kUndo, c), k.undo_on) << k.name;
    EXPECT_EQ(CommandEnabled(cmd::kCut, c), k.cut_on) << k.name;
    EXPECT_EQ(CommandEnabled(cmd::kCopy, c), k.cut_on) << k.name;
    EXPECT_EQ(CommandEnabled(cmd::kPaste, c), k.paste_on) << k.name;
    EXPECT_EQ(CommandEnabled(cmd::kDeleteDesign, c), k.delete_on) << k.name;
    EXPECT_EQ(CommandEnabled(cmd::kOpenOriginal, c), k.original_on) << k.name;
  }
}

TEST(CommandChecked, ToolsViewsShadesAndBars) {
  CommandContext c = Editing();
  // Tool 7 is the one state in which Text is both checked and disabled; with tool 9 it can be
  // chosen again.
  c.current_tool = 7;
  EXPECT_TRUE(CommandChecked(cmd::kText, c));
  EXPECT_FALSE(CommandEnabled(cmd::kText, c)) << "floating text: checked and disabled";
  c.current_tool = 9;
  EXPECT_TRUE(CommandChecked(cmd::kScrews, c));
  EXPECT_FALSE(CommandChecked(cmd::kPen, c));
  EXPECT_TRUE(CommandEnabled(cmd::kText, c));

  c = Preview();
  const int views[] = {cmd::kViewFront, cmd::kViewSide, cmd::kViewPlan};
  const int shades[] = {cmd::kShadeHidden, cmd::kShadeSolid, cmd::kShadeWire};
  // At -1 none of the three views is checked; 0 to 2 check exactly the one at that index.
  for (int a = -1; a <= 2; ++a) {
    c.view_angle = a;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CommandChecked(views[i], c), a == i) << a;
  }
  for (int s = 0; s <= 2; ++s) {
    c.shade_display = s;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CommandChecked(shades[i], c), s == i) << s;
  }
  c.toolbar_visible = false;
  c.status_bar_visible = true;
  EXPECT_FALSE(CommandChecked(cmd::kToolbar, c));
  EXPECT_TRUE(CommandChecked(cmd::kStatusBar, c));
  // Whether a command can carry a check mark at all depends on its id alone, so no context is
  // passed.
  EXPECT_FALSE(CommandCheckable(cmd::kSave));
  EXPECT_FALSE(CommandCheckable(cmd::kViewStep));
}

TEST(CommandEnabled, RecentEntriesOnlyWhenStored) {
  CommandContext c = Preview();
  // The offset from kRecentFirst is the index into this array: + 1 reads the second entry, + 2 the
  // third, which is absent.
  c.recent_present = {true, true, false, false};
  EXPECT_TRUE(CommandEnabled(cmd::kRecentFirst + 1, c));
  EXPECT_FALSE(CommandEnabled(cmd::kRecentFirst + 2, c));
}

TEST(CommandEnabled, PrintingWaitsUntilTheDesignEditEnds) {
  EXPECT_TRUE(CommandEnabled(cmd::kPrint, Preview()));
  EXPECT_FALSE(CommandEnabled(cmd::kPrint, Editing()));  // Ctrl+P does nothing while drawing
}

TEST(CommandShown, ThePartsMenuOffersWhatTheStandsPartsToolbarOffers) {
  struct Case {
    int id;
    bool boards, pillar;  // shown for a design-board stand, for a pillar stand
  } cases[] = {
      {cmd::kDesignEdit, true, false},     {cmd::kFrontBoardSettings, true, false},
      {cmd::kBackBoardSettings, true, false}, {cmd::kBaseSettings, true, true},
      {cmd::kPillarSettings, false, true}, {cmd::kSave, true, true},
  };
  for (const Case& c : cases) {
    CommandContext boards = Preview(), pillar = Preview();
    boards.stand_type = 1;
    pillar.stand_type = 2;
    EXPECT_EQ(CommandShown(c.id, boards), c.boards) << c.id;
    EXPECT_EQ(CommandShown(c.id, pillar), c.pillar) << c.id;
  }
}

// The second argument is the work mode. Save turns into save-and-finish while a design is edited,
// and the print preview key prints in both modes. The mapping does not ask whether the result is
// enabled: in mode 2 it still gives kPrint, which CommandEnabled refuses there.
TEST(AcceleratorCommand, KeysDoWhatTheMenusShow) {
  EXPECT_EQ(AcceleratorCommand(cmd::kSave, 1), cmd::kSave);
  EXPECT_EQ(AcceleratorCommand(cmd::kSave, 2), cmd::kSaveAndFinish);
  EXPECT_EQ(AcceleratorCommand(cmd::kPrintView, 1), cmd::kPrint);
  EXPECT_EQ(AcceleratorCommand(cmd::kPrintView, 2), cmd::kPrint);
  EXPECT_EQ(AcceleratorCommand(cmd::kOpen, 2), cmd::kOpen);
}

}  // namespace
