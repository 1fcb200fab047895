#include "raster/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "raster/coverage.h"
#include "raster/lines.h"

using raster_detail::Coverage;

namespace {

// The outline pixels of the top-left quarter of an ellipse whose box is w x h pixels
// (pixel centres 0..w-1, 0..h-1), in box coordinates. Columns and rows are both sampled so
// the curve has no gaps; the other quarters are its mirror images, which keeps the figure
// exactly symmetric.
std::vector<Point> QuarterOutline(std::int32_t w, std::int32_t h) {
  std::vector<Point> out;
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double a = cx, b = cy;
  const std::int32_t last_x = static_cast<std::int32_t>(std::floor(cx));
  const std::int32_t last_y = static_cast<std::int32_t>(std::floor(cy));
  // Rounds halves towards the quarter's own side, so the mirror supplies the other pixel.
  auto round_down_half = [](double v) { return static_cast<std::int32_t>(std::ceil(v - 0.5)); };
  for (std::int32_t x = 0; x <= last_x; ++x) {
    const double u = a > 0 ? (x - cx) / a : 0.0;
    const double y = cy - b * std::sqrt(std::max(0.0, 1.0 - u * u));
    out.push_back(Point{x, std::min(last_y, std::max(0, round_down_half(y)))});
  }
  for (std::int32_t y = 0; y <= last_y; ++y) {
    const double v = b > 0 ? (y - cy) / b : 0.0;
    const double x = cx - a * std::sqrt(std::max(0.0, 1.0 - v * v));
    out.push_back(Point{std::min(last_x, std::max(0, round_down_half(x))), y});
  }
  return out;
}

// Outline pixels of a rounded rectangle over the ordered box r (right and bottom excluded),
// in surface coordinates. Corner ellipses as large as the box make an ellipse.
std::vector<Point> RoundOutline(const Rect& r, std::int32_t ew, std::int32_t eh) {
  std::vector<Point> out;
  const std::int32_t w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return out;
  ew = std::clamp(ew, 1, w);
  eh = std::clamp(eh, 1, h);
  const std::int32_t hx = (ew - 1) / 2, hy = (eh - 1) / 2;
  for (Point q : QuarterOutline(ew, eh)) {
    out.push_back(Point{r.left + q.x, r.top + q.y});
    out.push_back(Point{r.right - 1 - q.x, r.top + q.y});
    out.push_back(Point{r.left + q.x, r.bottom - 1 - q.y});
    out.push_back(Point{r.right - 1 - q.x, r.bottom - 1 - q.y});
  }
  for (std::int32_t x = r.left + hx; x <= r.right - 1 - hx; ++x) {
    out.push_back(Point{x, r.top});
    out.push_back(Point{x, r.bottom - 1});
  }
  for (std::int32_t y = r.top + hy; y <= r.bottom - 1 - hy; ++y) {
    out.push_back(Point{r.left, y});
    out.push_back(Point{r.right - 1, y});
  }
  return out;
}

Rect Grow(const Rect& r, std::int32_t by) {
  return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// Fills, row by row, everything between the leftmost and rightmost outline pixel; with
// `inside_only` the outline pixels themselves are left for the pen.
void FillOutline(Surface& s, const Rect& box, const std::vector<Point>& outline,
                 std::uint32_t word, bool inside_only) {
  const std::int32_t w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return;
  std::vector<std::int32_t> lo(h, box.right), hi(h, box.left - 1);
  std::vector<std::uint8_t> on_outline(static_cast<std::size_t>(w) * h, 0);
  for (Point p : outline) {
    lo[p.y - box.top] = std::min(lo[p.y - box.top], p.x);
    hi[p.y - box.top] = std::max(hi[p.y - box.top], p.x);
    on_outline[static_cast<std::size_t>(p.y - box.top) * w + (p.x - box.left)] = 1;
  }
  const Rect area = DrawableRect(s);
  for (std::int32_t i = 0; i < h; ++i) {
    if (hi[i] < lo[i]) continue;
    if (!inside_only) {
      raster_detail::PlotSpan(s, area, box.top + i, lo[i], hi[i] + 1, word);
      continue;
    }
    const std::uint8_t* row = on_outline.data() + static_cast<std::size_t>(i) * w;
    for (std::int32_t x = lo[i]; x <= hi[i]; ++x)
      if (!row[x - box.left]) raster_detail::Plot(s, area, x, box.top + i, word);
  }
}

// Draws the outline pixels with the pen: each once for a 1-pixel pen, a disc of the pen's
// width at each for a wide pen.
void StrokeOutline(Surface& s, const Pen& pen, const Rect& box, const std::vector<Point>& outline) {
  if (IsNullPen(pen) || outline.empty()) return;
  const std::int32_t grow = IsWidePen(pen) ? pen.width / 2 + 2 : 0;
  Coverage cover(IntersectRect(Grow(box, grow), DrawableRect(s)));
  for (Point p : outline) {
    if (IsWidePen(pen)) cover.AddDot(p.x, p.y, pen.width);
    else cover.Set(p.x, p.y);
  }
  cover.Apply(s, PixelWord(pen.colour));
}

// Curved figures are drawn from their whole outline; boxes beyond this size draw nothing
// rather than building outlines of millions of pixels.
constexpr std::int64_t kMaxFigureSide = 4 * kMaxSurfaceSide;

bool FigureTooLarge(const Rect& box) {
  return static_cast<std::int64_t>(box.right) - box.left > kMaxFigureSide ||
         static_cast<std::int64_t>(box.bottom) - box.top > kMaxFigureSide;
}

void DrawRoundFigure(Surface& s, const Pen& pen, const Brush& brush, std::int32_t left,
                     std::int32_t top, std::int32_t right, std::int32_t bottom, bool ellipse,
                     std::int32_t ew, std::int32_t eh) {
  if (IsEmptySurface(s)) return;
  const Rect box = NormalisedRect(left, top, right, bottom);
  if (FigureTooLarge(box)) return;
  if (ellipse) {
    ew = box.right - box.left;
    eh = box.bottom - box.top;
  }
  if (!IsNullBrush(brush)) {
    Rect fill_box = box;
    if (IsNullPen(pen)) {
      fill_box.right -= 1;
      fill_box.bottom -= 1;
      if (ellipse) {
        ew -= 1;
        eh -= 1;
      }
    }
    FillOutline(s, fill_box, RoundOutline(fill_box, ew, eh), PixelWord(brush.colour),
                !IsNullPen(pen));
  }
  StrokeOutline(s, pen, box, RoundOutline(box, ew, eh));
}

}  // namespace

void Rectangle(Surface& surface, const Pen& pen, const Brush& brush, std::int32_t left,
               std::int32_t top, std::int32_t right, std::int32_t bottom) {
  if (IsEmptySurface(surface)) return;
  const Rect box = NormalisedRect(left, top, right, bottom);
  if (IsEmptyRect(box)) return;
  const Rect area = DrawableRect(surface);
  if (!IsNullBrush(brush)) {
    const std::uint32_t word = PixelWord(brush.colour);
    // With a pen the brush fills what lies inside the outline; without one the figure
    // lacks the last column and row the outline would have covered.
    const std::int32_t inset = IsNullPen(pen) ? 0 : 1;
    for (std::int32_t y = std::max(box.top + inset, area.top);
         y < std::min(box.bottom - 1, area.bottom); ++y)
      raster_detail::PlotSpan(surface, area, y, box.left + inset, box.right - 1, word);
  }
  if (IsNullPen(pen)) return;
  if (IsWidePen(pen)) {
    const Point corners[5] = {{box.left, box.top},
                              {box.right - 1, box.top},
                              {box.right - 1, box.bottom - 1},
                              {box.left, box.bottom - 1},
                              {box.left, box.top}};
    Polyline(surface, pen, corners);
    return;
  }
  // Top and bottom rows, then the sides between them: each pixel once.
  const std::uint32_t word = PixelWord(pen.colour);
  raster_detail::PlotSpan(surface, area, box.top, box.left, box.right, word);
  if (box.bottom - 1 > box.top)
    raster_detail::PlotSpan(surface, area, box.bottom - 1, box.left, box.right, word);
  for (std::int32_t y = std::max(box.top + 1, area.top); y < std::min(box.bottom - 1, area.bottom); ++y) {
    raster_detail::Plot(surface, area, box.left, y, word);
    if (box.right - 1 > box.left) raster_detail::Plot(surface, area, box.right - 1, y, word);
  }
}

void RoundRect(Surface& surface, const Pen& pen, const Brush& brush, std::int32_t left,
               std::int32_t top, std::int32_t right, std::int32_t bottom,
               std::int32_t corner_width, std::int32_t corner_height) {
  DrawRoundFigure(surface, pen, brush, left, top, right, bottom, false, corner_width,
                  corner_height);
}

void Ellipse(Surface& surface, const Pen& pen, const Brush& brush, std::int32_t left,
             std::int32_t top, std::int32_t right, std::int32_t bottom) {
  DrawRoundFigure(surface, pen, brush, left, top, right, bottom, true, 0, 0);
}

void Arc(Surface& surface, const Pen& pen, std::int32_t left, std::int32_t top,
         std::int32_t right, std::int32_t bottom, std::int32_t x_start, std::int32_t y_start,
         std::int32_t x_end, std::int32_t y_end) {
  if (IsEmptySurface(surface) || IsNullPen(pen)) return;
  const Rect box = NormalisedRect(left, top, right, bottom);
  if (FigureTooLarge(box)) return;
  std::vector<Point> outline =
      RoundOutline(box, box.right - box.left, box.bottom - box.top);
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  // Angles as on paper: counterclockwise on screen, y pointing up.
  auto angle = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
  constexpr double kTurn = 2 * std::numbers::pi;
  auto turn_from = [&](double from, double to) {
    double d = std::fmod(to - from, kTurn);
    return d < 0 ? d + kTurn : d;
  };
  const double start = angle(x_start, y_start);
  const double sweep = turn_from(start, angle(x_end, y_end));
  if (sweep > 1e-12) {
    std::erase_if(outline, [&](Point p) {
      return turn_from(start, angle(p.x + 0.5, p.y + 0.5)) > sweep;
    });
  }
  StrokeOutline(surface, pen, box, outline);
}

void FillRect(Surface& surface, const Rect& rect, const Brush& brush) {
  if (IsEmptySurface(surface) || IsNullBrush(brush)) return;
  const Rect area = IntersectRect(DrawableRect(surface), rect);
  const std::uint32_t word = PixelWord(brush.colour);
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = surface.pixels.data() + static_cast<std::size_t>(y) * surface.width;
    std::fill(row + area.left, row + area.right, word);
  }
}
