/*
 * Turns line segments into pixels. Polyline sends wide pens to WidePolyline, which gathers
 * round-ended strokes in one Coverage mask, and other pens to WalkLineIn, which steps along each
 * segment and plots inside the drawable area. LinePixels uses the same walk unclipped and returns
 * a list. A walked segment leaves out its end pixel, so the joint with the next segment is not
 * plotted by both, which would undo it under R2_NOT.
 */
#include "raster/lines.h"

#include <algorithm>
#include <cstdlib>

#include "raster/coverage.h"

using raster_detail::Coverage;

namespace {

// Steps along the major axis; the minor coordinate is the exact one rounded to the nearest
// pixel, halves rounded towards the start. Only the steps whose major coordinate lies in
// [lo, hi) are visited, so a line far longer than the surface costs no more than its width.
template <typename Visit>
void WalkLine(Point a, Point b, std::int64_t lo, std::int64_t hi, bool major_is_x, Visit&& visit) {
  // The difference of two 32-bit coordinates may not fit in 32 bits.
  const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
  const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
  const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const std::int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const bool x_major = adx >= ady;
  const std::int64_t steps = x_major ? adx : ady;
  const std::int64_t start = x_major ? a.x : a.y;
  const std::int64_t step = x_major ? sx : sy;
  // Steps i with lo <= start + step * i < hi.
  std::int64_t first = 0, last = steps;
  // The limits apply only if the caller named the axis actually walked; otherwise the whole line
  // is visited.
  if (x_major == major_is_x) {
    if (step > 0) {
      first = std::max(first, lo - start);
      last = std::min(last, hi - start);
    } else {
      // Walking backwards, the upper limit decides the first step: start 10 and hi 8 give first =
      // 3, which is coordinate 7.
      first = std::max(first, start - hi + 1);
      last = std::min(last, start - lo + 1);
    }
  }
  // Equal points give no steps, so the divisions below never see a zero divisor.
  for (std::int64_t i = first; i < last; ++i) {
    if (x_major) {
      const std::int64_t minor = (2 * i * ady + adx - 1) / (2 * adx);
      visit(static_cast<std::int32_t>(a.x + sx * i), static_cast<std::int32_t>(a.y + sy * minor));
    } else {
      const std::int64_t minor = (2 * i * adx + ady - 1) / (2 * ady);
      visit(static_cast<std::int32_t>(a.x + sx * minor), static_cast<std::int32_t>(a.y + sy * i));
    }
  }
}

// Visits the line's pixels whose coordinates lie in `area`.
template <typename Visit>
void WalkLineIn(Point a, Point b, const Rect& area, Visit&& visit) {
  // Must choose the axis as WalkLine does, ties going to x, or the limits would be ignored.
  const bool x_major = std::llabs(static_cast<std::int64_t>(b.x) - a.x) >=
                       std::llabs(static_cast<std::int64_t>(b.y) - a.y);
  WalkLine(a, b, x_major ? area.left : area.top, x_major ? area.right : area.bottom, x_major,
           [&](std::int32_t x, std::int32_t y) {
             // The walk limits only the major coordinate, so the minor one is still tested here.
             if (PtInRect(area, Point{x, y})) visit(x, y);
           });
}

// Needs at least one point. The margin exceeds the pen's radius: width 5 grows by 4 for a radius
// of 2.5.
Rect WideBounds(std::span<const Point> points, std::int32_t width) {
  Rect r{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
  for (Point p : points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x + 1);
    r.bottom = std::max(r.bottom, p.y + 1);
  }
  const std::int32_t grow = width / 2 + 2;
  return Rect{r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
}

void WidePolyline(Surface& s, const Pen& pen, std::span<const Point> points) {
  Coverage cover(IntersectRect(WideBounds(points, pen.width), DrawableRect(s)));
  const double o = raster_detail::PenCentreOffset(pen.width);
  const double radius = pen.width / 2.0;
  if (points.size() == 1) cover.AddCapsule(points[0].x + o, points[0].y + o, points[0].x + o, points[0].y + o, radius);
  for (std::size_t i = 1; i < points.size(); ++i)
    cover.AddCapsule(points[i - 1].x + o, points[i - 1].y + o, points[i].x + o, points[i].y + o,
                     radius);
  cover.Apply(s, PixelWord(pen.colour));
}

}  // namespace

std::vector<Point> LinePixels(Point from, Point to) {
  std::vector<Point> out;
  // Beyond any 32-bit coordinate, so no step is cut off.
  constexpr std::int64_t kAll = std::int64_t{1} << 40;
  WalkLine(from, to, -kAll, kAll, true, [&](std::int32_t x, std::int32_t y) { out.push_back(Point{x, y}); });
  return out;
}

void DrawLine(Surface& surface, const Pen& pen, Point from, Point to) {
  const Point pts[2] = {from, to};
  Polyline(surface, pen, pts);
}

void Polyline(Surface& surface, const Pen& pen, std::span<const Point> points) {
  if (IsEmptySurface(surface) || IsNullPen(pen) || points.size() < 2) return;
  if (IsWidePen(pen)) {
    WidePolyline(surface, pen, points);
    return;
  }
  const Rect area = DrawableRect(surface);
  const std::uint32_t word = PixelWord(pen.colour);
  for (std::size_t i = 1; i < points.size(); ++i)
    WalkLineIn(points[i - 1], points[i], area, [&](std::int32_t x, std::int32_t y) {
      raster_detail::PlotWord(surface, x, y, word);
    });
}
