#pragma once
// The two part pictures of the work report: the design boards' silhouettes in their colour
// or wood grain, or the square pillar from the front and from above.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <vector>

#include "editor/outline.h"
#include "print/page_device.h"
#include "print/print_context.h"

// A COLORREF (0x00BBGGRR) as a colour.
QColor FromColorRef(uint32_t colorref);

// The pillar's outline in a w × h rectangle at (X, Y) that stands for a board_size square:
// side 0 the front view (a rectangle), side 1 the top view (a square, or an octagon for a
// cut corner, with four corner discs for a curved one).
struct PillarShape {
  std::vector<QPoint> polygon;
  std::vector<BoxCorners> discs;
};
PillarShape PillarPictureShape(const StandParams& p, int side, int X, int Y, int w, int h);

// 4-connected fill of the area of `seed`'s colour that holds `seed`, with `color`.
void FloodFillSurface(QImage& image, QPoint seed, QRgb color);

// The pictures as drawn into (x, y, w, h); each is followed by its frame.
void DrawPillarPicture(PageDevice& dc, const PrintSources& s, int side, int x, int y, int w, int h);
// The board's picture, from its texture picture; a texture that cannot be read draws nothing.
void DrawBoardPicture(PageDevice& dc, const PrintSources& s, int board, int x, int y, int w, int h);
