#include "raster/flood_fill.h"

#include <vector>

namespace {

// Span fill: each seed's run is widened left and right, filled, and the rows above and
// below get one seed per run of fillable pixels. `inside` decides which pixels belong to
// the area. When the brush colour still counts as inside, marks keep a filled pixel from
// being taken again (`kNeedMarks`); otherwise filling a pixel takes it out of the area.
template <bool kNeedMarks, typename Inside>
bool SpanFill(Surface& s, std::int32_t x, std::int32_t y, std::uint32_t fill, Inside inside) {
  const Rect area = DrawableRect(s);
  if (!PtInRect(area, Point{x, y})) return false;
  const std::size_t w = static_cast<std::size_t>(s.width);
  std::uint32_t* pixels = s.pixels.data();
  if (!inside(pixels[y * w + x])) return false;
  std::vector<std::uint8_t> done(kNeedMarks ? w * s.height : 0, 0);
  auto open = [&](std::size_t at) { return (!kNeedMarks || !done[at]) && inside(pixels[at]); };
  std::vector<Point> seeds{{x, y}};
  while (!seeds.empty()) {
    const Point p = seeds.back();
    seeds.pop_back();
    const std::size_t row = static_cast<std::size_t>(p.y) * w;
    if (!open(row + p.x)) continue;
    std::int32_t left = p.x, right = p.x;
    while (left > area.left && open(row + left - 1)) --left;
    while (right + 1 < area.right && open(row + right + 1)) ++right;
    for (std::int32_t i = left; i <= right; ++i) {
      if constexpr (kNeedMarks) done[row + i] = 1;
      pixels[row + i] = fill;
    }
    for (std::int32_t ny : {p.y - 1, p.y + 1}) {
      if (ny < area.top || ny >= area.bottom) continue;
      const std::size_t nrow = static_cast<std::size_t>(ny) * w;
      bool in_run = false;
      for (std::int32_t i = left; i <= right; ++i) {
        const bool o = open(nrow + i);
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
    return SpanFill<false>(surface, x, y, fill, [target](std::uint32_t p) { return p == target; });
  }
  auto outside_border = [target](std::uint32_t p) { return p != target; };
  if (fill == target) return SpanFill<false>(surface, x, y, fill, outside_border);
  return SpanFill<true>(surface, x, y, fill, outside_border);
}
