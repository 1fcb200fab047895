// The settings' number boxes tell the truth: a text the record cannot take is marked refused
// while it is typed, with its range in the status bar, and whatever ends the typing puts the
// stored value back into the box; Up and Down step the value.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>

#include "app/settings/part_settings_dialog_fixture.h"
#include "preview3d/part_settings_number.h"

namespace {

// The typed cases: a board box or the corner size, the text, and the value the record keeps.
struct Typed {
  const char* name;
  int part;
  const char* box;  // "x", "z" or "size"
  const char* text;
  const char* kept;  // the box's text once the typing has ended
  const char* status;
};

const Typed kTyped[] = {
    // [board] pos_z=2: the front board at -2, 14 wide (x within +-14), 1.5 thick.
    {"X over the limit after the 2 on the way", kPartFrontBoard, "x", "20", "0.0",
     "X には -14.0 から 14.0 までの数を入力してください。"},
    {"Z too close to the back board", kPartFrontBoard, "z", "5", "-2.0",
     "Z には -7.0 から 0.5 までの数を入力してください。"},
    {"X that is no number", kPartBackBoard, "x", "abc", "0.0",
     "X には -14.0 から 14.0 までの数を入力してください。"},
    {"corner size over half the base", kPartBase, "size", "9", "3.5",
     "ｻｲｽﾞ には 0.0 から 7.0 までの数を入力してください。"},
};

PartNumberBox* BoxOf(DialogFixture& f, const Typed& c) {
  if (c.part == kPartBase) return f.OpenBase().sizeEdit();
  CBoardSettingsDlg& d = f.OpenBoard(c.part);
  return std::string(c.box) == "x" ? d.xEdit() : d.zEdit();
}

float RecordOf(const DialogFixture& f, const Typed& c) {
  if (c.part == kPartBase) return f.params.base_corner;
  return std::string(c.box) == "x" ? f.params.board_pos_x[c.part] : f.params.board_pos_z[c.part];
}

TEST(NumberBoxes, ARefusedTextIsMarkedAndItsRangeShownWhileTyped) {
  for (const Typed& c : kTyped) {
    DialogFixture f;
    f.params.base_corner = 3.5f;
    f.params.base_corner_kind = 1;
    PartNumberBox* box = BoxOf(f, c);
    TypeInto(box, c.text);
    EXPECT_EQ(box->text(), c.text) << c.name;  // what the pupil typed stays while typing
    EXPECT_TRUE(box->refused()) << c.name;
    EXPECT_TRUE(box->property("refused").toBool()) << c.name;
    EXPECT_NE(box->palette().color(QPalette::Base),
              box->parentWidget()->palette().color(QPalette::Base))
        << c.name;
    EXPECT_EQ(box->toolTip().toStdString(), c.status) << c.name;
    ASSERT_FALSE(f.statuses.empty()) << c.name;
    EXPECT_EQ(f.statuses.back(), c.status) << c.name;
    EXPECT_EQ(FormatOneDecimal(RecordOf(f, c)), c.kept) << c.name << ": no number on the way stays";
  }
}

TEST(NumberBoxes, EveryWayOfEndingTheTypingShowsTheStoredValueAgain) {
  struct Way {
    const char* name;
    std::function<void(DialogFixture&, PartNumberBox*)> end;
    bool dialog_stays;
  } ways[] = {
      {"Enter", [](DialogFixture&, PartNumberBox* b) { QTest::keyClick(b, Qt::Key_Return); }, true},
      {"keypad Enter",
       [](DialogFixture&, PartNumberBox* b) {
         QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
       },
       true},
      {"the focus leaving",
       [](DialogFixture&, PartNumberBox* b) {
         QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
         QApplication::sendEvent(b, &out);
       },
       true},
      {"a command of the program",
       [](DialogFixture& f, PartNumberBox*) { f.dialogs->SettleBoxes(); }, true},
      {"closing the dialog",
       [](DialogFixture&, PartNumberBox* b) { QTest::keyClick(b->window(), Qt::Key_Escape); },
       false},
      {"another work putting the dialogs away",
       [](DialogFixture& f, PartNumberBox*) { f.dialogs->HideAll(); }, false},
  };
  for (const Way& way : ways) {
    for (const Typed& c : kTyped) {
      DialogFixture f;
      f.params.base_corner = 3.5f;
      f.params.base_corner_kind = 1;
      PartNumberBox* box = BoxOf(f, c);
      TypeInto(box, c.text);
      way.end(f, box);
      EXPECT_EQ(box->text(), c.kept) << way.name << ", " << c.name;
      EXPECT_EQ(FormatOneDecimal(RecordOf(f, c)), box->text().toStdString())
          << way.name << ", " << c.name;
      EXPECT_FALSE(box->refused()) << way.name << ", " << c.name;
      EXPECT_EQ(f.statuses.back(), "")
          << way.name << ", " << c.name << ": the reason goes with the text";
      EXPECT_EQ(box->window()->isVisible(), way.dialog_stays) << way.name << ", " << c.name;
    }
  }
}

TEST(NumberBoxes, AnUnfinishedNumberEndsAsTheValueStoredOnTheWay) {
  DialogFixture f;
  CBoardSettingsDlg& d = f.OpenBoard(kPartFrontBoard);
  TypeInto(d.xEdit(), "2.");  // "2" was taken, "2." waits for its decimal
  EXPECT_FALSE(d.xEdit()->refused());
  EXPECT_FLOAT_EQ(f.params.board_pos_x[0], 2.0f);
  QTest::keyClick(d.xEdit(), Qt::Key_Return);
  EXPECT_EQ(d.xEdit()->text(), "2.0");
  TypeInto(d.zEdit(), "-");
  f.dialogs->SettleBoxes();
  EXPECT_EQ(d.zEdit()->text(), "-2.0");
  EXPECT_TRUE(f.statuses.empty()) << "nothing was refused, so nothing was said";
}

TEST(NumberBoxes, UpAndDownStepByATenthWithinTheLimits) {
  DialogFixture f("[board]\npos_z=2\n[base]\nmax_corner=2.1\n");
  f.params.base_corner = 2.0f;
  f.params.base_corner_kind = 1;
  CBaseSettingsDlg& base = f.OpenBase();
  PartNumberBox* size = base.sizeEdit();
  QTest::keyClick(size, Qt::Key_Up);
  EXPECT_FLOAT_EQ(f.params.base_corner, 2.1f);
  EXPECT_EQ(size->text(), "2.1");
  QTest::keyClick(size, Qt::Key_Up);  // beyond max_corner: stays
  EXPECT_FLOAT_EQ(f.params.base_corner, 2.1f);
  TypeInto(size, "9");  // refused; a step goes on from the stored size and clears the mark
  QTest::keyClick(size, Qt::Key_Down);
  EXPECT_FLOAT_EQ(f.params.base_corner, 2.0f);
  EXPECT_EQ(size->text(), "2.0");
  EXPECT_FALSE(size->refused());
  base.closeButton()->click();

  CBoardSettingsDlg& d = f.OpenBoard(kPartFrontBoard);
  QTest::keyClick(d.xEdit(), Qt::Key_Up);
  QTest::keyClick(d.xEdit(), Qt::Key_Up);
  EXPECT_FLOAT_EQ(f.params.board_pos_x[0], 0.2f);
  EXPECT_EQ(d.xEdit()->text(), "0.2");
  QTest::keyClick(d.zEdit(), Qt::Key_Down);  // towards the front
  EXPECT_FLOAT_EQ(f.params.board_pos_z[0], -2.1f);
  EXPECT_EQ(d.zEdit()->text(), "-2.1");
  f.params.board_pos_x[0] = 14.0f;
  d.ShowPosition();
  QTest::keyClick(d.xEdit(), Qt::Key_Up);  // at the edge: stays
  EXPECT_EQ(d.xEdit()->text(), "14.0");
}

}  // namespace
