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

struct Edge {
  std::int32_t y_top, y_bottom;  // the rows whose centres the edge crosses: [y_top, y_bottom)
  double x_at_top;               // x where the edge meets the centre of row y_top
  double slope;                  // change of x per row
  int direction;
};

// Scanline fill with an edge table: each row looks only at the edges that cross it.
void FillPolygon(Surface& s, std::span<const Point> pts, PolyFillMode mode, std::uint32_t word) {
  const Rect area = DrawableRect(s);
  std::vector<Edge> edges;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = pts[i], b = pts[(i + 1) % n];
    if (a.y == b.y) continue;
    const Point hi = a.y < b.y ? a : b, lo = a.y < b.y ? b : a;
    // Rows y whose centre y + 0.5 lies in [hi.y, lo.y).
    Edge e;
    e.y_top = hi.y;
    e.y_bottom = lo.y;
    e.slope = (static_cast<double>(lo.x) - hi.x) / (static_cast<double>(lo.y) - hi.y);
    e.x_at_top = hi.x + 0.5 * e.slope;
    e.direction = b.y > a.y ? 1 : -1;
    if (e.y_bottom <= area.top || e.y_top >= area.bottom) continue;
    edges.push_back(e);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y_top < r.y_top; });
  std::int32_t bottom = area.top;
  for (const Edge& e : edges) bottom = std::max(bottom, e.y_bottom);
  bottom = std::min(bottom, area.bottom);
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  std::size_t next = 0;
  for (std::int32_t y = std::max(area.top, edges.front().y_top); y < bottom; ++y) {
    while (next < edges.size() && edges[next].y_top <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->y_bottom <= y; });
    crossings.clear();
    for (const Edge* e : active)
      crossings.push_back(Crossing{e->x_at_top + (y - e->y_top) * e->slope, e->direction});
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
