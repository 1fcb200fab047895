// Long cubics along an outline: each cubic reaches as far along the outline as it can while
// keeping within the tolerance, and cubics meet smoothly except at corners.
#pragma once

#include <vector>

#include "cutfile/cut_path.h"

namespace pelfin::cutfile {

struct LongCubicLimits {
    double tolerance = 0;  // how far the path may stray from the outline
    double reverse = 0;    // how far the outline may lie from the path
    double step = 0;       // the outline's pixel step, for the tangent estimates
};

// A closed path through points on the outline: `points` run along a closed outline (every
// edge of the polygon they make lies on it, the last joined to the first; no point repeats
// the one before it, as a repeat would make an edge of no direction); `midpoint` tells
// which of them lie inside an edge of the outline rather than at its corners (joints there are
// preferred: they meet more smoothly). Cubics start and end at these points.
// - Every point of a cubic lies within limits.tolerance of the outline between its ends, and
//   every point of that outline within limits.reverse of it; a cubic never runs back along
//   its chord (no loops or cusps).
// - The path turns sharply only at the outline's corners: where the outline turns more than
//   60 degrees over three pixel steps either side. Elsewhere two cubics meet at most 60
//   degrees apart, and smoothly where the limits leave room. Where no cubic keeps within the
//   limits the path follows the outline's edge as a line; `sharpest_turn` then tells how
//   sharply it turns there.
struct LongCubics {
    CutPath path;
    double sharpest_turn = 0;  // radians: the largest turn at a joint away from corners
};

LongCubics FitLongCubics(const std::vector<CutPoint>& points, const std::vector<bool>& midpoint,
                         const LongCubicLimits& limits);

}  // namespace pelfin::cutfile
