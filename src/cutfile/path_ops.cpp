/*
 * Builds closed cut paths from polygons and circles, moves them, and turns them back into plain
 * polygons on which the area and inside tests can run. Cubics are flattened by recursive halving
 * into one growing point list, in path order. An Extent starts empty and grows with each path
 * added to it, so one Extent can cover several paths.
 */
#include "cutfile/path_ops.h"

#include <algorithm>
#include <cmath>

#include "cutfile/fit_geometry.h"

namespace {

using pelfin::cutfile::geom::Mid;

// The cross product divided by the chord's length is the perpendicular distance to the line. When
// a and b coincide, as in a cubic that ends where it starts, there is no line and the distance to
// that point is used instead of dividing by zero.
double DistanceToLine(CutPoint p, CutPoint a, CutPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (len < 1e-12) return std::hypot(p.x - a.x, p.y - a.y);
  return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
}

// De Casteljau halving until the control points lie within `flatness` of the chord (the
// curve then does too).
void FlattenCubic(CutPoint p0, CutPoint p1, CutPoint p2, CutPoint p3, double flatness, int depth,
                  std::vector<CutPoint>& out) {
  // Only the end point is pushed, so the caller must already have pushed the start. The depth
  // limit bounds one cubic at 2^16 chords, whatever the flatness.
  if (depth >= 16 || std::max(DistanceToLine(p1, p0, p3), DistanceToLine(p2, p0, p3)) <= flatness) {
    out.push_back(p3);
    return;
  }
  const CutPoint a = Mid(p0, p1), b = Mid(p1, p2), c = Mid(p2, p3);
  const CutPoint d = Mid(a, b), e = Mid(b, c), m = Mid(d, e);
  // The first half goes first so that points come out in order from p0 to p3; both halves share m,
  // the curve's point at its middle parameter.
  FlattenCubic(p0, a, d, m, flatness, depth + 1, out);
  FlattenCubic(m, e, c, p3, flatness, depth + 1, out);
}

}  // namespace

CutPath StraightPath(const std::vector<CutPoint>& polygon) {
  CutPath path;
  if (polygon.empty()) return path;
  path.start = polygon.front();
  for (std::size_t i = 1; i < polygon.size(); ++i) path.segments.push_back({false, {}, {}, polygon[i]});
  // The closing segment is written out, so a triangle gives three segments and ends exactly on its
  // start.
  path.segments.push_back({false, {}, {}, polygon.front()});
  return path;
}

CutPath CirclePath(CutPoint c, double r) {
  constexpr double k = 0.5522847498307936;  // 4/3 (√2 - 1): the quarter circle's handle
  CutPath path;
  path.start = {c.x + r, c.y};
  // The first point is repeated so that pts[i + 1] also closes the last quarter. With centre (0,
  // 0) and radius 10 the first segment runs from (10, 0) to (0, 10) with handles at about (10,
  // 5.52) and (5.52, 10).
  const CutPoint pts[5] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}, {c.x + r, c.y}};
  for (int i = 0; i < 4; ++i) {
    const CutPoint a = pts[i], b = pts[i + 1];
    // The handles run along the tangents: perpendicular to the radius at each end.
    const CutPoint ta = {-(a.y - c.y), a.x - c.x}, tb = {-(b.y - c.y), b.x - c.x};
    path.segments.push_back({true, {a.x + k * ta.x, a.y + k * ta.y}, {b.x - k * tb.x, b.y - k * tb.y}, b});
  }
  return path;
}

std::vector<CutPoint> FlattenPath(const CutPath& path, double flatness) {
  std::vector<CutPoint> out{path.start};
  CutPoint at = path.start;
  for (const CutSegment& s : path.segments) {
    // The floor of 1e-6 keeps a zero or negative flatness from driving a curve to the depth limit.
    if (s.cubic)
      FlattenCubic(at, s.c1, s.c2, s.to, std::max(flatness, 1e-6), 0, out);
    else
      out.push_back(s.to);
    at = s.to;
  }
  // The closing edge is implied in a polygon, so a last point equal to the first would add an edge
  // of no length.
  if (out.size() > 1 && std::abs(out.back().x - out.front().x) < 1e-9 && std::abs(out.back().y - out.front().y) < 1e-9)
    out.pop_back();
  return out;
}

CutPath Translated(const CutPath& path, double dx, double dy) {
  CutPath out = path;
  auto move = [&](CutPoint& p) {
    p.x += dx;
    p.y += dy;
  };
  move(out.start);
  for (CutSegment& s : out.segments) {
    move(s.c1);
    move(s.c2);
    move(s.to);
  }
  return out;
}

void Extent::Add(CutPoint p) {
  // The first point sets all four sides; otherwise the initial zeros would pull every extent out
  // to the origin.
  if (!any) {
    *this = {true, p.x, p.y, p.x, p.y};
    return;
  }
  left = std::min(left, p.x);
  right = std::max(right, p.x);
  top = std::min(top, p.y);
  bottom = std::max(bottom, p.y);
}

void AddToExtent(Extent& e, const CutPath& path) {
  e.Add(path.start);
  for (const CutSegment& s : path.segments) {
    if (s.cubic) {
      e.Add(s.c1);
      e.Add(s.c2);
    }
    e.Add(s.to);
  }
}

double SignedArea(const std::vector<CutPoint>& poly) {
  double a = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    // Shoelace sum, with the modulo joining the last point to the first: (0,0), (1,0), (1,1),
    // (0,1) gives 2 / 2 = 1.
    const CutPoint p = poly[i], q = poly[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

bool Inside(const std::vector<CutPoint>& poly, CutPoint p) {
  bool in = false;
  for (std::size_t i = 0, n = poly.size(), j = n - 1; i < n; j = i++) {
    const CutPoint a = poly[i], b = poly[j];
    // An end exactly at p.y counts as not below it, so a vertex shared by two edges is not counted
    // twice where the outline passes through. Horizontal edges fail the first test, which also
    // keeps the division from meeting zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}
