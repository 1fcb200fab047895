/*
 * Turns a rubber band into a selection, lets the pointer move or resize it, and puts the result on
 * the board or the clipboard. Hit testing stores the part under the pointer in the selection's
 * state, and a later move reads that state to decide which edges shift. Pictures and outlines
 * float until a commit draws them into the board, while a plain rectangle holds no pixels and is
 * copied from the board itself. Positions are canvas coordinates, so the margin is subtracted
 * before the board is touched.
 */
#include "editor/selection.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "raster/blit.h"
#include "raster/lines.h"
#include "editor/clipboard_picture.h"
#include "editor/floating_picture.h"
#include "editor/undo.h"
#include "model/host.h"
#include "res/message_ids.h"

bool IsFloating(const Selection& sel) {
  return sel.floating.list.count > 0 || !IsEmptySurface(sel.picture);
}

void SetSelectionRectangle(EditorState& editor, Point p) {
  Selection& sel = editor.selection;
  Point& a = editor.tools.anchor_point;
  // Both sizes are taken before the anchor moves, since they are measured from the drag's start.
  // Dragging from x = 50 back to 43 gives 7, rounded up to 8, and the anchor then becomes 43; the
  // extra column falls on the right.
  int32_t w = (std::abs(p.x - a.x) + 3) / 4 * 4;
  int32_t h = std::abs(p.y - a.y);
  if (p.x < a.x) a.x = p.x;
  if (p.y < a.y) a.y = p.y;
  if (w == 0 || h == 0) {
    // A click without a drag selects nothing: an empty rectangle could only copy nothing.
    sel.state = kSelectionNone;
    return;
  }
  // Dropping outlines and picture is what makes this a plain rectangle: IsFloating is false from
  // here on.
  ClearOutlines(sel.floating.list);
  ReleaseSurface(sel.picture);
  sel.image_width = w;
  sel.image_height = h;
  // Right and bottom are offsets to the last pixel, so a width of 8 is stored as 7 and drawing
  // code adds 1 back.
  sel.right = w - 1;
  sel.bottom = h - 1;
  // Moving changes only the origin. The anchor stays at the source area, which CopyRectangle
  // relies on.
  sel.origin = a;
  sel.state = kSelectionOutside;
}

int32_t HandleSide(const Selection& sel) {
  // Never less than the standard 3, never so large that two handles meet.
  const int32_t room = (std::min(sel.right, sel.bottom) - 1) / 2;
  // The minimum is applied last and wins on tiny frames: a smaller side of 11 leaves room for 5,
  // but a side of 5 leaves 2 and still gets 3.
  return std::max(3, std::min(sel.handle_side, room));
}

int32_t SelectionHandleSide(int32_t zoom) {
  constexpr int32_t kMinScreenPixels = 7;
  zoom = std::max(1, zoom);
  // Division rounding up: zoom 2 gives (7 + 1) / 2 = 4, and zoom 4 gives 2, raised to 3.
  return std::max(3, (kMinScreenPixels + zoom - 1) / zoom);
}

// Corners are tested before the interior that contains them. The comparisons are strict, so a
// point on the frame line itself counts as outside. The result is never kSelectionNone, so call
// this only while there is a selection.
int32_t HitTestSelection(Selection& sel, Point p) {
  const int32_t x = sel.origin.x, y = sel.origin.y, r = sel.right, b = sel.bottom;
  const int32_t h = HandleSide(sel) + 1;
  int32_t state;
  if (x < p.x && p.x < x + h && y < p.y && p.y < y + h)
    state = kSelectionTopLeft;
  else if (x + r - h < p.x && p.x < x + r && y < p.y && p.y < y + h)
    state = kSelectionTopRight;
  else if (x + r - h < p.x && p.x < x + r && y + b - h < p.y && p.y < y + b)
    state = kSelectionBottomRight;
  else if (x < p.x && p.x < x + h && y + b - h < p.y && p.y < y + b)
    state = kSelectionBottomLeft;
  else if (x < p.x && p.x < x + r && y < p.y && p.y < y + b)
    state = kSelectionMove;
  else
    state = kSelectionOutside;
  // Rectangle selections are only moved.
  if (state >= kSelectionTopLeft && !IsFloating(sel)) state = kSelectionMove;
  sel.state = state;
  return state;
}

// A dragged corner leaves the opposite one in place: moving the top-left by (5, 3) adds that to
// the origin and takes it from right and bottom, so their sums stay the same.
void MoveSelectionBy(Selection& sel, Point d) {
  switch (sel.state) {
    case kSelectionMove:
      sel.origin.x += d.x;
      sel.origin.y += d.y;
      break;
    case kSelectionTopLeft:
      sel.origin.x += d.x;
      sel.origin.y += d.y;
      sel.right -= d.x;
      sel.bottom -= d.y;
      break;
    case kSelectionTopRight:
      sel.origin.y += d.y;
      sel.right += d.x;
      sel.bottom -= d.y;
      break;
    case kSelectionBottomRight:
      sel.right += d.x;
      sel.bottom += d.y;
      break;
    case kSelectionBottomLeft:
      sel.origin.x += d.x;
      sel.right -= d.x;
      sel.bottom += d.y;
      break;
    default:
      break;
  }
}

std::vector<Point> ShownOutline(const Selection& sel, const Outline& outline, Point origin,
                                int32_t board_width, int32_t board_height) {
  std::vector<Point> shown;
  if (sel.image_width <= 0 || sel.image_height <= 0 || board_width <= 0 || board_height <= 0)
    return shown;
  // The mapping's viewport extent: the frame's size in board units.
  const int64_t vx = int64_t{board_width} * (sel.right + 1) / sel.image_width;
  const int64_t vy = int64_t{board_height} * (sel.bottom + 1) / sel.image_height;
  shown.reserve(outline.points.size());
  // With a picture 200 wide, a board 400 wide and right = 99, vx is 400 * 100 / 200 = 200, so a
  // point at x = 50 lands at 50 * 200 / 400 = 25. Both divisions truncate, so canvas and board
  // agree only when given the same board size.
  for (const OutlinePoint& q : outline.points)
    shown.push_back(Point{origin.x + static_cast<int32_t>(q.x * vx / board_width),
                          origin.y + static_cast<int32_t>(q.y * vy / board_height)});
  return shown;
}

void DrawFloatingOnCanvas(Surface& canvas, const Selection& sel, int32_t board_width,
                          int32_t board_height) {
  if (sel.state == kSelectionNone) return;
  DrawScaledPicture(canvas, sel.picture, sel.origin, sel.right + 1, sel.bottom + 1);
  // Inverting keeps the lines visible on black and white alike. The picture is drawn before this
  // switch so that its own colours show.
  Rop2 old = SetROP2(canvas, R2_NOT);
  for (int32_t i = 0; i < sel.floating.list.count; ++i) {
    std::vector<Point> pts =
        ShownOutline(sel, sel.floating.list.outlines[i], sel.origin, board_width, board_height);
    Polyline(canvas, kBlackPen, pts);
  }
  const Point o = sel.origin;
  const int32_t r = sel.right, b = sel.bottom;
  std::array<Point, 5> frame{Point{o.x, o.y}, Point{o.x + r, o.y}, Point{o.x + r, o.y + b},
                             Point{o.x, o.y + b}, Point{o.x, o.y}};
  Polyline(canvas, kBlackPen, frame);
  // A plain rectangle gets no handles because HitTestSelection turns its corners into a move.
  if (IsFloating(sel)) {
    const int32_t h = HandleSide(sel) + 1;
    const Rect handles[4] = {{o.x + 1, o.y + 1, o.x + h, o.y + h},
                             {o.x + r - h, o.y + 1, o.x + r, o.y + h},
                             {o.x + r - h, o.y + b - h, o.x + r, o.y + b},
                             {o.x + 1, o.y + b - h, o.x + h, o.y + b}};
    for (const Rect& h : handles) {
      // Filled black, right and bottom edges outside: 3 x 3 pixels, each inverted once.
      PatBlt(canvas, kBlackBrush, h.left, h.top, h.right - h.left, h.bottom - h.top, DSTINVERT);
    }
  }
  SetROP2(canvas, old);
}

void CommitFloating(EditorState& editor, BoardRef& board) {
  Selection& sel = editor.selection;
  editor.tools.last_point.x = -1;
  sel.state = kSelectionNone;
  editor.tools.current_tool = kToolNone;
  // A rectangle selection simply ends; a floating picture or text becomes a step.
  if (IsFloating(sel)) TakeUndoSnapshot(editor.undo, board);
  // Without a board nothing is drawn, but the selection is still cleared below.
  if (board.board) {
    const Point origin{sel.origin.x - kCanvasMargin, sel.origin.y - kCanvasMargin};
    DrawScaledPicture(*board.board, sel.picture, origin, sel.right + 1, sel.bottom + 1);
    for (int32_t i = 0; i < sel.floating.list.count; ++i) {
      std::vector<Point> pts =
          ShownOutline(sel, sel.floating.list.outlines[i], origin, board.width, board.height);
      Polyline(*board.board, kBlackPen, pts);
    }
  }
  // Only after drawing, which reads both. A second commit then finds nothing floating and adds no
  // undo step.
  ClearOutlines(sel.floating.list);
  ReleaseSurface(sel.picture);
}

void CommitPendingSelection(EditorState& editor, BoardRef& board) {
  // Without this check, CommitFloating would reset the current tool even when nothing is selected.
  if (editor.selection.state == kSelectionNone) return;
  CommitFloating(editor, board);
}

// The pixels come from the anchor and go to the selection's origin. With a margin of 16, an anchor
// at x = 36 and an origin dragged to 56 copy from board column 20 to 40. Cut with paste moves the
// area, paste alone duplicates it.
void CopyRectangle(EditorState& editor, BoardRef& board, Host* host, bool cut, bool paste,
                   bool to_clipboard) {
  Selection& sel = editor.selection;
  const Point src{editor.tools.anchor_point.x - kCanvasMargin,
                  editor.tools.anchor_point.y - kCanvasMargin};
  Surface scratch;
  if (board.board && CreateSurface(scratch, nullptr, sel.image_width, sel.image_height)) {
    // Whatever of the area lies beyond the board (a band started in the margin, a width
    // rounded up past the edge) is white: no wood there to cut away.
    PatBlt(scratch, kWhiteBrush, 0, 0, scratch.width, scratch.height, WHITENESS);
    BitBlt(scratch, 0, 0, sel.image_width, sel.image_height, board.board, src.x, src.y, SRCCOPY);
    // A plain copy leaves the board alone and so takes no undo step.
    if (cut || paste) {
      TakeUndoSnapshot(editor.undo, board);
      // Clearing comes before pasting, so a move that overlaps its source does not wipe out pixels
      // just placed. The scratch copy already holds the originals.
      if (cut)
        PatBlt(*board.board, kWhiteBrush, src.x, src.y, sel.image_width, sel.image_height,
               WHITENESS);
      if (paste)
        BitBlt(*board.board, sel.origin.x - kCanvasMargin, sel.origin.y - kCanvasMargin,
               scratch.width, scratch.height, &scratch, 0, 0, SRCCOPY);
    }
    if (to_clipboard) {
      if (!host || !host->PutClipboardPicture(PackedPicture24(scratch))) {
        if (host) host->ShowMessage(msg::kCannotOpenClipboard, MessageButtons::ok);
      }
    }
    // Importing compares a picture's size with this one to recognise our own copy and skip the
    // conversion dialog.
    sel.last_copy_size = Size{sel.image_width, sel.image_height};
  }
  ReleaseSurface(scratch);
  sel.state = kSelectionNone;
  editor.tools.current_tool = kToolNone;
}
