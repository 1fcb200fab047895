#pragma once
// Small operations on cut paths: straight paths from polygons, circles, flattening curves
// into chords, extents.

#include <vector>

#include "cutfile/cut_path.h"

// A closed path of straight segments through the polygon's points (the last joins the first).
CutPath StraightPath(const std::vector<CutPoint>& polygon);
// A circle as four cubic Béziers (radius error below 0.03 % of the radius).
CutPath CirclePath(CutPoint centre, double radius);
// The path as a closed polygon (last point not repeated); cubics become chords that stay
// within `flatness` of the curve.
std::vector<CutPoint> FlattenPath(const CutPath& path, double flatness);
// The path moved by (dx, dy).
CutPath Translated(const CutPath& path, double dx, double dy);

struct Extent {
  bool any = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  void Add(CutPoint p);
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};
// The points' extent; curves counted by their control points (which hold the curve).
void AddToExtent(Extent& e, const CutPath& path);

// Signed area (positive when the points run clockwise on a y-down page).
double SignedArea(const std::vector<CutPoint>& polygon);
// Even-odd: whether the point lies inside the closed polygon.
bool Inside(const std::vector<CutPoint>& polygon, CutPoint p);
