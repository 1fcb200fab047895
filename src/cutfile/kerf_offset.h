// Offsetting closed polygons by a distance, for kerf compensation.
#pragma once

#include <vector>

#include "cutfile/cut_path.h"

namespace pelfin::cutfile {

// Offsets the region the polygons enclose by delta_mm, with round joins.
//
// Coordinates are millimetres, x to the right and y down (as in SVG). Each polygon is a
// closed ring: its last point joins its first (a repeated first point at the end is
// accepted and ignored).
//
// The polygons passed in one call form one region by the even-odd rule: a ring inside
// another ring is a hole in it. The rings' direction does not matter on input. delta_mm > 0
// grows the region (outer rings move outwards, holes shrink), delta_mm < 0 shrinks it
// (outer rings move inwards, holes grow). So for kerf compensation pass a board's outer
// edge with its cut-outs and +kerf/2 (the material grows into the kerf), or cut-outs alone,
// each being then a region of its own, with -kerf/2. Rings passed in one call that come
// within 2*|delta_mm| of each other merge; pass parts that must stay apart in calls of
// their own.
//
// The result follows one orientation convention: an outer ring runs counter-clockwise as
// seen on the page (y down; its shoelace sum x[i]*y[i+1] - x[i+1]*y[i] is negative), a
// hole clockwise. Every ring is closed implicitly (no repeated first point) and has at least
// three points. A ring or hole that vanishes (shrunk past its own width) returns nothing;
// one that pinches apart returns each piece. The arcs of the round joins keep within
// 0.002 mm of the true circle.
std::vector<std::vector<CutPoint>> OffsetPolygons(const std::vector<std::vector<CutPoint>>& polygons,
                                                  double delta_mm);

// Twice the signed area of a ring by the shoelace formula in these coordinates (positive
// for a ring that runs clockwise on the page, y down).
double ShoelaceSum(const std::vector<CutPoint>& ring);

}  // namespace pelfin::cutfile
