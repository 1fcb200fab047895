#include "raster/lines.h"

#include <algorithm>
#include <cstdlib>

#include "raster/coverage.h"

using raster_detail::Coverage;

namespace {

// Steps along the major axis; the minor coordinate is the exact one rounded to the nearest
// pixel, halves rounded towards the start.
template <typename Visit>
void WalkLine(Point a, Point b, Visit&& visit) {
  const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
  const std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  if (adx >= ady) {
    for (std::int64_t i = 0; i < adx; ++i) {
      const std::int64_t minor = (2 * i * ady + adx - 1) / (2 * adx);
      visit(static_cast<std::int32_t>(a.x + sx * i), static_cast<std::int32_t>(a.y + sy * minor));
    }
  } else {
    for (std::int64_t i = 0; i < ady; ++i) {
      const std::int64_t minor = (2 * i * adx + ady - 1) / (2 * ady);
      visit(static_cast<std::int32_t>(a.x + sx * minor), static_cast<std::int32_t>(a.y + sy * i));
    }
  }
}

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
  WalkLine(from, to, [&](std::int32_t x, std::int32_t y) { out.push_back(Point{x, y}); });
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
    WalkLine(points[i - 1], points[i], [&](std::int32_t x, std::int32_t y) {
      raster_detail::Plot(surface, area, x, y, word);
    });
}
