#pragma once
// Rectangles, rounded rectangles, ellipses and arcs with the classic drawing calls' pixel
// rules. A bounding box (left, top, right, bottom) may be given in any corner order; it is
// put in order first, and its right column and bottom row are left out: the pen's outline
// runs along columns left and right - 1 and rows top and bottom - 1. The brush fills the
// inside first; with the null pen the filled figure is one pixel smaller to the right and
// bottom, as the outline it would have had is missing. Everything is drawn in the
// surface's drawing mode and clip. Curved figures whose box is more than 65536 pixels wide
// or high draw nothing.

#include <cstdint>

#include "raster/geometry.h"
#include "raster/pens.h"
#include "raster/surface.h"

void Rectangle(Surface& surface, const Pen& pen, const Brush& brush, std::int32_t left,
               std::int32_t top, std::int32_t right, std::int32_t bottom);

// A rectangle whose corners are quarters of an ellipse `corner_width` x `corner_height`.
void RoundRect(Surface& surface, const Pen& pen, const Brush& brush, std::int32_t left,
               std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::int32_t corner_width, std::int32_t corner_height);

void Ellipse(Surface& surface, const Pen& pen, const Brush& brush, std::int32_t left,
             std::int32_t top, std::int32_t right, std::int32_t bottom);

// The part of the ellipse's outline that runs counterclockwise (as seen on screen) from the
// ray through the start point to the ray through the end point, both rays starting at the
// box's centre. Equal rays (for example start = end = (0, 0)) draw the whole ellipse.
void Arc(Surface& surface, const Pen& pen, std::int32_t left, std::int32_t top,
         std::int32_t right, std::int32_t bottom, std::int32_t x_start, std::int32_t y_start,
         std::int32_t x_end, std::int32_t y_end);

// Fills [left, right) x [top, bottom) with the brush (in copy mode, whatever the drawing mode).
void FillRect(Surface& surface, const Rect& rect, const Brush& brush);
