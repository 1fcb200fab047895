/*
 * Drives the wood grain dialog through real clicks and keys and reads the result back from its
 * pattern number, dialog result and grabbed picture. The coordinates follow one layout: the sheet
 * starts at 8,8, cells are 46 x 28, and patterns count from 1 along each row of four.
 */
#include "app/settings/wood_grain_dialog.h"

#include <gtest/gtest.h>

#include "app/settings/part_settings_dialog_fixture.h"

namespace {

struct GrainDialogFixture : DialogFixture {
  GrainDialogFixture() { LoadGrainSheet(sheet, dir.path()); }  // 4 x 2 cells
};

void ReleaseAt(QWidget* w, int x, int y) {
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
}

// Row 1, column 3 (both from 0) is pattern 1 * 4 + 3 + 1 = 8.
TEST(WoodGrainDialog, ClicksPickThePatternUnderThePointer) {
  GrainDialogFixture f;
  struct Case {
    int x, y, pattern;
  } cases[] = {
      {8, 8, 1},
      {8 + 46 * 2 + 45, 8, 3},
      {8 + 46 * 3, 8 + 28, 8},
      {2, 3, 1},                // the margin left of and above the sheet: first cell
      {8 + 46 * 4, 8, 5},       // right of the sheet: ignored
      {8 + 46, 8 + 28 * 2, 5},  // below it: ignored
  };
  CWoodGrainDlg d(f.sheet, 5, &f.owner);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("木目選択"));
  d.show();
  for (const Case& c : cases) {
    // A new dialog for each case starts from 5, so an ignored click shows as 5 and no case
    // inherits the pick before it.
    CWoodGrainDlg fresh(f.sheet, 5, &f.owner);
    fresh.show();
    ReleaseAt(&fresh, c.x, c.y);
    EXPECT_EQ(fresh.pattern(), c.pattern) << c.x << "," << c.y;
  }
}

TEST(WoodGrainDialog, ShowsTheSheetWithTheChosenPatternFramed) {
  GrainDialogFixture f;
  CWoodGrainDlg d(f.sheet, 2, &f.owner);
  d.show();
  ReleaseAt(&d, 8 + 46 * 3 + 10, 8 + 28 + 10);  // pattern 8
  QImage shown = d.grab().toImage();
  const QColor blue(0, 0, 255);
  // One pixel below a cell's top edge lies on the frame; 14 below is the grain itself.
  EXPECT_EQ(shown.pixelColor(8 + 46 * 3 + 20, 8 + 28 + 1), blue);
  EXPECT_EQ(shown.pixelColor(8 + 46 + 20, 8 + 1), FixtureGrainColour(2));  // old frame gone
  EXPECT_EQ(shown.pixelColor(8 + 46 + 20, 8 + 14), FixtureGrainColour(2));
}

TEST(WoodGrainDialog, OkWithoutAClickKeepsThePatternAndCancelReturnsNothing) {
  GrainDialogFixture f;
  {
    CWoodGrainDlg d(f.sheet, 6, &f.owner);
    d.show();
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.pattern(), 6);
  }
  {
    CWoodGrainDlg d(f.sheet, 6, &f.owner);
    d.show();
    ReleaseAt(&d, 8, 8);
    d.cancelButton()->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
  }
}

TEST(WoodGrainDialog, ArrowsMoveTheFrameAndEnterTakesThePattern) {
  GrainDialogFixture f;  // 4 x 2
  CWoodGrainDlg d(f.sheet, 2, &f.owner);
  d.show();
  EXPECT_EQ(d.focusWidget(), &d) << "the sheet has the keyboard, not a button";
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left})
    QTest::keyClick(&d, key);
  EXPECT_EQ(d.pattern(), 7);  // 2, 3, 4, 4 (the edge), 8, 7
  QImage shown = d.grab().toImage();
  EXPECT_EQ(shown.pixelColor(8 + 46 * 2 + 20, 8 + 28 + 1), QColor(0, 0, 255));
  QTest::keyClick(&d, Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.pattern(), 7);
}

TEST(WoodGrainDialog, WithoutASheetEveryClickIsIgnored) {
  DialogFixture f;
  // The bitmap must go before the sheet is loaded, or the click at 10,10 would land in the first
  // cell and pick pattern 1.
  std::filesystem::remove(f.dir / "Pelfin_texture" / "0.bmp");
  LoadGrainSheet(f.sheet, f.dir.path());
  CWoodGrainDlg d(f.sheet, 3, &f.owner);
  d.show();
  ReleaseAt(&d, 10, 10);
  EXPECT_EQ(d.pattern(), 3);
  QImage shown = d.grab().toImage();
  EXPECT_NE(shown.pixelColor(10, 9), QColor(0, 0, 255));  // no frame either
}

}  // namespace
