// Rectangle and outline selections: making, hit testing, dragging, committing, the clipboard
// picture, and how commits and Escape meet the history.

#include "raster/blit.h"
#include "editor/selection.h"

#include <gtest/gtest.h>

#include "editor/clipboard_picture.h"
#include "editor/editor_commands.h"
#include "editor/text_tool.h"
#include "editor/undo.h"
#include "editor_fixture.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"

namespace {

// Exercises area selections through simulated pointer input and editor commands. A rectangle
// selection is dragged out on the board and then copied, cut or moved, while an outline selection
// is set up by hand as a floating picture and then resized, moved or committed. Pointer moves do
// the hit testing, so tests move to a point before pressing there, and the resulting state decides
// what the press does. Pointer positions are canvas coordinates, 16 more than board coordinates,
// and EditorFixture::C converts from the board. Checks cover the frame, the board's pixels, the
// clipboard bytes and which undo steps remain.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // The top byte is widened to unsigned before the shift, because from 0x80 up it would not fit a
  // signed int once moved by 24 bits.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// A floating outline selection: a square outline traced from a 40 x 40 picture, shown at
// canvas (50, 50) at its own size.
void FloatSquare(EditorFixture& f) {
  Selection& s = f.editor.selection;
  Outline o;
  // Closed by repeating the first point, hence a count of five for four corners.
  o.points = {{5, 5}, {34, 5}, {34, 34}, {5, 34}, {5, 5}};
  o.point_count = 5;
  o.is_outer = 1;
  s.floating.list.outlines[0] = o;
  s.floating.list.count = 1;
  s.image_width = 40;
  s.image_height = 40;
  // The frame holds the last column and row, so 39 matches the 40-pixel picture and the outline is
  // shown unscaled.
  s.right = 39;
  s.bottom = 39;
  s.origin = Point{50, 50};
  // With the pointer state "outside" and the area tool chosen, the next pointer move is enough to
  // hit test the frame.
  s.state = kSelectionOutside;
  f.editor.tools.current_tool = kToolAreaSelect;
}

TEST(RectangleSelection, RubberBandFromEitherDirection) {
  // The band is 50 x 30 in all three drags. The width is rounded up to a multiple of 4, giving 52
  // and a last column of 51, while the height stays 30. The origin is the top-left corner wherever
  // the drag began.
  struct Case {
    Point from, to;
  } cases[] = {{{100, 100}, {150, 130}}, {{150, 130}, {100, 100}}, {{150, 100}, {100, 130}}};
  for (const Case& c : cases) {
    EditorFixture f(200, 200);
    f.editor.tools.current_tool = kToolAreaSelect;
    f.Drag(c.from, c.to);
    const Selection& s = f.editor.selection;
    EXPECT_EQ(s.state, kSelectionOutside);
    EXPECT_EQ(s.image_width, 52);
    EXPECT_EQ(s.image_height, 30);
    EXPECT_EQ(s.right, 51);
    EXPECT_EQ(s.bottom, 29);
    EXPECT_EQ(s.origin, (Point{100, 100}));
    EXPECT_EQ(f.editor.tools.anchor_point, (Point{100, 100}));
    EXPECT_EQ(f.CountBlack(), 0) << "the band never reaches the board";
  }
}

TEST(RectangleSelection, AClickWithoutDragSelectsNothing) {
  EditorFixture f(64, 64);
  f.editor.tools.current_tool = kToolAreaSelect;
  f.Drag(Point{30, 30}, Point{30, 30});
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
}

TEST(RectangleSelection, CopyPutsA24BitPictureOnTheClipboard) {
  EditorFixture f(200, 200);
  FakeHost host;
  SetPixel(f.board, 84, 84, RGB(0, 0, 0));         // top-left pixel of the selection
  // Canvas 100 is board 84, so this is column 50 of row 29, the last row of the selection.
  SetPixel(f.board, 84 + 50, 84 + 29, RGB(10, 20, 30));  // bottom row, column 50
  f.editor.tools.current_tool = kToolAreaSelect;
  f.Drag(Point{100, 100}, Point{150, 130});
  ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdCopy, true, 1));
  RunCopyCommand(f.editor, f.ref, host, false);
  const std::vector<uint8_t>& b = host.clipboard;
  // A 40-byte header plus 30 rows of 52 * 3 = 156 bytes. 156 is a multiple of 4, so the rows need
  // no filler.
  ASSERT_EQ(b.size(), 4720u);
  EXPECT_EQ(Le32(b, 0), 40u);
  EXPECT_EQ(Le32(b, 4), 52u);
  EXPECT_EQ(Le32(b, 8), 30u);
  EXPECT_EQ(b[14], 24);
  // Rows are bottom-up: the selection's top row is the last one.
  const size_t top = 40 + 29 * 52 * 3;
  EXPECT_EQ(b[top], 0);
  EXPECT_EQ(b[top + 3], 255);
  const size_t bottom50 = 40 + 50 * 3;
  // Pixels are stored blue, green, red, so RGB(10, 20, 30) reads back in reverse.
  EXPECT_EQ(b[bottom50], 30);   // blue
  EXPECT_EQ(b[bottom50 + 1], 20);
  EXPECT_EQ(b[bottom50 + 2], 10);
  // Paste later compares this size with the clipboard picture to recognise the editor's own copy.
  EXPECT_EQ(f.editor.selection.last_copy_size, (Size{52, 30}));
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
  EXPECT_TRUE(f.Black(84, 84)) << "copy leaves the board alone";
  EXPECT_TRUE(host.messages.empty());
}

TEST(RectangleSelection, CutClearsTheAreaAndAClosedClipboardIsReported) {
  EditorFixture f(64, 64, RGB(0, 0, 0));
  FakeHost host;
  // The clipboard refuses to open, yet the cut still clears the area. Undo is then the way to get
  // the pixels back.
  host.clipboard_works = false;
  f.editor.tools.current_tool = kToolAreaSelect;
  // The end point is not included: columns 8 to 15 and rows 8 to 11 are cleared, and column 16 and
  // row 12 stay black. The width of 8 needs no rounding.
  f.Drag(EditorFixture::C(8, 8), EditorFixture::C(16, 12));
  RunCopyCommand(f.editor, f.ref, host, true);
  EXPECT_EQ(host.messages, std::vector<int>{msg::kCannotOpenClipboard});
  EXPECT_TRUE(f.White(8, 8));
  EXPECT_TRUE(f.White(15, 11));
  EXPECT_TRUE(f.Black(16, 8));
  EXPECT_TRUE(f.Black(8, 12));
  EXPECT_TRUE(CanUndo(f.editor.undo, 0)) << "the cut can be undone";
  RunUndoCommand(f.editor, f.ref);
  EXPECT_TRUE(f.Black(8, 8));
}

TEST(RectangleSelection, DraggingMovesThePixelsAndCtrlCopiesThem) {
  for (bool ctrl : {false, true}) {
    EditorFixture f(64, 64);
    for (int32_t y = 10; y < 14; ++y)
      for (int32_t x = 10; x < 14; ++x) SetPixel(f.board, x, y, RGB(0, 0, 0));
    f.editor.tools.current_tool = kToolAreaSelect;
    // Covers exactly the 4 x 4 block drawn above, 16 pixels, with a width that needs no rounding.
    f.Drag(EditorFixture::C(10, 10), EditorFixture::C(14, 14));
    // Over the selection, then a drag 10 pixels right.
    f.Move(EditorFixture::C(12, 12));
    // The press only starts a drag if the move before it found the pointer over the selection.
    ASSERT_EQ(f.editor.selection.state, kSelectionMove);
    KeyFlags k{false, ctrl};
    f.Press(EditorFixture::C(12, 12), k);
    f.Move(EditorFixture::C(17, 12), k);
    f.Move(EditorFixture::C(22, 12), k);
    EXPECT_TRUE(f.Black(10, 10)) << "nothing moves before the drop";
    f.Release(EditorFixture::C(22, 12), k);
    EXPECT_TRUE(f.Black(20, 10));
    EXPECT_TRUE(f.Black(23, 13));
    EXPECT_EQ(f.Black(10, 10), ctrl);
    EXPECT_EQ(f.Black(13, 13), ctrl);
    // The drop lies 10 pixels to the right and can't overlap a block 4 wide, so a copy leaves 2 *
    // 16 black pixels and a move 16.
    EXPECT_EQ(f.CountBlack(), ctrl ? 32 : 16);
    EXPECT_EQ(f.editor.selection.state, kSelectionNone);
    EXPECT_EQ(f.editor.tools.current_tool, kToolNone);
    EXPECT_EQ(f.editor.selection.last_copy_size, (Size{4, 4}));
  }
}

TEST(RectangleSelection, PartsOutsideTheBoardMoveAndCopyAsWhite) {
  // A band started in the gray margin: the part beyond the board holds no wood to cut away.
  for (bool ctrl : {false, true}) {
    EditorFixture f(64, 64);
    FakeHost host;
    f.editor.tools.current_tool = kToolAreaSelect;
    f.Drag(Point{4, 4}, EditorFixture::C(8, 8));  // board (-12, -12) to (8, 8)
    f.Move(Point{10, 10});
    ASSERT_EQ(f.editor.selection.state, kSelectionMove);
    KeyFlags k{false, ctrl};
    f.Press(Point{10, 10}, k);
    f.Move(Point{40, 40}, k);
    f.Release(Point{40, 40}, k);
    EXPECT_EQ(f.CountBlack(), 0) << f.Picture();
  }
  EditorFixture f(64, 64);
  FakeHost host;
  f.editor.tools.current_tool = kToolAreaSelect;
  // Board 56 to 74 is 18 pixels each way, the width rounded up to 20. Only 8 of them lie on the
  // board.
  f.Drag(EditorFixture::C(56, 56), Point{90, 90});  // to board (74, 74)
  RunCopyCommand(f.editor, f.ref, host, false);
  ASSERT_EQ(host.clipboard.size(), 40u + 18 * 60);  // 20 x 18, rows of 60 bytes
  // All bytes must be 0xFF: pixels read from beyond the board count as white wood, not as zeros,
  // which would be black.
  for (size_t i = 40; i < host.clipboard.size(); ++i) ASSERT_EQ(host.clipboard[i], 0xFF) << i;
}

TEST(RectangleSelection, CornerZonesMoveInsteadOfResizing) {
  EditorFixture f(200, 200);
  f.editor.tools.current_tool = kToolAreaSelect;
  f.Drag(Point{100, 100}, Point{150, 130});
  for (Point p : {Point{102, 102}, Point{149, 102}, Point{149, 127}, Point{102, 127}})
    EXPECT_EQ(HitTestSelection(f.editor.selection, p), kSelectionMove);
}

TEST(OutlineSelection, HitTestFindsHandlesInsideAndOutside) {
  EditorFixture f(200, 200);
  FloatSquare(f);  // frame 50..89
  // States: 1 outside, 2 move, then the corner handles 3 top left, 4 top right, 5 bottom right and
  // 6 bottom left. A handle is 3 pixels wide and starts one pixel inside the frame, so 51 to 53 on
  // the left and 86 to 88 on the right. The frame's own border, 50 and 89, counts as outside.
  struct Case {
    Point p;
    int32_t expected;
  } cases[] = {{{51, 51}, 3}, {{53, 53}, 3}, {{54, 54}, 2}, {{88, 51}, 4}, {{86, 53}, 4},
               {{88, 88}, 5}, {{51, 88}, 6}, {{70, 70}, 2}, {{50, 70}, 1}, {{89, 70}, 1},
               {{70, 49}, 1}, {{120, 120}, 1}};
  for (const Case& c : cases) {
    f.Move(c.p);
    EXPECT_EQ(f.editor.selection.state, c.expected) << c.p.x << "," << c.p.y;
  }
}

// Larger handles (as the zoomed-out view asks) are grabbed and drawn over their whole side;
// a small frame keeps its handles apart.
TEST(OutlineSelection, LargerHandlesAreGrabbedAndDrawnOverTheirSide) {
  EditorFixture f(200, 200);
  FloatSquare(f);  // frame 50..89
  f.editor.selection.handle_side = SelectionHandleSide(1);
  ASSERT_EQ(HandleSide(f.editor.selection), 7);
  // With a side of 7 the left handles cover 51 to 57 and the right ones 82 to 88, so 58 and 81 are
  // the first points that move the frame instead.
  struct Case {
    Point p;
    int32_t expected;
  } cases[] = {{{57, 57}, 3}, {{58, 58}, 2}, {{82, 51}, 4}, {{81, 51}, 2}, {{82, 82}, 5}, {{51, 57}, 3}};
  for (const Case& c : cases) {
    f.Move(c.p);
    EXPECT_EQ(f.editor.selection.state, c.expected) << c.p.x << "," << c.p.y;
  }
  Surface canvas;
  CreateSurface(canvas, nullptr, 200, 200);
  // The canvas is cleared to white so that a black pixel can only come from the drawing below.
  PatBlt(canvas, kWhiteBrush, 0, 0, 200, 200, WHITENESS);
  DrawFloatingOnCanvas(canvas, f.editor.selection, 200, 200);
  EXPECT_EQ(GetPixel(canvas, 57, 57), RGB(0, 0, 0)) << "the top-left handle's far corner";
  EXPECT_EQ(GetPixel(canvas, 58, 58), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(canvas, 82, 82), RGB(0, 0, 0));

  // The side shrinks as the argument grows, 7 for 1 and 4 for 2, but never below 3 in these cases.
  EXPECT_EQ(SelectionHandleSide(2), 4);
  EXPECT_EQ(SelectionHandleSide(4), 3);
  EXPECT_EQ(SelectionHandleSide(8), 3);
  Selection small;
  // A frame of 10 pixels has 8 inside its border, so two handles side by side get 4 each and the
  // requested 7 is cut down.
  small.right = small.bottom = 9;
  small.handle_side = 7;
  EXPECT_EQ(HandleSide(small), 4);
}

TEST(OutlineSelection, HandlesResizeTheFrameAndTheOutlines) {
  // Dragging a corner by 20 changes the 40-pixel frame to 60 or 20, and the outline scales with
  // it: 34 * 60 / 40 = 51 gives canvas 101, and 34 * 20 / 40 = 17 gives 87. The opposite corner
  // stays put, so the top-left drag moves the origin to 70 and still ends at 70 + 19 = 89. The
  // last case only shifts the outline.
  struct Case {
    Point grab;
    Point origin;
    int32_t right, bottom;
    Point far_corner;  // where the outline's (34, 34) corner is shown
  } cases[] = {
      {{88, 88}, {50, 50}, 59, 59, {50 + 34 * 60 / 40, 50 + 34 * 60 / 40}},  // bottom-right +20
      {{51, 51}, {70, 70}, 19, 19, {70 + 34 * 20 / 40, 70 + 34 * 20 / 40}},  // top-left +20
      {{70, 70}, {70, 70}, 39, 39, {104, 104}},                              // move
  };
  for (const Case& c : cases) {
    EditorFixture f(200, 200);
    FloatSquare(f);
    f.Move(c.grab);
    f.Press(c.grab);
    // The drag comes in two moves, so a frame that added each offset to the already changed one
    // would end up at the wrong size.
    f.Move(Point{c.grab.x + 10, c.grab.y + 10});
    f.Move(Point{c.grab.x + 20, c.grab.y + 20});
    f.Release(Point{c.grab.x + 20, c.grab.y + 20});
    const Selection& s = f.editor.selection;
    EXPECT_EQ(s.origin, c.origin);
    EXPECT_EQ(s.right, c.right);
    EXPECT_EQ(s.bottom, c.bottom);
    std::vector<Point> shown = ShownOutline(s, s.floating.list.outlines[0], s.origin, 200, 200);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2], c.far_corner);
    EXPECT_EQ(f.CountBlack(), 0) << "still floating";
    EXPECT_NE(s.state, kSelectionNone);
  }
}

TEST(OutlineSelection, EnterClickAndRightClickCommitAlikeAsOneStep) {
  enum How { enter, click, right_click };
  for (How how : {enter, click, right_click}) {
    EditorFixture f(200, 200);
    FloatSquare(f);
    // Over the frame a press would start a drag; from outside it commits.
    f.Move(Point{150, 150});  // outside
    switch (how) {
      case enter:
        FinishPending(f.editor, f.ref, true);
        break;
      case click:
        f.Press(Point{150, 150});
        f.Release(Point{150, 150});
        break;
      case right_click:
        OnRightPress(f.editor, f.ref, Point{150, 150}, {});
        break;
    }
    // The square's corners (5, 5) and (34, 34) of the picture land at canvas 55 and 84,
    // board 39 and 68.
    EXPECT_TRUE(f.Black(39, 39)) << how;
    EXPECT_TRUE(f.Black(68, 50)) << how;
    EXPECT_EQ(f.editor.selection.state, kSelectionNone) << how;
    EXPECT_EQ(f.editor.tools.current_tool, kToolNone) << how;
    EXPECT_EQ(f.editor.selection.floating.list.count, 0) << how;
    ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdUndo, true, 1)) << how;
    // One undo has to clear the board completely, which shows that the commit was a single step.
    RunUndoCommand(f.editor, f.ref);
    EXPECT_EQ(f.CountBlack(), 0) << how;
    EXPECT_TRUE(EditCommandEnabled(f.editor, kCmdRedo, true, 1)) << how;
  }
}

TEST(OutlineSelection, EnterCommitsEvenWhileThePointerIsOverIt) {
  EditorFixture f(200, 200);
  FloatSquare(f);
  f.Move(Point{70, 70});
  // The last argument decides what happens under the pointer: false leaves a picture being hovered
  // floating, true commits it regardless.
  FinishPending(f.editor, f.ref, false);
  EXPECT_EQ(f.editor.selection.state, kSelectionMove) << "another command leaves it";
  FinishPending(f.editor, f.ref, true);
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
  EXPECT_GT(f.CountBlack(), 0);
}

TEST(OutlineSelection, AnotherToolOrTheTextToolCommitsItEvenUnderThePointer) {
  // The pointer rests over the floating picture on its way to the tool bar; the new tool
  // would otherwise hide the picture and leave paste disabled.
  enum How { tool, text };
  for (How how : {tool, text}) {
    EditorFixture f(200, 200);
    FakeHost host;
    FloatSquare(f);
    f.Move(Point{70, 70});
    ASSERT_EQ(f.editor.selection.state, kSelectionMove);
    if (how == tool) {
      RunToolCommand(f.editor, f.ref, host, kCmdPen);
      EXPECT_EQ(f.editor.tools.current_tool, kToolPen);
    } else {
      // The commit comes before the text dialog, so cancelling the dialog doesn't bring the
      // floating picture back.
      host.text_input = [](std::string&, bool&, TextLogFont&) { return false; };  // cancelled
      EXPECT_FALSE(RunTextCommand(f.editor, f.ref, host, Point{16, 16}));
    }
    EXPECT_TRUE(f.Black(39, 39)) << how;
    EXPECT_TRUE(f.Black(68, 50)) << how;
    EXPECT_EQ(f.editor.selection.state, kSelectionNone) << how;
    EXPECT_EQ(f.editor.selection.floating.list.count, 0) << how;
    EXPECT_TRUE(EditCommandEnabled(f.editor, kCmdPaste, true, 1)) << how;
    EXPECT_TRUE(CanUndo(f.editor.undo, 0)) << how << ": the commit is a step";
  }
}

// A rectangle selection has no outlines to commit, so changing tools just ends it, and paste
// becomes available again.
TEST(RectangleSelection, AnotherToolEndsItUnderThePointerWithoutDrawing) {
  EditorFixture f(64, 64);
  FakeHost host;
  f.editor.tools.current_tool = kToolAreaSelect;
  f.Drag(EditorFixture::C(8, 8), EditorFixture::C(30, 30));
  f.Move(EditorFixture::C(20, 20));
  ASSERT_EQ(f.editor.selection.state, kSelectionMove);
  RunToolCommand(f.editor, f.ref, host, kCmdEllipse);
  EXPECT_EQ(f.editor.selection.state, kSelectionNone);
  EXPECT_EQ(f.CountBlack(), 0);
  EXPECT_TRUE(EditCommandEnabled(f.editor, kCmdPaste, true, 1));
}

TEST(OutlineSelection, UndoAfterACommitByClickRemovesThePaste) {
  EditorFixture f(200, 200);
  // Set directly on the board, so it makes no undo step. It must survive the undo below, which has
  // to restore the board as it was before the commit and not a blank one.
  SetPixel(f.board, 0, 0, RGB(0, 0, 0));
  FloatSquare(f);
  f.Move(Point{150, 150});
  f.Press(Point{150, 150});
  f.Release(Point{150, 150});
  ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdUndo, true, 1));
  RunUndoCommand(f.editor, f.ref);
  EXPECT_EQ(f.CountBlack(), 1);
  EXPECT_FALSE(EditCommandEnabled(f.editor, kCmdUndo, true, 1));
}

TEST(Undo, ToolChangesAndRightClicksKeepIt) {
  // Each command starts from a fresh board with one pen dot, which is the only step in the
  // history. After the tool change and two right clicks a single undo must still remove that dot,
  // so neither may clear the history or add a step of its own.
  for (int32_t command : {kCmdPen, kCmdEraser, kCmdLine, kCmdRectangle, kCmdRoundRect,
                          kCmdEllipse, kCmdAreaSelect, kCmdScrews}) {
    EditorFixture f(32, 32);
    FakeHost host;
    f.editor.tools.current_tool = kToolPen;
    f.Press(EditorFixture::C(3, 3));
    f.Release(EditorFixture::C(3, 3));
    RunToolCommand(f.editor, f.ref, host, command);
    OnRightPress(f.editor, f.ref, EditorFixture::C(9, 9), {});
    OnRightPress(f.editor, f.ref, EditorFixture::C(9, 9), {});
    ASSERT_TRUE(EditCommandEnabled(f.editor, kCmdUndo, true, 1)) << command;
    RunUndoCommand(f.editor, f.ref);
    EXPECT_EQ(f.CountBlack(), 0) << command;
  }
}

}  // namespace
