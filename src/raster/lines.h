#pragma once
// Pen lines. A 1-pixel line covers its first pixel and leaves out its last, so consecutive
// segments of a polyline meet without a doubled pixel; a wide pen's line is a band of the
// pen's width with round ends. Lines are drawn in the surface's drawing mode and clip.

#include <span>
#include <vector>

#include "raster/geometry.h"
#include "raster/pens.h"
#include "raster/surface.h"

// The line from `from` to `to` (the end pixel left out for 1-pixel pens).
void DrawLine(Surface& surface, const Pen& pen, Point from, Point to);

// Lines through the points in order, each segment drawn as DrawLine; a wide pen's segments
// are joined round and each pixel is changed once.
void Polyline(Surface& surface, const Pen& pen, std::span<const Point> points);

// The pixels of the 1-pixel line from `from` to `to`, end pixel left out (for callers that
// need a line's pixels without drawing it).
std::vector<Point> LinePixels(Point from, Point to);
