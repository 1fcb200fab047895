/*
 * Gathers the pixels of a figure in a byte mask, then writes them to the surface in one pass. A
 * Coverage is built for a bounding rectangle, filled by Set, AddCapsule or AddDot, and written by
 * Apply. Overlapping pieces mark the same byte, so under R2_NOT a shared pixel is inverted once
 * instead of being flipped back. PlotSpan bypasses the mask and writes part of a row directly.
 */
#include "raster/coverage.h"

#include <algorithm>
#include <cmath>

namespace raster_detail {

void PlotSpan(Surface& s, const Rect& area, std::int32_t y, std::int32_t x0, std::int32_t x1,
              std::uint32_t word) {
  if (y < area.top || y >= area.bottom) return;
  x0 = std::max(x0, area.left);
  x1 = std::min(x1, area.right);
  std::uint32_t* row = s.pixels.data() + static_cast<std::size_t>(y) * s.width;
  if (s.draw_mode == R2_NOT) {
    for (std::int32_t x = x0; x < x1; ++x) row[x] = ~row[x] | 0xFF000000u;
  } else {
    for (std::int32_t x = x0; x < x1; ++x) row[x] = word;
  }
}

Coverage::Coverage(const Rect& bounds) : bounds_(bounds), width_(0) {
  if (IsEmptyRect(bounds_)) {
    // With zeroed bounds the mask stays empty, and Set, AddCapsule and Apply touch nothing.
    bounds_ = Rect{};
    return;
  }
  width_ = bounds_.right - bounds_.left;
  mask_.assign(static_cast<std::size_t>(width_) * (bounds_.bottom - bounds_.top), 0);
}

void Coverage::AddCapsule(double ax, double ay, double bx, double by, double radius) {
  const std::int32_t x0 = std::max(bounds_.left, static_cast<std::int32_t>(std::floor(std::min(ax, bx) - radius)) - 1);
  const std::int32_t x1 = std::min(bounds_.right, static_cast<std::int32_t>(std::ceil(std::max(ax, bx) + radius)) + 1);
  const std::int32_t y0 = std::max(bounds_.top, static_cast<std::int32_t>(std::floor(std::min(ay, by) - radius)) - 1);
  const std::int32_t y1 = std::min(bounds_.bottom, static_cast<std::int32_t>(std::ceil(std::max(ay, by) + radius)) + 1);
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double r2 = radius * radius;
  for (std::int32_t y = y0; y < y1; ++y) {
    const double py = y + 0.5;
    for (std::int32_t x = x0; x < x1; ++x) {
      const double px = x + 0.5;
      // Position along the segment of the point nearest this pixel's centre. Clamping it to 0..1
      // gives the stroke round ends; a segment of zero length uses t = 0 and becomes a disc.
      double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = ax + t * dx - px, ey = ay + t * dy - py;
      if (ex * ex + ey * ey < r2) Set(x, y);
    }
  }
}

void Coverage::AddDot(std::int32_t x, std::int32_t y, std::int32_t pen_width) {
  const double o = PenCentreOffset(pen_width);
  // Width 3 gives radius 1.5 around the pixel's centre, covering columns x - 1 to x + 1.
  AddCapsule(x + o, y + o, x + o, y + o, pen_width / 2.0);
}

void Coverage::Apply(Surface& s, std::uint32_t word) const {
  const Rect area = IntersectRect(DrawableRect(s), bounds_);
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    const std::uint8_t* m = mask_.data() + static_cast<std::size_t>(y - bounds_.top) * width_;
    for (std::int32_t x = area.left; x < area.right; ++x)
      if (m[x - bounds_.left]) PlotWord(s, x, y, word);
  }
}

}  // namespace raster_detail
