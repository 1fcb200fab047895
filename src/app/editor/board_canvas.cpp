/*
 * Paints a board's canvas through RedrawCanvas and, separately, lays a pixel grid over it with a
 * painter that is already zoomed.
 */
#include "app/editor/board_canvas.h"

#include <QPainter>
#include <algorithm>

#include "editor/canvas.h"

void DrawBoardCanvas(Surface& canvas, const BoardState& boards, const StandParams& params, int board,
                     int screen_width, int screen_height) {
  RedrawCanvas(canvas, boards, params, board, screen_width, screen_height);
}

void DrawPixelGrid(QPainter& p, int board_width, int board_height) {
  QRect shown(kCanvasMargin, kCanvasMargin, board_width, board_height);
  // The clip is rounded outwards and widened by one pixel so that lines on its border are not
  // lost; the intersection keeps the grid inside the board.
  if (p.hasClipping()) shown &= p.clipBoundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
  if (shown.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(128, 128, 128, 120), 0));  // cosmetic: one screen pixel at any zoom
  const int right = kCanvasMargin + board_width, bottom = kCanvasMargin + board_height;
  // QRect::right() is the last pixel, not the edge: a 100 wide board ends at margin + 99, so one
  // more step draws the closing line at margin + 100.
  for (int x = shown.left(); x <= std::min(shown.right() + 1, right); ++x)
    p.drawLine(QPointF(x, shown.top()), QPointF(x, shown.bottom() + 1));
  for (int y = shown.top(); y <= std::min(shown.bottom() + 1, bottom); ++y)
    p.drawLine(QPointF(shown.left(), y), QPointF(shown.right() + 1, y));
  p.restore();
}
