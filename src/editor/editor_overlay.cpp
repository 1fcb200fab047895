/*
 * Draws unfinished editing work onto the canvas picture: the rubber band of a drag, the pixels of
 * a rectangle being moved and the floating selection. The current tool, last_point and the
 * selection state decide which of them appear. The rubber band comes first, under R2_NOT, then the
 * moved pixels, then the selection on top. The editor state is read and never changed.
 */
#include "editor/editor_overlay.h"

#include <algorithm>
#include <vector>

#include "raster/lines.h"
#include "editor/selection.h"
#include "editor/tools.h"

namespace {

// A rectangle selection being dragged shows its pixels at the new place, and white where
// they were unless the drop copies: on the board's part of the canvas, what the drop will
// leave there (the area beyond the board counts as white, as the drop takes it).
void DrawDraggedPixels(Surface& canvas, const EditorState& editor, int32_t board_width,
                       int32_t board_height) {
  const Selection& sel = editor.selection;
  const Point from = editor.tools.anchor_point;
  // An unmoved selection would put its pixels back where they were, and an empty one has none.
  if (sel.origin == from || sel.image_width <= 0 || sel.image_height <= 0) return;
  // Both limits are exclusive canvas coordinates: with a margin of 16, a board 512 wide ends at
  // 528 unless the canvas is narrower.
  const int32_t right = std::min(canvas.width, kCanvasMargin + board_width);
  const int32_t bottom = std::min(canvas.height, kCanvasMargin + board_height);
  auto on_board = [&](int32_t x, int32_t y) {
    return x >= kCanvasMargin && y >= kCanvasMargin && x < right && y < bottom;
  };
  const uint32_t white = PixelWord(RGB(255, 255, 255));
  const int32_t w = sel.image_width, h = sel.image_height;
  // Starting white means that cells lying beyond the board are later drawn as white rather than
  // left out.
  std::vector<uint32_t> area(static_cast<size_t>(w) * static_cast<size_t>(h), white);
  // The whole area is lifted before any of it is put down, since the old and new rectangles may
  // overlap and a single pass could read pixels it had already overwritten.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (on_board(from.x + x, from.y + y)) {
        uint32_t& px = canvas.pixels[static_cast<size_t>(from.y + y) * canvas.width + from.x + x];
        area[static_cast<size_t>(y) * w + x] = px;
        if (!editor.tools.drag_copies) px = white;
      }
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (on_board(sel.origin.x + x, sel.origin.y + y))
        canvas.pixels[static_cast<size_t>(sel.origin.y + y) * canvas.width + sel.origin.x + x] =
            area[static_cast<size_t>(y) * w + x];
}

}  // namespace

void DrawEditorOverlay(Surface& canvas, const EditorState& editor, int32_t board_width,
                       int32_t board_height) {
  const ToolState& t = editor.tools;
  const int32_t tool = t.current_tool;
  const bool selected = editor.selection.state != kSelectionNone;
  Rop2 old = SetROP2(canvas, R2_NOT);
  if (tool == kToolLine && t.line_point_count > 0) {
    // Only the first line_point_count entries are in use; the moving end joins them while a drag
    // is in progress.
    std::vector<Point> pts(t.line_points.begin(), t.line_points.begin() + t.line_point_count);
    if (t.last_point.x != -1) pts.push_back(t.rubber_end);
    Polyline(canvas, kBlackPen, pts);
  } else if (t.last_point.x != -1 &&
             (tool == kToolRectangle || tool == kToolRoundRect || tool == kToolEllipse ||
              (tool == kToolAreaSelect && !selected))) {
    DrawShape(canvas, tool, t.anchor_point, t.rubber_end);
  }
  // Restored here so that R2_NOT does not carry over to the selection drawing below or to the
  // caller.
  SetROP2(canvas, old);
  // Applies to moving a rectangle selection, not to resizing or to a floating one.
  if (tool == kToolAreaSelect && selected && t.last_point.x != -1 &&
      !IsFloating(editor.selection) && editor.selection.state == kSelectionMove)
    DrawDraggedPixels(canvas, editor, board_width, board_height);
  if ((tool == kToolText || tool == kToolAreaSelect) && selected)
    DrawFloatingOnCanvas(canvas, editor.selection, board_width, board_height);
}
