#include "raster/polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/coverage.h"
#include "raster/lines.h"

namespace {

struct Crossing {
  double x;
  int direction;  // +1 for an edge going down, -1 going up
};

void FillPolygon(Surface& s, std::span<const Point> pts, PolyFillMode mode, std::uint32_t word) {
  const Rect area = DrawableRect(s);
  std::int32_t top = pts[0].y, bottom = pts[0].y;
  for (Point p : pts) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  top = std::max(top, area.top);
  bottom = std::min(bottom, area.bottom);
  std::vector<Crossing> crossings;
  const std::size_t n = pts.size();
  for (std::int32_t y = top; y < bottom; ++y) {
    const double yc = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = pts[i], b = pts[(i + 1) % n];
      if (a.y == b.y) continue;
      const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
      if (yc < lo || yc >= hi) continue;
      const double x = a.x + (yc - a.y) * static_cast<double>(b.x - a.x) / (b.y - a.y);
      crossings.push_back(Crossing{x, b.y > a.y ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    // Pixel x is covered when its centre x + 0.5 lies in [from, to).
    auto fill = [&](double from, double to) {
      const std::int32_t x0 = static_cast<std::int32_t>(std::ceil(from - 0.5));
      const std::int32_t x1 = static_cast<std::int32_t>(std::ceil(to - 0.5));
      raster_detail::PlotSpan(s, area, y, x0, x1, word);
    };
    if (mode == ALTERNATE) {
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) fill(crossings[i].x, crossings[i + 1].x);
    } else {
      int winding = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].direction;
        if (winding != 0) fill(crossings[i].x, crossings[i + 1].x);
      }
    }
  }
}

}  // namespace

void Polygon(Surface& surface, const Pen& pen, const Brush& brush, std::span<const Point> points,
             PolyFillMode mode) {
  if (IsEmptySurface(surface) || points.size() < 2) return;
  if (!IsNullBrush(brush) && points.size() >= 3)
    FillPolygon(surface, points, mode, PixelWord(brush.colour));
  if (IsNullPen(pen)) return;
  std::vector<Point> closed(points.begin(), points.end());
  closed.push_back(points[0]);
  Polyline(surface, pen, closed);
}
