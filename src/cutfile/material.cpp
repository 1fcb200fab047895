/*
 * Cuts the removed rings out of the outer edges with Clipper: ToPaths scales both sets to integers
 * and winds them alike, and the result is scaled back to millimetres.
 */
#include "cutfile/material.h"

#include <clipper.hpp>
#include <cmath>

namespace {

// Clipper works in integers: 10^-5 mm steps.
constexpr double kScale = 1e5;

ClipperLib::Paths ToPaths(const std::vector<Polygon>& rings) {
  ClipperLib::Paths paths;
  for (const Polygon& r : rings) {
    ClipperLib::Path path;
    for (CutPoint p : r)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
    // One winding direction for all, so that overlapping rings add up (non-zero: a union).
    if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

std::vector<Polygon> MaterialRings(const std::vector<Polygon>& outer_edges, const std::vector<Polygon>& removed) {
  ClipperLib::Clipper c;
  c.AddPaths(ToPaths(outer_edges), ClipperLib::ptSubject, true);
  c.AddPaths(ToPaths(removed), ClipperLib::ptClip, true);
  ClipperLib::Paths result;
  // Two overlapping cut-outs give their shared area a winding of 2, which non-zero still counts as
  // filled, so it is removed; even-odd would leave it as wood.
  c.Execute(ClipperLib::ctDifference, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<Polygon> rings;
  for (const ClipperLib::Path& path : result) {
    // Fewer than three points enclose no area.
    if (path.size() < 3) continue;
    Polygon r;
    for (const ClipperLib::IntPoint& q : path) r.push_back({q.X / kScale, q.Y / kScale});
    rings.push_back(std::move(r));
  }
  return rings;
}
