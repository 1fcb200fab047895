#include "editor/editor_overlay.h"

#include <vector>

#include "raster/lines.h"
#include "editor/selection.h"
#include "editor/tools.h"

void DrawEditorOverlay(Surface& canvas, const EditorState& editor, int32_t board_width,
                       int32_t board_height) {
  const ToolState& t = editor.tools;
  const int32_t tool = t.current_tool;
  const bool selected = editor.selection.state != kSelectionNone;
  Rop2 old = SetROP2(canvas, R2_NOT);
  if (tool == kToolLine && t.line_point_count > 0) {
    std::vector<Point> pts(t.line_points.begin(), t.line_points.begin() + t.line_point_count);
    if (t.last_point.x != -1) pts.push_back(t.rubber_end);
    Polyline(canvas, kBlackPen, pts);
  } else if (t.last_point.x != -1 &&
             (tool == kToolRectangle || tool == kToolRoundRect || tool == kToolEllipse ||
              (tool == kToolAreaSelect && !selected))) {
    DrawShape(canvas, tool, t.anchor_point, t.rubber_end);
  }
  SetROP2(canvas, old);
  if ((tool == kToolText || tool == kToolAreaSelect) && selected)
    DrawFloatingOnCanvas(canvas, editor.selection, board_width, board_height);
}
