// Smooth cut paths from pixel outlines: staircases become straight lines and cubic Béziers.
#pragma once

#include <vector>

#include "cutfile/cut_path.h"

namespace pelfin::cutfile {

// Fits each outline (a closed polygon in millimetres, y down; a repeated first point at the
// end is accepted) with a closed path of lines and cubic Béziers and returns one path per
// outline, in the same order and running the same way round.
//
// - Every point of a fitted path lies within tolerance_mm of its outline. Every point of the
//   outline lies within tolerance_mm of the path too, except below half the outlines' pixel
//   step p (their shortest edge): there a path within the tolerance both ways can only round
//   the steps off, so the outline's pixel corners may lie up to p / 2 further from the path,
//   and long cubics follow the staircases instead (the fewer segments win).
// - True corners stay sharp: where two long straight runs of the outline meet at an angle
//   the path has a corner, elsewhere it turns smoothly; where the tolerance leaves too little
//   room for two long cubics to share a direction, they meet at a slight angle.
// - tolerance_mm <= 0 (or not finite, or below 2 % of the pixel step, where there is nothing
//   to smooth) returns each outline exactly, as lines, with collinear points merged.
// - Fitted paths neither cross themselves nor each other nor come closer to each other (or
//   to another stretch of themselves) than a quarter of the pixel step, or the tolerance if
//   that is less: an outline whose fit would is fitted again without long cubics, then with
//   half, then a quarter of the tolerance, and in the end exactly. Exact paths are the
//   input's own and are let be where they touch.
// - An outline of fewer than two distinct points gives a path with no segments.
// The result depends only on the input.
//
// How far the fit can smooth depends on the tolerance against the pixel step p. Within the
// tolerance both ways a straight staircase becomes one line only when the tolerance exceeds
// about 0.35 p (45 degrees) to 0.5 p (shallow slopes); below that the long cubics cross the
// steps within the tolerance of them, one S-bend per step where the runs are long. The sharp
// tip of a corner lying between pixels may be rounded where the pixels' own tip is blunt (a
// corner at 45 degrees to the pixel grid).
std::vector<CutPath> FitOutlines(const std::vector<std::vector<CutPoint>>& outlines, double tolerance_mm);

}  // namespace pelfin::cutfile
