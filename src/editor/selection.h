#pragma once
// The floating selection: a rectangle over part of the board, the pixels of a pasted picture,
// or outlines (an imported picture, a typed text) in a frame with four corner handles. It
// floats over the canvas and reaches the board only when committed.

#include <cstdint>
#include <vector>

#include "editor/editor_state.h"

class Host;

// A pasted picture or outlines float (with handles), as opposed to a rectangle selection.
bool IsFloating(const Selection& selection);

// End of the area-select rubber band at p (anchor = its start): the anchor becomes the
// top-left corner, the width is rounded up to a multiple of 4. A band without width or
// height makes no selection.
void SetSelectionRectangle(EditorState& editor, Point p);
// Which part of the selection is under p (SelectionState 1-6); stored and returned.
int32_t HitTestSelection(Selection& selection, Point p);
// Moves or resizes the selection by the pointer's movement d, as SelectionState says.
void MoveSelectionBy(Selection& selection, Point d);

// The outline points as shown on the canvas: scaled from the traced picture to the frame
// and placed at `origin` (canvas coordinates; pass origin - (16, 16) for the board).
std::vector<Point> ShownOutline(const Selection& selection, const Outline& outline, Point origin,
                                int32_t board_width, int32_t board_height);
// The side of the corner handles in canvas pixels: the selection's handle_side, at least 3
// and held small enough that the handles of a small frame do not meet.
int32_t HandleSide(const Selection& selection);
// The handle side that shows at least 7 screen pixels at a zoom (7 at 1x, 4 at 2x, 3 above).
int32_t SelectionHandleSide(int32_t zoom);
// Draws the floating selection over the canvas: a pasted picture's pixels as they would be
// committed, outlines, frame and handles inverting.
void DrawFloatingOnCanvas(Surface& canvas, const Selection& selection, int32_t board_width,
                          int32_t board_height);

// Draws a pasted picture's pixels (scaled to the frame, white ones included) or the outlines
// (black, 1 pixel) into the board, ends the selection and the tool; a floating picture or text
// is one step of the board's history. The one place a floating selection reaches the board.
void CommitFloating(EditorState& editor, BoardRef& board);

// Ends whatever selection FinishPending left (the pointer was over it): a floating picture or
// text is drawn into the board, a rectangle selection simply ends. Used when the tool
// changes or the board or the mode is left, after which nothing would show the selection.
void CommitPendingSelection(EditorState& editor, BoardRef& board);

// Copies (cut: and clears), moves or duplicates (paste) the pixels of a rectangle selection,
// and/or puts them on the clipboard (as a packed 24-bit picture). Ends the selection and
// the tool. Shows msg::kCannotOpenClipboard when the clipboard cannot take the picture.
void CopyRectangle(EditorState& editor, BoardRef& board, Host* host, bool cut, bool paste,
                   bool to_clipboard);
