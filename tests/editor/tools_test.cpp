// Painting tools driven through press/move/release as the view sends them.

#include "editor/tools.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/stand_record.h"

#include "editor/editor_commands.h"
#include "editor/editor_overlay.h"
#include "editor/undo.h"
#include "editor_fixture.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"

namespace {

Point operator+(Point a, Point b) { return Point{a.x + b.x, a.y + b.y}; }

// ---- pen and eraser ----------------------------------------------------------------------

TEST(PenAndEraser, ClickWithoutMovementLeavesOnePixel) {
  // Each tool starts on a board of the other colour, so its single pixel shows up as a difference:
  // black on white for the pen, white on black for the eraser.
  struct Case {
    int32_t tool;
    COLORREF board, expected;
  } cases[] = {{kToolPen, RGB(255, 255, 255), RGB(0, 0, 0)},
               {kToolEraser, RGB(0, 0, 0), RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    EditorFixture f(16, 16, c.board);
    f.editor.tools.current_tool = c.tool;
    f.Press(EditorFixture::C(5, 7));
    f.Release(EditorFixture::C(5, 7));
    int changed = 0;
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) changed += GetPixel(f.board, x, y) != c.board;
    EXPECT_EQ(changed, 1) << "tool " << c.tool;
    EXPECT_EQ(GetPixel(f.board, 5, 7), c.expected) << "tool " << c.tool;
    EXPECT_TRUE(CanUndo(f.editor.undo, 0));
  }
}

TEST(PenAndEraser, PenDragDrawsAConnectedLineAndUndoTakesItBack) {
  EditorFixture f(32, 32);
  f.editor.tools.current_tool = kToolPen;
  f.Press(EditorFixture::C(2, 2));
  f.Move(EditorFixture::C(10, 2));
  f.Move(EditorFixture::C(10, 9));
  f.Release(EditorFixture::C(10, 9));
  for (int32_t x = 2; x <= 10; ++x) EXPECT_TRUE(f.Black(x, 2)) << x;
  for (int32_t y = 2; y < 9; ++y) EXPECT_TRUE(f.Black(10, y)) << y;
  // An x of -1 marks that no stroke is in progress; the release has to put it back.
  EXPECT_EQ(f.editor.tools.last_point.x, -1);
  // The press, both moves and the release form one step, so a single undo clears the board and
  // leaves nothing more to undo.
  RunUndoCommand(f.editor, f.ref);
  EXPECT_EQ(f.CountBlack(), 0);
  EXPECT_FALSE(CanUndo(f.editor.undo, 0));
  EXPECT_TRUE(CanRedo(f.editor.undo, 0));
}

TEST(PenAndEraser, EraserIsTenPixelsWideAndStaysInsideTheBoard) {
  EditorFixture f(32, 32, RGB(0, 0, 0));
  f.editor.tools.current_tool = kToolEraser;
  // Along the top edge, starting in the margin above the board.
  f.Press(Point{kCanvasMargin + 10, kCanvasMargin - 3});
  f.Move(Point{kCanvasMargin + 28, kCanvasMargin - 3});
  f.Release(Point{kCanvasMargin + 28, kCanvasMargin - 3});
  // Most of the 10-pixel stroke lies above row 0, so the size is checked to see that drawing was
  // cut off at the edge and did not grow the pixel store.
  EXPECT_EQ(f.board.width, 32);
  EXPECT_EQ(f.board.pixels.size(), 32u * 32u);
  // The pen reaches 5 pixels below its centre line (3 above the board): board rows 0 and 1.
  EXPECT_TRUE(f.White(16, 0));
  EXPECT_TRUE(f.White(16, 1));
  EXPECT_TRUE(f.Black(16, 3));
  EXPECT_TRUE(f.Black(0, 0));
}

// A horizontal stroke across a board of the other colour is as thick as the chosen width,
// for every pen width and eraser size; the band's column count shows its thickness.
TEST(PenAndEraser, TheChosenWidthSetsTheStrokesThickness) {
  struct Case {
    int32_t tool, width;
    COLORREF board, ink;
  };
  std::vector<Case> cases;
  for (int32_t w : kPenWidths) cases.push_back({kToolPen, w, RGB(255, 255, 255), RGB(0, 0, 0)});
  for (int32_t w : kEraserWidths) cases.push_back({kToolEraser, w, RGB(0, 0, 0), RGB(255, 255, 255)});
  for (const Case& c : cases) {
    EditorFixture f(64, 64, c.board);
    f.editor.tools.current_tool = c.tool;
    f.editor.tools.pen_width = c.tool == kToolPen ? c.width : 1;
    f.editor.tools.eraser_width = c.tool == kToolEraser ? c.width : kEraserWidth;
    f.Drag(EditorFixture::C(10, 32), EditorFixture::C(50, 32));
    int rows = 0;
    // Column 30 lies 20 pixels from both ends of the stroke, away from any rounding there, so the
    // ink found in it is the full thickness.
    for (int32_t y = 0; y < 64; ++y) rows += GetPixel(f.board, 30, y) == c.ink;
    EXPECT_EQ(rows, c.width) << "tool " << c.tool << " width " << c.width;
  }
}

TEST(PenAndEraser, AClickWithAWidePenLeavesItsDotAndTheEraserOnePixel) {
  for (int32_t w : kPenWidths) {
    EditorFixture f(16, 16);
    f.editor.tools.current_tool = kToolPen;
    f.editor.tools.pen_width = w;
    f.Press(EditorFixture::C(7, 7));
    f.Release(EditorFixture::C(7, 7));
    EXPECT_TRUE(f.Black(7, 7)) << w;
    EXPECT_EQ(f.CountBlack(), w == 1 ? 1 : w == 2 ? 4 : 12) << "width " << w << "\n" << f.Picture();
  }
  EditorFixture f(16, 16, RGB(0, 0, 0));
  f.editor.tools.current_tool = kToolEraser;
  // Even at width 20 a click with the eraser clears one pixel, leaving 255 of the 256 black; its
  // width counts once the pointer moves.
  f.editor.tools.eraser_width = 20;
  f.Press(EditorFixture::C(7, 7));
  f.Release(EditorFixture::C(7, 7));
  EXPECT_EQ(f.CountBlack(), 16 * 16 - 1);
}

// ---- straight line -----------------------------------------------------------------------

TEST(StraightLine, ShiftSnapsToHorizontalVerticalOr45Degrees) {
  // An offset much longer one way loses the other part: (10, 3) becomes (10, 0). Otherwise both
  // parts take the shorter length and keep their own signs, so (-7, 10) becomes (-7, 7) and (-6,
  // -9) becomes (-6, -6).
  struct Case {
    Point offset, expected;
  } cases[] = {{{10, 3}, {10, 0}},  {{3, 10}, {0, 10}},   {{10, 8}, {8, 8}},
               {{-7, 10}, {-7, 7}}, {{-10, -3}, {-10, 0}}, {{0, 0}, {0, 0}},
               {{5, -5}, {5, -5}},  {{-6, -9}, {-6, -6}}};
  const Point last{100, 100};
  for (const Case& c : cases) {
    Point p = SnapLinePoint(last, last + c.offset);
    EXPECT_EQ(p, last + c.expected) << c.offset.x << "," << c.offset.y;
  }
}

TEST(StraightLine, ShiftSnapsThePointsOfTheLineInProgress) {
  EditorFixture f(64, 64);
  f.editor.tools.current_tool = kToolLine;
  KeyFlags shift{true, false};
  f.Press(EditorFixture::C(10, 10), shift);
  f.Release(EditorFixture::C(10, 10), shift);
  // The offset from (10, 10) is (20, 6), close enough to level to become (20, 0), which puts the
  // rubber band's end at (30, 10).
  f.Move(EditorFixture::C(30, 16), shift);
  EXPECT_EQ(f.editor.tools.rubber_end, EditorFixture::C(30, 10));
  f.Press(EditorFixture::C(30, 16), shift);
  ASSERT_EQ(f.editor.tools.line_point_count, 2);
  EXPECT_EQ(f.editor.tools.line_points[1], EditorFixture::C(30, 10));
  // Nothing reaches the board until the line is finished.
  EXPECT_EQ(f.CountBlack(), 0);
}

TEST(StraightLine, RightClickLeavesTheLineOpenDoubleClickClosesIt) {
  for (bool close : {false, true}) {
    EditorFixture f(64, 64);
    f.editor.tools.current_tool = kToolLine;
    f.Press(EditorFixture::C(10, 10));
    f.Release(EditorFixture::C(10, 10));
    f.Move(EditorFixture::C(40, 10));
    f.Press(EditorFixture::C(40, 10));
    f.Release(EditorFixture::C(40, 10));
    f.Move(EditorFixture::C(40, 40));
    EXPECT_EQ(f.CountBlack(), 0) << "rubber bands stay off the board";
    // The finishing click adds its own point, (40, 40), in both cases; a double click then also
    // draws the segment back to the start.
    if (close)
      OnDoubleClick(f.editor, f.ref, EditorFixture::C(40, 40), {});
    else
      OnRightPress(f.editor, f.ref, EditorFixture::C(40, 40), {});
    EXPECT_TRUE(f.Black(25, 10));
    EXPECT_TRUE(f.Black(40, 25));
    // The closing segment from (40, 40) back to (10, 10) passes (25, 25).
    EXPECT_EQ(f.Black(25, 25), close) << f.Picture();
    EXPECT_EQ(f.editor.tools.line_point_count, 0);
    EXPECT_EQ(f.editor.tools.last_point.x, -1);
  }
}

TEST(StraightLine, AnotherCommandClosesThePendingLine) {
  EditorFixture f(64, 64);
  FakeHost host;
  f.editor.tools.current_tool = kToolLine;
  f.Press(EditorFixture::C(10, 10));
  f.Release(EditorFixture::C(10, 10));
  f.Press(EditorFixture::C(40, 10));
  f.Release(EditorFixture::C(40, 10));
  f.Press(EditorFixture::C(40, 40));
  f.Release(EditorFixture::C(40, 40));
  // Choosing the pen finishes the line as a double click would, closing it from (40, 40) to (10,
  // 10).
  RunToolCommand(f.editor, f.ref, host, kCmdPen);
  EXPECT_TRUE(f.Black(25, 25)) << "closed back to the first point";
  EXPECT_EQ(f.editor.tools.current_tool, kToolPen);
  RunUndoCommand(f.editor, f.ref);
  EXPECT_EQ(f.CountBlack(), 0) << "the closed line is one step";
}

TEST(StraightLine, PointsBeyond99AreDroppedAndAFullLineStaysOpen) {
  EditorFixture f(256, 64);
  f.editor.tools.current_tool = kToolLine;
  for (int32_t i = 0; i < 105; ++i) {
    // Points alternate between y = 10 and y = 40, 2 pixels apart across. The 99th has i = 98, so
    // it lies at (198, 10); the six after it are dropped.
    Point p = EditorFixture::C(2 + 2 * i, i % 2 ? 40 : 10);
    f.Press(p);
    f.Release(p);
  }
  EXPECT_EQ(f.editor.tools.line_point_count, 99);
  OnDoubleClick(f.editor, f.ref, EditorFixture::C(250, 60), {});
  // The zigzag was drawn up to its 99th point (198, 10), whose own pixel ends it ...
  EXPECT_TRUE(f.Black(194, 10));
  EXPECT_TRUE(f.Black(2, 10));
  // ... with no closing segment back along y = 10 and no segment to the double-click point.
  EXPECT_FALSE(f.Black(101, 10));
  EXPECT_FALSE(f.Black(151, 10));
  EXPECT_FALSE(f.Black(224, 35));
}

// ---- shapes ------------------------------------------------------------------------------

TEST(Shapes, ShiftMakesASquareOnTheSignsOfTheOffsets) {
  // The shorter offset, with its sign, is used both ways: from (100, 100) to (150, 20) the offsets
  // are 50 and -80, so the corner is (150, 150), and -60 and -70 give (40, 40).
  struct Case {
    Point to, expected;
  } cases[] = {{{150, 20}, {150, 150}}, {{20, 150}, {150, 150}}, {{40, 30}, {40, 40}},
               {{130, 120}, {120, 120}}, {{100, 100}, {100, 100}}};
  for (const Case& c : cases)
    EXPECT_EQ(SquareCorner(Point{100, 100}, c.to), c.expected) << c.to.x << "," << c.to.y;
}

TEST(Shapes, RectangleGoesToTheBoardOnlyOnRelease) {
  EditorFixture f(64, 64);
  f.editor.tools.current_tool = kToolRectangle;
  f.Press(EditorFixture::C(10, 10));
  f.Move(EditorFixture::C(30, 20));
  f.Move(EditorFixture::C(40, 30));
  EXPECT_EQ(f.CountBlack(), 0);
  // The overlay shows the rubber band to the pointer.
  Surface canvas;
  CreateSurface(canvas, nullptr, 64 + 32, 64 + 32);
  for (auto& px : canvas.pixels) px = PixelWord(RGB(255, 255, 255));
  DrawEditorOverlay(canvas, f.editor, 64, 64);
  EXPECT_EQ(GetPixel(canvas, EditorFixture::C(20, 10).x, EditorFixture::C(20, 10).y), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas, EditorFixture::C(39, 20).x, EditorFixture::C(39, 20).y), RGB(0, 0, 0));
  // The band for a pointer at (30, 20) had its lower right pixel at (29, 19), one short of the
  // pointer both ways.
  EXPECT_EQ(GetPixel(canvas, EditorFixture::C(29, 19).x, EditorFixture::C(29, 19).y),
            RGB(255, 255, 255))
      << "the earlier band is gone";
  f.Release(EditorFixture::C(40, 30));
  // Right and bottom edges lie outside the box: the outline runs 10..39 x 10..29.
  EXPECT_TRUE(f.Black(10, 10));
  EXPECT_TRUE(f.Black(39, 29));
  EXPECT_FALSE(f.Black(40, 30));
  EXPECT_FALSE(f.Black(20, 20)) << "outline only";
  // The outline is 30 wide and 20 high: two rows of 30, and two sides of 18 once the corner pixels
  // they share with the rows are left out, 96 in all.
  EXPECT_EQ(f.CountBlack(), 2 * 30 + 2 * 18);
}

TEST(Shapes, ShiftSquareEndsOnTheBoard) {
  EditorFixture f(200, 200);
  f.editor.tools.current_tool = kToolRectangle;
  KeyFlags shift{true, false};
  f.Press(EditorFixture::C(100, 100), shift);
  f.Move(EditorFixture::C(150, 20), shift);
  // The offsets 50 and -80 give the corner (150, 150), so the last drawn pixel is (149, 149). Row
  // 20 would hold the top edge if the pointer's own position were used.
  f.Release(EditorFixture::C(150, 20), shift);
  EXPECT_TRUE(f.Black(149, 149));
  EXPECT_TRUE(f.Black(100, 149));
  EXPECT_FALSE(f.Black(120, 20));
}

TEST(Shapes, RoundedCornersAndEllipsesAreOutlinesOnly) {
  for (int32_t tool : {kToolRoundRect, kToolEllipse}) {
    EditorFixture f(100, 100);
    f.editor.tools.current_tool = tool;
    f.Drag(EditorFixture::C(10, 10), EditorFixture::C(90, 70));
    EXPECT_FALSE(f.Black(10, 10)) << "corner is rounded, tool " << tool;
    EXPECT_FALSE(f.Black(50, 40)) << "not filled, tool " << tool;
    EXPECT_TRUE(f.Black(50, 10)) << "top edge, tool " << tool << "\n" << f.Picture();
    EXPECT_TRUE(f.Black(10, 40)) << "left edge, tool " << tool;
    EXPECT_TRUE(f.Black(89, 40)) << "right edge, tool " << tool;
    EXPECT_TRUE(f.Black(50, 69)) << "bottom edge, tool " << tool;
  }
  // The rounded rectangle's straight edges run up to 16 pixels from the corner.
  EditorFixture f(100, 100);
  f.editor.tools.current_tool = kToolRoundRect;
  f.Drag(EditorFixture::C(10, 10), EditorFixture::C(90, 70));
  EXPECT_TRUE(f.Black(26, 10));
  EXPECT_TRUE(f.Black(10, 26));
  EXPECT_FALSE(f.Black(12, 12));
}

// ---- screws ------------------------------------------------------------------------------

TEST(Screws, HoverBandLiesJustBelowTheBoard) {
  EditorFixture f(512, 512);
  f.screws = {100, 400};
  // The screw at board x 100 sits at 116 in pointer coordinates. It is found from 111 to 121, 5
  // pixels to both sides, and from y 529 to 540, below the board's end at 528. -1 means no screw.
  struct Case {
    Point p;
    int32_t expected;
  } cases[] = {{{116, 528}, -1}, {{116, 529}, 0}, {{116, 540}, 0}, {{116, 541}, -1},
               {{111, 535}, 0},  {{110, 535}, -1}, {{121, 535}, 0}, {{122, 535}, -1},
               {{416, 535}, 1},  {{250, 535}, -1}};
  f.editor.tools.current_tool = kToolScrews;
  for (const Case& c : cases) {
    f.Move(c.p);
    EXPECT_EQ(f.editor.tools.screw_under_pointer, c.expected) << c.p.x << "," << c.p.y;
    EXPECT_EQ(SetToolCursor(f.editor, 2, false), c.expected == -1 ? kCursorNone : kCursorScrew);
  }
}

TEST(Screws, DragMovesTheScrew) {
  EditorFixture f(512, 512);
  FakeHost host;
  RunToolCommand(f.editor, f.ref, host, kCmdScrews);
  EXPECT_EQ(host.messages, std::vector<int>{msg::kScrewDragHint});
  // Before the screw pointer was ever shown a press is not recorded.
  f.Press(Point{116, 535});
  EXPECT_EQ(f.editor.tools.last_point.x, -1);
  f.Release(Point{116, 535});
  // The move first picks screw 1, at 400 + 16 = 416. Letting go at 316 then stores 316 - 16 = 300.
  f.Move(Point{416, 535});
  f.Press(Point{416, 535});
  f.Move(Point{316, 535});
  f.Release(Point{316, 535});
  EXPECT_EQ(f.screws[1], 300);
  EXPECT_EQ(f.screws[0], 100);
  // Cleared by the release although the pointer rests on the screw's new place; the next move has
  // to find it again.
  EXPECT_EQ(f.editor.tools.screw_under_pointer, -1);
}

// However far beside the board the pointer is let go, the screw stays within the wood, so
// the true-size template never marks a hole outside the board.
TEST(Screws, ADropBesideTheBoardStopsAtItsEdge) {
  // The pointer's x less the margin of 16 is held between 0 and the board's width, both included:
  // 17 gives 1, 529 gives 513 and stops at 512, and 600 on a 300-pixel board stops at 300.
  // INT32_MIN has no room for subtracting 16 in 32 bits, so the far values test the arithmetic
  // too.
  struct Case {
    int32_t width;
    int32_t x;
    int32_t expected;
  } cases[] = {{512, 2, 0},          {512, 15, 0},          {512, 16, 0},
               {512, 17, 1},         {512, 528, 512},       {512, 529, 512},
               {512, 600, 512},      {300, 600, 300},       {512, 100000, 512},
               {512, INT32_MAX, 512}, {512, -100000, 0},     {512, INT32_MIN, 0}};
  for (const Case& c : cases) {
    EditorFixture f(c.width, 512);
    f.screws = {100, 200};
    FakeHost host;
    RunToolCommand(f.editor, f.ref, host, kCmdScrews);
    f.Move(Point{216, 535});
    f.Press(Point{216, 535});
    f.Move(Point{c.x, 535});
    f.Release(Point{c.x, 535});
    EXPECT_EQ(f.screws[1], c.expected) << c.width << " " << c.x;
    EXPECT_EQ(f.screws[0], 100);
  }
}

TEST(Screws, CommandKeepsAPendingLinePending) {
  EditorFixture f(64, 64);
  FakeHost host;
  f.editor.tools.current_tool = kToolLine;
  f.Press(EditorFixture::C(5, 5));
  f.Release(EditorFixture::C(5, 5));
  RunToolCommand(f.editor, f.ref, host, kCmdScrews);
  // Unlike the pen command, which closes a pending line, this one leaves the first point in place
  // while the tool changes.
  EXPECT_EQ(f.editor.tools.line_point_count, 1);
  EXPECT_EQ(f.editor.tools.current_tool, kToolScrews);
}

// ---- cursors and commands ----------------------------------------------------------------

TEST(Cursors, EachToolAndSelectionStateHasItsPointer) {
  struct Case {
    // Selection states 3 and 5 share one diagonal arrow and 4 and 6 the other, while 2 shows the
    // move pointer. The pencil appears in mode 2 but not in mode 1; rotating counts in mode 1 and
    // has no effect in mode 2.
    int32_t mode, tool, selection;
    bool rotating;
    int32_t expected;
  } cases[] = {
      {2, kToolPen, 0, false, kCursorPencil},       {2, kToolEraser, 0, false, kCursorEraser},
      {2, kToolAreaSelect, 2, false, kCursorMove},  {2, kToolText, 3, false, kCursorSizeNwse},
      {2, kToolText, 5, false, kCursorSizeNwse},    {2, kToolAreaSelect, 4, false, kCursorSizeNesw},
      {2, kToolAreaSelect, 6, false, kCursorSizeNesw}, {2, kToolAreaSelect, 1, false, kCursorNone},
      {2, kToolRectangle, 0, false, kCursorNone},   {1, kToolPen, 0, false, kCursorNone},
      {1, kToolNone, 0, true, kCursorRotate},       {2, kToolNone, 0, true, kCursorNone},
  };
  for (const Case& c : cases) {
    EditorState e;
    e.tools.current_tool = c.tool;
    e.selection.state = c.selection;
    EXPECT_EQ(SetToolCursor(e, c.mode, c.rotating), c.expected)
        << "mode " << c.mode << " tool " << c.tool << " state " << c.selection;
  }
}

TEST(ToolCommands, ButtonsShowTheToolAndDeleteNeedsTwoDesigns) {
  EditorFixture f;
  FakeHost host;
  const int32_t commands[] = {kCmdPen,     kCmdEraser,  kCmdLine,       kCmdRectangle,
                              kCmdRoundRect, kCmdEllipse, kCmdAreaSelect, kCmdScrews};
  for (int32_t c : commands) {
    ASSERT_TRUE(RunToolCommand(f.editor, f.ref, host, c));
    // Every pairing is checked, so each command must both light its own button and release the one
    // lit before it.
    for (int32_t other : commands) EXPECT_EQ(ToolButtonChecked(f.editor, other), other == c);
  }
  // The last argument is the count of designs: with one the command is off, with two it is on,
  // unless the flag before it is false.
  EXPECT_FALSE(EditCommandEnabled(f.editor, kCmdDeleteDesign, true, 1));
  EXPECT_TRUE(EditCommandEnabled(f.editor, kCmdDeleteDesign, true, 2));
  EXPECT_FALSE(EditCommandEnabled(f.editor, kCmdDeleteDesign, false, 2));
}

}  // namespace
