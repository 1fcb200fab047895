// The editor's strokes and overlays on the canvas the view shows: the gray margin stays
// gray, the floating selection appears over the board and never in it.

#include <gtest/gtest.h>

#include "editor/board_pictures.h"
#include "editor/canvas.h"
#include "editor/editor_overlay.h"
#include "editor/tools.h"
#include "test_support/stand_fixture.h"

namespace {

struct CanvasFixture {
  BoardState boards;
  BoardOutlines outlines;
  StandParams params = ShippedStand(1);
  EditorState editor;
  BoardRef ref;
  Surface canvas;
  CanvasFixture() {
    InitBoardState(boards);
    NewBoards(boards, outlines);
    ref = BoardRef{&boards.board_pictures[0], boards.board_width, boards.board_height,
                   params.screw_x[0]};
    params.screw_x[0][0] = 100;
    params.screw_x[0][1] = 400;
  }
  void Redraw() {
    RedrawCanvas(canvas, boards, params, 0, 544, 544, [this](Surface& c) {
      DrawEditorOverlay(c, editor, boards.board_width, boards.board_height);
    });
  }
};

TEST(CanvasOverlay, AnEraserAlongTheEdgeNeverPaintsTheMargin) {
  CanvasFixture f;
  Surface& board = f.boards.board_pictures[0];
  for (auto& px : board.pixels) px = PixelWord(RGB(0, 0, 0));
  f.editor.tools.current_tool = kToolEraser;
  // Along the top and left edges of the board, partly over the margin.
  OnPress(f.editor, f.ref, Point{10, 18}, {});
  OnMove(f.editor, f.ref, Point{300, 18}, {});
  OnMove(f.editor, f.ref, Point{18, 300}, {});
  OnRelease(f.editor, f.ref, Point{18, 300}, {});
  f.Redraw();
  const COLORREF gray = RGB(128, 128, 128);
  for (int32_t x = 0; x < 544; ++x)
    for (int32_t y : {0, 10, 15}) ASSERT_EQ(GetPixel(f.canvas, x, y), gray) << x << "," << y;
  for (int32_t y = 0; y < 528; ++y) ASSERT_EQ(GetPixel(f.canvas, 15, y), gray) << y;
  EXPECT_EQ(GetPixel(f.canvas, 100, 16), RGB(255, 255, 255)) << "the board's edge is erased";
  EXPECT_EQ(GetPixel(f.canvas, 100, 40), RGB(0, 0, 0));
}

TEST(CanvasOverlay, AFloatingSelectionShowsOverTheBoardOnly) {
  CanvasFixture f;
  Selection& s = f.editor.selection;
  Outline o;
  o.points = {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}};
  o.point_count = 5;
  s.floating.list.outlines[0] = o;
  s.floating.list.count = 1;
  s.image_width = 40;
  s.image_height = 40;
  s.right = 79;  // shown twice as large
  s.bottom = 79;
  s.origin = Point{100, 100};
  s.state = kSelectionOutside;
  f.editor.tools.current_tool = kToolAreaSelect;
  f.Redraw();
  // Outline corner (30, 30) at twice the size: canvas (160, 160); the frame's corner handle.
  EXPECT_EQ(GetPixel(f.canvas, 120, 130), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(f.canvas, 160, 140), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(f.canvas, 102, 102), RGB(0, 0, 0)) << "a handle";
  EXPECT_EQ(GetPixel(f.canvas, 179, 150), RGB(0, 0, 0)) << "the frame's right edge";
  for (auto px : f.boards.board_pictures[0].pixels) ASSERT_EQ(PixelColour(px), RGB(255, 255, 255));
  // With another tool the selection is not shown.
  f.editor.tools.current_tool = kToolPen;
  f.Redraw();
  EXPECT_EQ(GetPixel(f.canvas, 120, 130), RGB(255, 255, 255));
}

}  // namespace
