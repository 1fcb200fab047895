/*
 * Drives the board and base settings dialogs through clicks and keystrokes and checks what lands
 * in the fixture's StandParams, the text boxes, the unsaved mark and the selected part. Opening a
 * dialog fills its controls from the params, so a test sets its starting values first and opens
 * afterwards; later edits go straight back into the params. Board arrays hold the front board at
 * index 0 and the back board at 1. Scripted answers must be queued before the click that asks for
 * them. The closing tests then check what becomes of the selection and the dialog objects.
 */
#include <gtest/gtest.h>

#include "app/click_box.h"
#include "app/settings/part_settings_dialog_fixture.h"
#include "res/message_ids.h"

namespace {

TEST(BoardSettingsDialog, OpensForEachBoardWithItsCaptionFlagsAndPosition) {
  DialogFixture f;  // [board] pos_z=2: front at -2, back at +2
  f.params.board_flags[1] = 2;
  // 1.25 is exact in binary, so rounding it to one decimal is a tie that goes to the even digit:
  // the box shows 1.2, not 1.3.
  f.params.board_pos_x[1] = 1.25f;
  CBoardSettingsDlg& back = f.OpenBoard(kPartBackBoard);
  EXPECT_EQ(back.windowTitle(), QStringLiteral("後ﾃﾞｻﾞｲﾝ板の変更"));
  EXPECT_TRUE(back.reversedBox()->isVisibleTo(&back));
  EXPECT_TRUE(back.colourButton()->isVisibleTo(&back));
  EXPECT_TRUE(back.reversedBox()->isChecked());
  EXPECT_FALSE(back.outsideBox()->isChecked());
  EXPECT_EQ(back.xEdit()->text(), "1.2");
  EXPECT_EQ(back.zEdit()->text(), "2.0");
  EXPECT_FALSE(f.unsaved);  // showing the position is not an edit
  EXPECT_TRUE(f.recording.rebuilt.empty());
  CBoardSettingsDlg& front = f.OpenBoard(kPartFrontBoard);
  EXPECT_EQ(&front, &back);  // one object, filled afresh
  EXPECT_EQ(front.windowTitle(), QStringLiteral("前ﾃﾞｻﾞｲﾝ板の変更"));
  EXPECT_FALSE(front.reversedBox()->isChecked());
  EXPECT_EQ(front.zEdit()->text(), "-2.0");
  EXPECT_EQ(f.selected_part, kPartFrontBoard);
}

// A click steps one axis by 0.1: up takes z from 2.0 to 2.1, left takes x from 0 to -0.1. An
// accepted step rebuilds just the moved board, hence the two entries of 1.
TEST(BoardSettingsDialog, MoveButtonsStepTheBoardAndShowWhereItIs) {
  DialogFixture f;
  CBoardSettingsDlg& d = f.OpenBoard(kPartBackBoard);
  QTest::mouseClick(d.moveButton(MoveDirection::up), Qt::LeftButton);
  EXPECT_FLOAT_EQ(f.params.board_pos_z[1], 2.1f);
  EXPECT_EQ(d.zEdit()->text(), "2.1");
  QTest::mouseClick(d.moveButton(MoveDirection::left), Qt::LeftButton);
  EXPECT_FLOAT_EQ(f.params.board_pos_x[1], -0.1f);
  EXPECT_EQ(d.xEdit()->text(), "-0.1");
  EXPECT_TRUE(f.unsaved);
  EXPECT_EQ(f.recording.rebuilt, (std::vector<int>{1, 1}));
}

TEST(BoardSettingsDialog, RightAtTheEdgeStaysAndUpAgainstTheGapStays) {
  DialogFixture f;
  f.params.board_pos_x[0] = f.params.board_size;
  // As close as the boards may come: with the back at 2 and the front shown at 0.5, the depth is
  // 1.5. Another step up would leave 1.4, so it is refused.
  f.params.board_pos_z[0] = f.params.board_pos_z[1] - f.params.board_depth;
  const float z = f.params.board_pos_z[0];
  CBoardSettingsDlg& d = f.OpenBoard(kPartFrontBoard);
  QTest::mouseClick(d.moveButton(MoveDirection::right), Qt::LeftButton);
  EXPECT_EQ(f.params.board_pos_x[0], f.params.board_size);
  EXPECT_EQ(d.xEdit()->text(), "14.0");
  QTest::mouseClick(d.moveButton(MoveDirection::up), Qt::LeftButton);
  EXPECT_EQ(f.params.board_pos_z[0], z);
  EXPECT_EQ(d.zEdit()->text(), "0.5");
}

TEST(BoardSettingsDialog, ArrowKeysFromTheKeyFilterMoveOnlyTheSelectedBoard) {
  DialogFixture f;
  f.OpenBoard(kPartFrontBoard);
  f.dialogs->MoveBoard(3);  // right
  EXPECT_FLOAT_EQ(f.params.board_pos_x[0], 0.1f);
  EXPECT_EQ(f.dialogs->boardDialog()->xEdit()->text(), "0.1");
  f.dialogs->MoveBoard(4);  // down, towards the front
  EXPECT_FLOAT_EQ(f.params.board_pos_z[0], -2.1f);
  // With the base selected the arrow keys move nothing and mark nothing.
  f.dialogs->boardDialog()->closeButton()->click();
  f.OpenBase();
  // The moves above set this mark; clearing it lets the last check see only the call made with the
  // base selected.
  f.unsaved = false;
  const StandParams before = f.params;
  f.dialogs->MoveBoard(1);
  EXPECT_EQ(std::memcmp(&before, &f.params, sizeof before), 0);
  EXPECT_FALSE(f.unsaved);
}

TEST(BoardSettingsDialog, TypedPositionsAreStoredWhenSensible) {
  DialogFixture f;
  CBoardSettingsDlg& d = f.OpenBoard(kPartFrontBoard);
  TypeInto(d.xEdit(), "3.5");
  EXPECT_FLOAT_EQ(f.params.board_pos_x[0], 3.5f);
  EXPECT_TRUE(f.unsaved);
  TypeInto(d.zEdit(), "-4");
  EXPECT_FLOAT_EQ(f.params.board_pos_z[0], -4.0f);
  TypeInto(d.zEdit(), "1");  // closer than board_depth to the back board at 2: ignored
  EXPECT_FLOAT_EQ(f.params.board_pos_z[0], -4.0f);
  TypeInto(d.xEdit(), "-0");
  EXPECT_EQ(f.params.board_pos_x[0], 0.0f);
  // -0.0f equals 0.0f in a float comparison, so only the sign bit tells whether the typed minus
  // was dropped.
  EXPECT_FALSE(std::signbit(f.params.board_pos_x[0]));
}

TEST(BoardSettingsDialog, BadPositionTextNeitherCrashesNorStoresAnAbsurdPosition) {
  DialogFixture f;
  CBoardSettingsDlg& d = f.OpenBoard(kPartBackBoard);
  // Typed key by key, a bad text can have an acceptable start: 99999 passes through 9, which is
  // inside the x limit of 14. The checks below therefore bound the result instead of expecting the
  // old value.
  for (QLineEdit* edit : {d.xEdit(), d.zEdit()}) {
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("1e9"), QString(200, QChar('7')),
                                QStringLiteral("99999")}) {
      TypeInto(edit, text);
      // insert() replaces the selection in one change, so here the box meets the whole text with
      // no valid prefix before it.
      edit->selectAll();
      edit->insert(text);  // and pasted at once
    }
  }
  EXPECT_LE(std::abs(f.params.board_pos_x[1]), f.params.board_size);
  // The z limit is half the board size, 7 for a size of 14, and the gap to the front board has to
  // hold as well.
  EXPECT_LE(std::abs(f.params.board_pos_z[1]), f.params.board_size / 2);
  EXPECT_GE(f.params.board_pos_z[1] - f.params.board_pos_z[0], f.params.board_depth);
}

// Both boxes share one byte per board, so unticking outside must leave the reversed bit set, and
// the other board's byte stays 0.
TEST(BoardSettingsDialog, FlagBoxesReplaceTheFlagByte) {
  DialogFixture f;
  CBoardSettingsDlg& d = f.OpenBoard(kPartFrontBoard);
  ClickBox(d.outsideBox());
  EXPECT_EQ(f.params.board_flags[0], kBoardOutside);
  ClickBox(d.reversedBox());
  EXPECT_EQ(f.params.board_flags[0], kBoardOutside | kBoardReversed);
  ClickBox(d.outsideBox());
  EXPECT_EQ(f.params.board_flags[0], kBoardReversed);
  EXPECT_EQ(f.params.board_flags[1], 0);
  EXPECT_TRUE(f.unsaved);
}

TEST(BoardSettingsDialog, PositionResetAsksAndGoesBackToTheCatalogue) {
  for (int board : {kPartFrontBoard, kPartBackBoard}) {
    // pos_z is one distance used with both signs: 3 puts the front board at -3 and the back at 3,
    // while pos_x=1 means 1 for either board.
    DialogFixture f("[board]\npos_x=1\npos_z=3\n");
    f.params.board_pos_x[board] = 5;
    f.params.board_pos_z[board] = board == 0 ? -6.0f : 6.0f;
    CBoardSettingsDlg& d = f.OpenBoard(board);
    // The first click is cancelled and may change neither the position nor the unsaved mark; the
    // second is confirmed. Both ask, so the message is recorded twice.
    f.host.answers = {MessageAnswer::cancel, MessageAnswer::ok};
    d.resetButton()->click();
    EXPECT_EQ(f.params.board_pos_x[board], 5);
    EXPECT_FALSE(f.unsaved);
    d.resetButton()->click();
    EXPECT_EQ(f.host.messages, (std::vector<int>{msg::kAskResetPartPosition, msg::kAskResetPartPosition}));
    EXPECT_FLOAT_EQ(f.params.board_pos_x[board], 1);
    EXPECT_FLOAT_EQ(f.params.board_pos_z[board], board == 0 ? -3.0f : 3.0f);
    EXPECT_EQ(d.zEdit()->text(), board == 0 ? "-3.0" : "3.0");
    EXPECT_TRUE(f.unsaved);
  }
}

TEST(BoardSettingsDialog, GrainAndColourGoToTheBoardsOwnFields) {
  DialogFixture f;
  CBoardSettingsDlg& d = f.OpenBoard(kPartBackBoard);
  ClickBox(d.grainBox());
  EXPECT_EQ(f.params.board_grain[1], 1);
  EXPECT_EQ(f.params.board_grain[0], 0);
  // Grain has to be off again before the colour button is used: while it is on, the same button
  // asks for a grain pattern and the queued colour would not be taken.
  ClickBox(d.grainBox());
  f.colour_answers = {0x0000FFu};
  QTest::mouseClick(d.colourButton(), Qt::LeftButton);
  EXPECT_EQ(f.params.board_colors[1], 0x0000FFu);
  EXPECT_NE(f.params.board_colors[0], 0x0000FFu);
}

// --- closing and the one object of each kind -----------------------------------------

TEST(PartSettingsClosing, EveryWayOfClosingEndsTheSelectionAndKeepsTheObject) {
  enum Way { close_button, escape, close_box };
  // Each combination gets a new fixture, so no selection carries over. Escape reaches QDialog as
  // reject() and the close box as a close event, so the selection must end on either path.
  for (Way way : {close_button, escape, close_box}) {
    for (int part : {kPartFrontBoard, kPartBase, kPartPillar}) {
      DialogFixture f;
      f.dialogs->OpenPartSettings(part);
      QDialog* d = IsBoardPart(part) ? static_cast<QDialog*>(f.dialogs->boardDialog())
                                     : static_cast<QDialog*>(f.dialogs->baseDialog());
      if (way == close_button) static_cast<PartSettingsDialog*>(d)->closeButton()->click();
      if (way == escape) QTest::keyClick(d, Qt::Key_Escape);
      if (way == close_box) d->close();
      EXPECT_EQ(f.selected_part, -1) << way << " " << part;
      EXPECT_FALSE(d->isVisible()) << way << " " << part;
      // The same address before and after shows that closing hides the dialog and does not delete
      // it.
      EXPECT_EQ(IsBoardPart(part) ? static_cast<QDialog*>(f.dialogs->boardDialog())
                                  : static_cast<QDialog*>(f.dialogs->baseDialog()),
                d);
    }
  }
}

TEST(PartSettingsClosing, LeavingPreviewModeDeletesOnlyTheBoardDialog) {
  DialogFixture f;
  f.OpenBase();
  f.OpenBoard(kPartBackBoard);
  EXPECT_TRUE(f.dialogs->BoardSettingsExists());
  f.dialogs->DestroyBoardSettings();
  EXPECT_FALSE(f.dialogs->BoardSettingsExists());
  ASSERT_NE(f.dialogs->baseDialog(), nullptr);
  EXPECT_TRUE(f.dialogs->baseDialog()->isVisible());
  f.dialogs->MoveBoard(3);  // no board dialog: the arrow keys do nothing
  // A step to the right would have made this 0.1.
  EXPECT_EQ(f.params.board_pos_x[1], 0.0f);
  // Opening a board again makes a fresh object.
  f.OpenBoard(kPartFrontBoard);
  EXPECT_TRUE(f.dialogs->BoardSettingsExists());
}

TEST(PartSettingsClosing, ANewWorkPutsTheOpenDialogsAway) {
  DialogFixture f;
  f.OpenBase();
  f.OpenBoard(kPartFrontBoard);
  // The selection is already gone when HideAll runs, and hiding must not bring it back.
  f.selected_part = -1;  // what making or reading a work does
  f.dialogs->HideAll();
  EXPECT_FALSE(f.dialogs->baseDialog()->isVisible());
  EXPECT_FALSE(f.dialogs->boardDialog()->isVisible());
  EXPECT_EQ(f.selected_part, -1);
  // Written straight into the params while the dialog is hidden; the box can show 3.0 only because
  // opening refills the controls.
  f.params.base_corner = 3.0f;  // the new work's values show on the next opening
  EXPECT_EQ(f.OpenBase().sizeEdit()->text(), "3.0");
}

TEST(PartSettingsClosing, ABaseDialogClosedOverTheEditorKeepsTheEditedBoard) {
  DialogFixture f;
  CBaseSettingsDlg& d = f.OpenBase();
  f.selected_part = kPartFrontBoard;  // the design edit command took the pupil to board 0
  // The fixture already starts in this mode, so the moved selection is the only difference from an
  // ordinary close, which would leave -1. Closing gives up the selection only while it is still
  // the dialog's own.
  f.work_mode = 2;
  d.closeButton()->click();
  EXPECT_EQ(f.selected_part, kPartFrontBoard);
  EXPECT_FALSE(d.isVisible());
  // ... and its controls still act on the base, not on the board now selected.
  f.OpenBase();
  // Reopening selected the base, so the selection is moved again under the open dialog. The grain
  // click must follow the part the dialog was opened for, not selected_part.
  f.selected_part = kPartFrontBoard;
  ClickBox(d.grainBox());
  EXPECT_EQ(f.params.base_grain, 1);
  EXPECT_EQ(f.params.board_grain[0], 0);
}

}  // namespace
