/*
 * Turns presses, moves and releases on the canvas into board pixels, screw positions and selection
 * changes, according to the current tool. ToolState carries a gesture from call to call: OnPress
 * stores last_point, OnMove advances it and OnRelease resets it, an x of -1 meaning that no
 * gesture is running; a polyline keeps it across releases until it is finished. Lines and shapes
 * exist only as stored points until their last step, which takes an undo snapshot and then draws.
 * FinishPending and CancelPending settle what is still open, the first by committing it, the
 * second by dropping it.
 */
#include "editor/tools.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/stand_record.h"
#include "numeric/saturate.h"

#include "raster/lines.h"
#include "raster/shapes.h"
#include "editor/selection.h"
#include "editor/undo.h"

namespace {

Point ToBoard(Point p) { return Point{p.x - kCanvasMargin, p.y - kCanvasMargin}; }

bool IsShapeTool(int32_t tool) {
  return tool == kToolRectangle || tool == kToolRoundRect || tool == kToolEllipse;
}

// Any state but none counts, including kSelectionOutside, where a selection exists but the pointer
// is off it.
bool HasSelection(const EditorState& e) { return e.selection.state != kSelectionNone; }

// The area-select tool draws its rubber band like the rectangle tool while nothing is selected.
bool IsShapeDrag(const EditorState& e) {
  int32_t t = e.tools.current_tool;
  return IsShapeTool(t) || (t == kToolAreaSelect && !HasSelection(e));
}

}  // namespace

void FinishPending(EditorState& editor, BoardRef& board, bool force) {
  switch (editor.tools.current_tool) {
    case kToolLine:
      // close_on_change never adds the point passed in, so last_point is only a filler here; with
      // no points stored the call just resets the gesture.
      PolylineStep(editor, board, editor.tools.last_point, PolylineKind::close_on_change, false);
      break;
    case kToolText:
      if (HasSelection(editor)) CommitFloating(editor, board);
      break;
    case kToolAreaSelect:
      if (HasSelection(editor) && (force || editor.selection.state == kSelectionOutside))
        CommitFloating(editor, board);
      break;
    default:
      break;
  }
}

void CancelPending(EditorState& editor) {
  ToolState& t = editor.tools;
  Selection& sel = editor.selection;
  if (t.current_tool == kToolLine) {
    // Dropping the stored points is enough, since a polyline reaches the board only in its
    // finishing step.
    t.line_point_count = 0;
    t.last_point.x = -1;
  } else if ((t.current_tool == kToolText || t.current_tool == kToolAreaSelect) &&
             HasSelection(editor)) {
    // The floating picture or text, or the rectangle, goes without touching the board.
    if (IsFloating(sel)) t.current_tool = kToolNone;
    ClearOutlines(sel.floating.list);
    ReleaseSurface(sel.picture);
    sel.state = kSelectionNone;
    t.last_point.x = -1;
  } else if (IsShapeDrag(editor)) {
    t.last_point.x = -1;  // the rubber band goes, nothing is drawn
  }
}

void OnPress(EditorState& editor, BoardRef& board, Point p, KeyFlags flags) {
  ToolState& t = editor.tools;
  switch (t.current_tool) {
    case kToolPen:
    case kToolEraser:
      // One snapshot at the press covers the whole stroke; the moves take none, so a single undo
      // takes back everything up to the release.
      TakeUndoSnapshot(editor.undo, board);
      break;
    case kToolLine:
      PolylineStep(editor, board, p, PolylineKind::press, flags.shift);
      break;
    case kToolScrews:
      // Leaving last_point.x at -1 keeps OnMove hover testing instead of treating the next moves
      // as a drag.
      if (!t.screw_cursor_shown) return;
      break;
    default:
      if (IsShapeDrag(editor)) ShapeStep(editor, board, p, ShapeKind::press, flags.shift);
      break;
  }
  // Must be set before PenStroke, which draws from last_point: equal points are what make a click
  // a dot rather than a line from the previous value.
  t.last_point = p;
  // A click without movement leaves one pixel.
  if (t.current_tool == kToolPen || t.current_tool == kToolEraser)
    PenStroke(editor, board, p, t.current_tool == kToolEraser);
}

void OnMove(EditorState& editor, BoardRef& board, Point p, KeyFlags flags) {
  ToolState& t = editor.tools;
  // Hit tests run only between gestures. During a drag they are skipped, so the corner or screw
  // picked up at the press stays the one being dragged even if the pointer runs ahead of it.
  if (t.last_point.x == -1) {
    if ((t.current_tool == kToolText || t.current_tool == kToolAreaSelect) && HasSelection(editor))
      HitTestSelection(editor.selection, p);
    else if (t.current_tool == kToolScrews)
      ScrewHoverTest(editor, board, p);
    return;
  }
  switch (t.current_tool) {
    case kToolPen:
      PenStroke(editor, board, p, false);
      break;
    case kToolEraser:
      PenStroke(editor, board, p, true);
      break;
    case kToolLine:
      PolylineStep(editor, board, p, PolylineKind::move, flags.shift);
      break;
    case kToolText:
      MoveSelectionBy(editor.selection, Point{p.x - t.last_point.x, p.y - t.last_point.y});
      break;
    default:
      if (IsShapeDrag(editor))
        ShapeStep(editor, board, p, ShapeKind::move, flags.shift);
      else if (t.current_tool == kToolAreaSelect) {
        MoveSelectionBy(editor.selection, Point{p.x - t.last_point.x, p.y - t.last_point.y});
        t.drag_copies = flags.ctrl;
      }
      break;
  }
  // Moves hand over only the offset since the previous one, so last_point has to advance here or
  // the selection would be shifted by the same distance again.
  t.last_point = p;
}

void OnRelease(EditorState& editor, BoardRef& board, Point p, KeyFlags flags) {
  ToolState& t = editor.tools;
  Selection& sel = editor.selection;
  // CancelPending sets last_point.x to -1 in mid-drag, so the release that follows finds no
  // gesture and draws no shape.
  const bool dragging = t.last_point.x != -1;
  switch (t.current_tool) {
    case kToolRectangle:
    case kToolRoundRect:
    case kToolEllipse:
      if (dragging) ShapeStep(editor, board, p, ShapeKind::release, flags.shift);
      break;
    case kToolText:
      if (sel.state == kSelectionOutside) CommitFloating(editor, board);
      break;
    case kToolAreaSelect:
      if (sel.state == kSelectionOutside) {
        CommitFloating(editor, board);
      } else if (sel.state == kSelectionNone) {
        if (dragging) SetSelectionRectangle(editor, p);
      } else if (!IsFloating(sel) && dragging) {
        // Dropping a rectangle selection moves its pixels, or copies them with Ctrl.
        CopyRectangle(editor, board, nullptr, !flags.ctrl, true, false);
      }
      break;
    case kToolScrews:
      // A screw goes through the wood: it is dropped within the board's width, however far
      // beside the board the pointer was let go.
      if (t.screw_under_pointer != -1 && board.screw_x) {
        TakeUndoSnapshot(editor.undo, board);
        // SaturatedSub keeps extreme pointer coordinates from overflowing, and the inner max keeps
        // the upper bound from falling below 0, which std::clamp does not allow. On a board 500
        // wide, p.x = 600 gives 584 and is stored as 500.
        board.screw_x[t.screw_under_pointer] =
            std::clamp(SaturatedSub(p.x, kCanvasMargin), 0, std::max(0, board.width));
      }
      break;
    default:
      break;
  }
  // A polyline goes on between clicks: its rubber band follows moves with the button up, so its
  // last_point must survive the release.
  if (t.current_tool != kToolLine) t.last_point.x = -1;
  t.screw_under_pointer = -1;
}

void OnRightPress(EditorState& editor, BoardRef& board, Point p, KeyFlags flags) {
  if (editor.tools.current_tool == kToolLine) {
    PolylineStep(editor, board, p, PolylineKind::finish_open, flags.shift);
    return;
  }
  FinishPending(editor, board, false);
}

void OnDoubleClick(EditorState& editor, BoardRef& board, Point p, KeyFlags flags) {
  if (editor.tools.current_tool == kToolLine)
    PolylineStep(editor, board, p, PolylineKind::finish_closed, flags.shift);
  else
    FinishPending(editor, board, false);
}

void PenStroke(EditorState& editor, BoardRef& board, Point p, bool eraser) {
  if (!board.board) return;
  Surface& s = *board.board;
  const COLORREF colour = eraser ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const Point last = editor.tools.last_point;
  // A stored width of 0 or less still draws one pixel wide.
  const int32_t width = std::max(1, eraser ? editor.tools.eraser_width : editor.tools.pen_width);
  // A click leaves one pixel with the eraser and the 1-pixel pen; a wider pen leaves its dot.
  if (p == last && (eraser || width == 1))
    SetPixel(s, p.x - kCanvasMargin, p.y - kCanvasMargin, colour);
  else
    DrawLine(s, SolidPen(width, colour), ToBoard(last), ToBoard(p));
}

// An offset less than half the other one is dropped; otherwise the longer is cut to the shorter.
// From (0, 0), the point (10, 30) becomes (0, 30) because 20 < 30, while (20, 30) becomes (20,
// 20).
Point SnapLinePoint(Point last, Point p) {
  const int32_t dx = p.x - last.x, dy = p.y - last.y;
  auto sign = [](int32_t v) { return v > 0 ? 1 : -1; };
  if (2 * std::abs(dx) < std::abs(dy)) {
    p.x = last.x;
  } else if (2 * std::abs(dy) < std::abs(dx)) {
    p.y = last.y;
  } else if (std::abs(dx) < std::abs(dy)) {
    p.y = last.y + sign(dy) * std::abs(dx);
  } else {
    p.x = last.x + sign(dx) * std::abs(dy);
  }
  return p;
}

// Presses collect corner points, moves only shift the rubber end, and the three finishing kinds
// draw the stored points in one go and reset. With A and B stored and the pointer at C,
// finish_open draws A-B-C, finish_closed A-B-C-A and close_on_change A-B-A.
void PolylineStep(EditorState& editor, BoardRef& board, Point p, PolylineKind kind, bool shift) {
  ToolState& t = editor.tools;
  if (shift && t.line_point_count > 0)
    p = SnapLinePoint(t.line_points[t.line_point_count - 1], p);

  // Once kMaxLinePoints are stored, further points are ignored, which keeps the index inside
  // line_points.
  auto append = [&](Point q) {
    if (t.line_point_count < kMaxLinePoints) t.line_points[t.line_point_count++] = q;
  };
  switch (kind) {
    case PolylineKind::press:
      if (t.line_point_count == 0) {
        append(p);
        t.last_point = p;
      } else {
        append(p);
      }
      t.rubber_end = p;
      return;
    case PolylineKind::move:
      if (t.line_point_count > 0) t.rubber_end = p;
      return;
    case PolylineKind::finish_open:
    case PolylineKind::finish_closed:
    case PolylineKind::close_on_change:
      break;
  }
  if (t.line_point_count > 0) {
    // Taken before drawing, so that the step holds the board without the line; with no points
    // stored no step is made.
    TakeUndoSnapshot(editor.undo, board);
    if (kind != PolylineKind::close_on_change) append(p);
    if (kind != PolylineKind::finish_open) append(t.line_points[0]);
    if (board.board) {
      std::vector<Point> pts;
      for (int32_t i = 0; i < t.line_point_count; ++i) pts.push_back(ToBoard(t.line_points[i]));
      Polyline(*board.board, kBlackPen, pts);
    }
  }
  t.line_point_count = 0;
  t.last_point.x = -1;
}

// Copies the shorter offset onto the other axis, so the square fits inside the dragged extent:
// from (0, 0), the point (30, 50) becomes (30, 30).
Point SquareCorner(Point a, Point p) {
  const int32_t dx = p.x - a.x, dy = p.y - a.y;
  if (std::abs(dx) < std::abs(dy))
    p.y = a.y + dx;
  else
    p.x = a.x + dy;
  return p;
}

// The press fixes the anchor that the other kinds rely on. The release works out its corner from
// its own point instead of reusing rubber_end, so Shift counts as it is held at that moment.
void ShapeStep(EditorState& editor, BoardRef& board, Point p, ShapeKind kind, bool shift) {
  ToolState& t = editor.tools;
  if (kind == ShapeKind::press) {
    t.anchor_point = p;
    t.rubber_end = p;
    return;
  }
  if (shift) p = SquareCorner(t.anchor_point, p);
  if (kind == ShapeKind::move) {
    t.rubber_end = p;
    return;
  }
  TakeUndoSnapshot(editor.undo, board);
  if (board.board) DrawShape(*board.board, t.current_tool, ToBoard(t.anchor_point), ToBoard(p));
}

void DrawShape(Surface& surface, int32_t tool, Point c1, Point c2) {
  switch (tool) {
    case kToolRectangle:
    case kToolAreaSelect:
      Rectangle(surface, kBlackPen, kNullBrush, c1.x, c1.y, c2.x, c2.y);
      break;
    case kToolRoundRect:
      RoundRect(surface, kBlackPen, kNullBrush, c1.x, c1.y, c2.x, c2.y, 32, 32);
      break;
    case kToolEllipse:
      // Equal start and end points make the arc run all the way round, which gives the whole
      // ellipse.
      Arc(surface, kBlackPen, c1.x, c1.y, c2.x, c2.y, 0, 0, 0, 0);
      break;
    default:
      break;
  }
}

// The grip area lies just below the board and its limits are exclusive: with a height of 100 and a
// screw at 40, by runs from 101 to 112 and bx from 35 to 45. Where the two areas overlap, screw 0
// wins.
int32_t ScrewHoverTest(EditorState& editor, const BoardRef& board, Point p) {
  ToolState& t = editor.tools;
  const int32_t bx = SaturatedSub(p.x, kCanvasMargin), by = SaturatedSub(p.y, kCanvasMargin);
  t.screw_under_pointer = -1;
  if (board.screw_x && board.height < by && by < board.height + 13) {
    for (int32_t i = 0; i < 2; ++i) {
      if (board.screw_x[i] - 6 < bx && bx < board.screw_x[i] + 6) {
        t.screw_under_pointer = i;
        t.screw_cursor_shown = true;
        break;
      }
    }
  }
  return t.screw_under_pointer;
}

// Reads the selection state and screw_under_pointer as the last hit test left them, so it belongs
// after OnMove. It is not a pure query: over a screw it also sets screw_cursor_shown, which
// OnPress requires before a screw can be dragged.
int32_t SetToolCursor(EditorState& editor, int32_t work_mode, bool rotating) {
  if (work_mode == 1) return rotating ? kCursorRotate : kCursorNone;
  if (work_mode != 2) return kCursorNone;
  const int32_t tool = editor.tools.current_tool;
  switch (tool) {
    case kToolPen:
      return kCursorPencil;
    case kToolEraser:
      return kCursorEraser;
    case kToolText:
    case kToolAreaSelect:
      switch (editor.selection.state) {
        case kSelectionMove:
          return kCursorMove;
        case kSelectionTopLeft:
        case kSelectionBottomRight:
          return kCursorSizeNwse;
        case kSelectionTopRight:
        case kSelectionBottomLeft:
          return kCursorSizeNesw;
        default:
          return kCursorNone;
      }
    case kToolScrews:
      if (editor.tools.screw_under_pointer != -1) {
        editor.tools.screw_cursor_shown = true;
        return kCursorScrew;
      }
      return kCursorNone;
    default:
      return kCursorNone;
  }
}
