#pragma once
// Flood fills on the pixels themselves. Both spread only between horizontally and vertically
// adjacent pixels (4-connected), so a line drawn with diagonal steps still closes an area,
// and both stay inside the surface's clip rectangle. They fill with the brush in copy mode.

#include <cstdint>

#include "raster/pens.h"
#include "raster/surface.h"

enum FloodFillType : int {
  FLOODFILLBORDER = 0,   // fill everything up to pixels of the given colour
  FLOODFILLSURFACE = 1,  // fill the connected pixels of the given colour
};

// Fills the area around (x, y) bounded by pixels of colour `border`. False (nothing changed)
// when the point lies outside the surface or its clip, is itself of the border colour, or
// the brush is the null brush.
bool FloodFill(Surface& surface, const Brush& brush, std::int32_t x, std::int32_t y,
               COLORREF border);

// FLOODFILLBORDER as FloodFill; FLOODFILLSURFACE fills the connected area of colour
// `colour` that contains (x, y), and is false when the point is not of that colour.
bool ExtFloodFill(Surface& surface, const Brush& brush, std::int32_t x, std::int32_t y,
                  COLORREF colour, FloodFillType type);
