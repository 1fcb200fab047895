#pragma once
// The canvas picture of a board, kept apart from the editor state's header.

#include "editor/board_pictures.h"

void DrawBoardCanvas(Surface& canvas, const BoardState& boards, const StandParams& params, int board,
                     int screen_width, int screen_height);

class QPainter;
// Thin lines between the board's pixels, the painter in canvas coordinates and zoomed: one
// screen pixel wide at the left and top edge of every board pixel's square, and a closing
// line at the right and bottom, over the part the painter's clip shows.
void DrawPixelGrid(QPainter& p, int board_width, int board_height);
