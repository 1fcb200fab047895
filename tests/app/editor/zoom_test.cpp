// The design canvas in the running program: the view's zoom choices, the pointer landing on
// the board pixel under it, and the stroke widths chosen from the menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include "app/editor/editor_adapter.h"
#include "app/null_ports.h"
#include "app/pelfin_app.h"
#include "app/quiet_app_setup.h"
#include "app/shell/command_ids.h"
#include "app/shell/main_frame.h"
#include "app/shell/pelfin_view.h"
#include "model/program_folders.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The program with the real editor, in design edit mode on the front board.
struct ZoomedApp {
  // Declared before `app` and so destroyed after it: the folder stays until the program using it
  // has gone.
  TempDir dir;
  std::unique_ptr<PelfinApp> app;
  // Not owned here; the program takes the editor over in SetEditorPort, and this pointer is good
  // for as long as `app` lives.
  EditorAdapter* editor = nullptr;

  // The order matters: the editor and the answer to the type question are in place before
  // RunStartUp needs them. Events are processed last, so the shown window has its layout before a
  // test clicks in it or reads its size.
  ZoomedApp() {
    app = std::make_unique<PelfinApp>(QuietAppSetup(dir.path()));
    auto e = std::make_unique<EditorAdapter>(app->doc, app->shell, app->GetHost());
    editor = e.get();
    app->SetEditorPort(std::move(e));
    app->run_type_select = [](int, fs::path&) { return 1; };  // a design-board stand
    app->Frame()->show();
    app->RunStartUp();
    QCoreApplication::processEvents();
  }
  CPelfinView& view() { return *app->Frame()->View(); }
  QWidget* viewport() { return view().viewport(); }
  const Surface& board() { return editor->Boards().board_pictures[0]; }
  QAction* Action(const char* name) { return app->Frame()->findChild<QAction*>(name); }
};

// Collects row by row from the top, left to right within a row, and expected lists must be in that
// same order to compare equal.
std::vector<Point> BlackPixels(const Surface& s) {
  std::vector<Point> out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (GetPixel(s, x, y) == RGB(0, 0, 0)) out.push_back(Point{x, y});
  return out;
}

TEST(ZoomedCanvas, APenClickAtEveryZoomLandsOnTheBoardPixelUnderThePointer) {
  ZoomedApp z;
  ASSERT_EQ(z.app->shell.work_mode, 2);
  int part = 0;
  for (int zoom : {1, 2, 4, 8}) {
    SCOPED_TRACE(zoom);
    // Removes the dot of the previous zoom, so that exactly one black pixel is expected each time
    // round.
    z.editor->ClearBoard(z.app->doc, 0);
    z.editor->RunCommand(cmd::kPen, z.app->doc, part, nullptr);
    z.view().SetZoom(zoom, QPoint(0, 0));
    // Above 1x the view is scrolled as well, so the click also tests that the scroll offset is
    // taken into account.
    z.view().horizontalScrollBar()->setValue(zoom == 1 ? 0 : 100);
    z.view().verticalScrollBar()->setValue(zoom == 1 ? 0 : 80);
    // Read back and not assumed, since a scroll bar limits the value it is given to its range.
    const QPoint scroll = z.view().ScrollPosition();
    // The last screen pixel of board pixel (40, 30)'s square.
    const QPoint at((16 + 40) * zoom + zoom - 1 - scroll.x(), (16 + 30) * zoom + zoom - 1 - scroll.y());
    // At 4x, scrolled by (100, 80), the click is at x = 56 * 4 + 3 - 100 = 127 and y = 46 * 4 + 3
    // - 80 = 107. Rounding up anywhere in the conversion would land on the next board pixel.
    QTest::mouseClick(z.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(BlackPixels(z.board()), (std::vector<Point>{{40, 30}}));
  }
}

TEST(ZoomedCanvas, APenDragAt4xRunsFromThePixelUnderThePressToTheOneUnderTheRelease) {
  ZoomedApp z;
  int part = 0;
  z.editor->RunCommand(cmd::kPen, z.app->doc, part, nullptr);
  z.view().SetZoom(4, QPoint(0, 0));
  z.view().horizontalScrollBar()->setValue(0);
  z.view().verticalScrollBar()->setValue(0);
  // Board pixels (2, 5) to (9, 5): canvas 18..25 at row 21, screen 72..103 at row 84..87.
  QTest::mousePress(z.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(73, 86));
  // Built by hand so that the move carries the left button as held, which marks it as a drag. Its
  // x of 102 / 4 gives canvas 25, less the margin of 16 board pixel 9; the press at 73 / 4 gives
  // 18, board pixel 2.
  QMouseEvent move(QEvent::MouseMove, QPointF(102, 85), QPointF(102, 85), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(z.viewport(), &move);
  QTest::mouseRelease(z.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(102, 85));
  std::vector<Point> want;
  // A stroke leaves its end point to the next one, as at 1x: pixels 2 to 8.
  for (int x = 2; x <= 8; ++x) want.push_back(Point{x, 5});
  EXPECT_EQ(BlackPixels(z.board()), want);
}

TEST(ZoomedCanvas, MenuKeysAndWheelStepTheZoomAndTheScrollBarsFollow) {
  ZoomedApp z;
  ASSERT_NE(z.Action("zoom4"), nullptr);
  EXPECT_TRUE(z.Action("zoom1")->isChecked());
  z.Action("zoom4")->trigger();
  EXPECT_EQ(z.view().Zoom(), 4);
  EXPECT_TRUE(z.Action("zoom4")->isChecked());
  EXPECT_FALSE(z.Action("zoom1")->isChecked());
  // The canvas is 544 pixels wide at 1x, so at 4x the bar's range is 2176 less the part the
  // viewport shows.
  EXPECT_EQ(z.view().horizontalScrollBar()->maximum(), 544 * 4 - z.viewport()->width());
  QTest::keyClick(z.viewport(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(z.view().Zoom(), 8);
  QTest::keyClick(z.viewport(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(z.view().Zoom(), 8) << "8x is the largest";
  QTest::keyClick(z.viewport(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(z.view().Zoom(), 4);
  EXPECT_TRUE(z.Action("zoom4")->isChecked());

  // The wheel with Ctrl zooms about the pointer: the canvas point under it stays put.
  z.view().SetZoom(1, QPoint(0, 0));
  z.view().horizontalScrollBar()->setValue(0);
  z.view().verticalScrollBar()->setValue(0);
  const QPoint at(120, 90);
  // At 1x and unscrolled this is (120, 90). At 2x that canvas point lies at (240, 180), so the
  // view has to scroll by (120, 90) to keep it under the pointer.
  const QPoint before = z.view().ToCanvas(at);
  // An angle of 120 is one notch of an ordinary wheel, and one notch is one zoom step.
  QWheelEvent wheel(QPointF(at), z.viewport()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(z.viewport(), &wheel);
  EXPECT_EQ(z.view().Zoom(), 2);
  EXPECT_EQ(z.view().ToCanvas(at), before);

  // Back in 3D preview the keys do nothing to the zoom.
  z.app->SetWorkMode(1);
  QTest::keyClick(z.viewport(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(z.view().Zoom(), 2);
}

TEST(ZoomedCanvas, ThePaintToolBarsZoomButtonOpensTheViewMenusChoicesAndShowsTheFactor) {
  ZoomedApp z;
  auto* button = z.app->Frame()->Toolbar(ToolbarId::paint)->findChild<QToolButton*>("zoomButton");
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->menu(), nullptr);
  // The button is found to carry the menu by its object name; the steps below then change the zoom
  // from outside the button, and its label has to follow.
  EXPECT_EQ(button->menu()->objectName(), "zoomMenu");
  EXPECT_EQ(button->text(), QString::fromUtf8("1倍"));
  z.Action("zoom8")->trigger();
  EXPECT_EQ(z.view().Zoom(), 8);
  EXPECT_EQ(button->text(), QString::fromUtf8("8倍"));
  QTest::keyClick(z.viewport(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(button->text(), QString::fromUtf8("4倍")) << "the label follows the keys too";
}

TEST(ZoomedCanvas, ShapeToolsShowACrossAndTheEraserItsFootprintAtTheZoom) {
  ZoomedApp z;
  int part = 0;
  z.view().SetZoom(4, QPoint(0, 0));
  z.viewport()->repaint();  // the editor learns the zoom as it paints
  const QPoint at(200, 200);
  for (int tool : {cmd::kLine, cmd::kRectangle, cmd::kRoundRect, cmd::kEllipse}) {
    z.editor->RunCommand(tool, z.app->doc, part, nullptr);
    QTest::mouseMove(z.viewport(), at);
    EXPECT_EQ(z.viewport()->cursor().shape(), Qt::CrossCursor) << tool;
  }
  z.editor->RunCommand(cmd::kEraser, z.app->doc, part, nullptr);
  // One pixel away from the last position, so the pointer really moves and the cursor is chosen
  // anew for the eraser.
  QTest::mouseMove(z.viewport(), at + QPoint(1, 1));
  EXPECT_EQ(z.viewport()->cursor().shape(), Qt::BitmapCursor);
  // The 10-pixel eraser covers 40 screen pixels at 4x, and the cursor picture adds 2 on each side:
  // 44.
  EXPECT_EQ(z.viewport()->cursor().pixmap().size(), QSize(10 * 4 + 4, 10 * 4 + 4));
  z.Action("eraserWidth20")->trigger();
  z.view().SetZoom(2, QPoint(0, 0));
  // Painted again after the zoom change, as the footprint follows the zoom the editor last painted
  // with.
  z.viewport()->repaint();
  QTest::mouseMove(z.viewport(), at);
  EXPECT_EQ(z.viewport()->cursor().pixmap().size(), QSize(20 * 2 + 4, 20 * 2 + 4));
}

TEST(StrokeWidthMenu, TheChosenEraserSizeAndPenWidthReachTheStrokes) {
  ZoomedApp z;
  int part = 0;
  ASSERT_NE(z.Action("eraserWidth20"), nullptr);
  EXPECT_TRUE(z.Action("eraserWidth10")->isChecked());
  EXPECT_TRUE(z.Action("penWidth1")->isChecked());
  // Counts the pixels of one colour in a column. The strokes are horizontal, so at x = 200, midway
  // between their ends at 100 and 300, the count is the stroke's thickness.
  auto column = [&](int x, COLORREF ink) {
    int n = 0;
    for (int y = 0; y < z.board().height; ++y) n += GetPixel(z.board(), x, y) == ink;
    return n;
  };
  auto stroke = [&](int tool, int y) {
    z.editor->RunCommand(tool, z.app->doc, part, nullptr);
    // These calls go straight to the editor in canvas coordinates, which are board coordinates
    // plus the margin of 16, so neither zoom nor scrolling enters.
    z.editor->OnPress(0, QPoint(16 + 100, 16 + y));
    z.editor->OnMove(0, QPoint(16 + 300, 16 + y));
    z.editor->OnRelease(0, QPoint(16 + 300, 16 + y));
  };
  z.Action("penWidth4")->trigger();
  EXPECT_TRUE(z.Action("penWidth4")->isChecked());
  EXPECT_FALSE(z.Action("penWidth1")->isChecked());
  stroke(cmd::kPen, 200);
  EXPECT_EQ(column(200, RGB(0, 0, 0)), 4);
  // A black band 32 rows high, then one stroke of the large eraser through its middle.
  for (int y = 186; y <= 214; y += 4) stroke(cmd::kPen, y);
  // Eight strokes from 186 to 214 in steps of 4, each 4 rows thick, join without gap or overlap: 8
  // * 4 = 32. The earlier stroke at 200 lies inside the band and adds nothing.
  ASSERT_EQ(column(200, RGB(0, 0, 0)), 32);
  z.Action("eraserWidth20")->trigger();
  stroke(cmd::kEraser, 200);
  // The eraser's 20 rows fall wholly inside the band, leaving 12 black rows.
  EXPECT_EQ(column(200, RGB(0, 0, 0)), 32 - 20);
}

}  // namespace
