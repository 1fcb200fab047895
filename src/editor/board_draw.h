#pragma once
// The figures the editing tools draw into a board or over the canvas: 1-pixel outlines,
// the eraser's wide pen, block copies. Every call honours the surface's clip and its drawing
// mode: with R2_NOT each pixel of the figure is inverted exactly once, so drawing a figure
// twice removes it.

#include <cstdint>
#include <span>

#include "raster/colour.h"
#include "raster/geometry.h"
#include "raster/surface.h"

struct DrawPen {
  COLORREF colour = RGB(0, 0, 0);
  int32_t width = 1;  // 1: a cosmetic pen; wider: a round pen of this diameter
};

// One pixel in the pen's colour (or inverted).
void DrawDot(Surface& surface, Point p, COLORREF colour);
// A line from `from` to `to`; the end pixel is left out for a 1-pixel pen, a wide pen
// covers both ends with its round tip.
void DrawLine(Surface& surface, Point from, Point to, const DrawPen& pen);
// Lines through the points; every pixel once (the vertices are not doubled).
void DrawPolyline(Surface& surface, std::span<const Point> points, const DrawPen& pen);
// Outline of the box between two corners given in any order; the right and bottom edges
// of the box are outside it.
void DrawRectangleOutline(Surface& surface, Point c1, Point c2, COLORREF colour);
// The same box with rounded corners, the corners being quarters of an ellipse of
// corner_w x corner_h.
void DrawRoundRectOutline(Surface& surface, Point c1, Point c2, int32_t corner_w,
                          int32_t corner_h, COLORREF colour);
// The ellipse inscribed in the box.
void DrawEllipseOutline(Surface& surface, Point c1, Point c2, COLORREF colour);
// Fills the rectangle (right and bottom outside) with a colour, inside the clip.
void FillRectColour(Surface& surface, const Rect& r, COLORREF colour);
// Copies src's `from` rectangle to dst at `at`; parts outside either surface are left out
// (source pixels outside src read as black).
void CopyPixels(Surface& dst, Point at, const Surface& src, const Rect& from);
