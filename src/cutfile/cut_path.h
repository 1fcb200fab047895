#pragma once
// The geometry a cut file is made of: closed paths of lines and cubic Béziers in millimetres.

#include <vector>

// How far a curve drawn as short lines (arcs, Béziers, round joins) may stray from the true
// curve, in millimetres: far below what a laser or router can cut.
inline constexpr double kCurveToleranceMm = 0.002;

// A point in millimetres, x to the right and y down (as in SVG).
struct CutPoint {
    double x = 0, y = 0;
};

// One segment from the previous point: a line to `to`, or a cubic Bézier c1, c2, to.
struct CutSegment {
    bool cubic = false;
    CutPoint c1, c2, to;
};

// A path from `start` that is always closed: after its last segment it returns to `start`
// (by a line when the last segment does not end there).
struct CutPath {
    CutPoint start;
    std::vector<CutSegment> segments;
};
