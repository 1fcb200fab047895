#pragma once
// The canvas picture of a board, kept apart from the editor state's header.

#include "editor/board_pictures.h"

void DrawBoardCanvas(Surface& canvas, const BoardState& boards, const StandParams& params, int board,
                     int screen_width, int screen_height);
