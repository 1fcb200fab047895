#pragma once
// The painting tools and the pointer dispatch of design edit mode. Points are canvas
// coordinates (board pixel (x, y) is canvas point (x + 16, y + 16)). The board receives only
// final figures; rubber bands and the floating selection are drawn over the canvas by
// DrawEditorOverlay.

#include <cstdint>

#include "editor/editor_state.h"

class Host;

// The step every tool and editing command runs first: finishes a line in progress (closed),
// commits a floating text, commits a floating selection when forced (Escape) or while the
// pointer is outside it (Enter forces). Each commit is one step of the board's history.
void FinishPending(EditorState& editor, BoardRef& board, bool force);
// Escape: drops what is pending without touching the board: a line or figure being drawn,
// a floating picture or text, a rectangle selection.
void CancelPending(EditorState& editor);

void OnPress(EditorState& editor, BoardRef& board, Point p, KeyFlags flags);
void OnMove(EditorState& editor, BoardRef& board, Point p, KeyFlags flags);
void OnRelease(EditorState& editor, BoardRef& board, Point p, KeyFlags flags);
void OnRightPress(EditorState& editor, BoardRef& board, Point p, KeyFlags flags);
void OnDoubleClick(EditorState& editor, BoardRef& board, Point p, KeyFlags flags);

// Pen (eraser false: black, the tools' pen width, 1 pixel at first) or eraser (white, the
// eraser width, 10 pixels at first) from LastPoint to p. When p is LastPoint: a single
// pixel, or with a pen wider than 1 its round dot.
void PenStroke(EditorState& editor, BoardRef& board, Point p, bool eraser);

enum class PolylineKind { press, move, finish_open, finish_closed, close_on_change };
void PolylineStep(EditorState& editor, BoardRef& board, Point p, PolylineKind kind, bool shift);
// The point of a straight line with Shift: vertical, horizontal or at 45 degrees from `last`.
Point SnapLinePoint(Point last, Point p);

enum class ShapeKind { press, move, release };
void ShapeStep(EditorState& editor, BoardRef& board, Point p, ShapeKind kind, bool shift);
// The corner of a shape with Shift: a square from `anchor` (the offsets keep their signs).
Point SquareCorner(Point anchor, Point p);
// The figure of `tool` between two corners (board coordinates) into a surface: rectangle
// (tools 4 and 8), rounded rectangle with 32 x 32 corners (5) or ellipse (6), outline only.
void DrawShape(Surface& surface, int32_t tool, Point corner1, Point corner2);

// The screw hover test: which screw (0, 1) lies under p, or -1.
int32_t ScrewHoverTest(EditorState& editor, const BoardRef& board, Point p);

// Cursor resource ids.
enum CursorId : int32_t {
  kCursorNone = 0,
  kCursorRotate = 132,
  kCursorPencil = 133,
  kCursorEraser = 134,
  kCursorMove = 135,
  kCursorSizeNwse = 136,
  kCursorSizeNesw = 137,
  kCursorScrew = 144,
};
// The pointer shape the view should show; kCursorNone keeps the default arrow.
// work_mode: 1 3D preview, 2 design edit; rotating: a turning drag of the 3D view.
int32_t SetToolCursor(EditorState& editor, int32_t work_mode, bool rotating);
