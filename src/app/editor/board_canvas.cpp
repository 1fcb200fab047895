#include "app/editor/board_canvas.h"

#include "editor/canvas.h"

void DrawBoardCanvas(Surface& canvas, const BoardState& boards, const StandParams& params, int board,
                     int screen_width, int screen_height) {
  RedrawCanvas(canvas, boards, params, board, screen_width, screen_height);
}
