#pragma once
// Filled polygons. The brush covers every pixel whose centre lies inside the polygon (so the
// polygon's right and bottom edges are left out); in ALTERNATE mode a pixel is inside when a
// ray from it crosses the edges an odd number of times, in WINDING mode when they wind round
// it. The pen then draws the closed outline through the points, last point back to the first.

#include <span>

#include "raster/geometry.h"
#include "raster/pens.h"
#include "raster/surface.h"

enum PolyFillMode : int { ALTERNATE = 1, WINDING = 2 };

void Polygon(Surface& surface, const Pen& pen, const Brush& brush, std::span<const Point> points,
             PolyFillMode mode = ALTERNATE);
