#include "raster/flood_fill.h"

#include <vector>

namespace {

// Span fill: each seed's run is widened left and right, filled, and the rows above and
// below get one seed per run of fillable pixels. `inside` decides which pixels belong to
// the area. When the brush colour still counts as inside, marks keep a filled pixel from
// being taken again (`need_marks`); otherwise filling a pixel takes it out of the area.
template <typename Inside>
bool SpanFill(Surface& s, std::int32_t x, std::int32_t y, std::uint32_t fill, bool need_marks,
              Inside inside) {
  const Rect area = DrawableRect(s);
  if (!PtInRect(area, Point{x, y})) return false;
  const std::int32_t w = s.width;
  auto at = [&](std::int32_t px, std::int32_t py) -> std::uint32_t& {
    return s.pixels[static_cast<std::size_t>(py) * w + px];
  };
  if (!inside(at(x, y))) return false;
  std::vector<std::uint8_t> done(need_marks ? static_cast<std::size_t>(w) * s.height : 0, 0);
  auto open = [&](std::int32_t px, std::int32_t py) {
    return (!need_marks || !done[static_cast<std::size_t>(py) * w + px]) && inside(at(px, py));
  };
  std::vector<Point> seeds{{x, y}};
  while (!seeds.empty()) {
    const Point p = seeds.back();
    seeds.pop_back();
    if (!open(p.x, p.y)) continue;
    std::int32_t left = p.x, right = p.x;
    while (left > area.left && open(left - 1, p.y)) --left;
    while (right + 1 < area.right && open(right + 1, p.y)) ++right;
    for (std::int32_t i = left; i <= right; ++i) {
      if (need_marks) done[static_cast<std::size_t>(p.y) * w + i] = 1;
      at(i, p.y) = fill;
    }
    for (std::int32_t ny : {p.y - 1, p.y + 1}) {
      if (ny < area.top || ny >= area.bottom) continue;
      bool in_run = false;
      for (std::int32_t i = left; i <= right; ++i) {
        const bool o = open(i, ny);
        if (o && !in_run) seeds.push_back(Point{i, ny});
        in_run = o;
      }
    }
  }
  return true;
}

}  // namespace

bool FloodFill(Surface& surface, const Brush& brush, std::int32_t x, std::int32_t y,
               COLORREF border) {
  return ExtFloodFill(surface, brush, x, y, border, FLOODFILLBORDER);
}

bool ExtFloodFill(Surface& surface, const Brush& brush, std::int32_t x, std::int32_t y,
                  COLORREF colour, FloodFillType type) {
  if (IsEmptySurface(surface) || IsNullBrush(brush)) return false;
  const std::uint32_t target = PixelWord(colour);
  const std::uint32_t fill = PixelWord(brush.colour);
  if (type == FLOODFILLSURFACE) {
    if (fill == target)  // nothing would change
      return PtInRect(DrawableRect(surface), Point{x, y}) &&
             surface.pixels[static_cast<std::size_t>(y) * surface.width + x] == target;
    return SpanFill(surface, x, y, fill, false, [target](std::uint32_t p) { return p == target; });
  }
  return SpanFill(surface, x, y, fill, fill != target,
                  [target](std::uint32_t p) { return p != target; });
}
