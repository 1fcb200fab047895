#pragma once
// Internal helpers of the drawing calls: writing a pixel in the surface's drawing mode, and a
// mask that gathers the pixels of one figure so that each is changed once.

#include <cstdint>
#include <vector>

#include "raster/geometry.h"
#include "raster/pens.h"
#include "raster/surface.h"

namespace raster_detail {

inline void PlotWord(Surface& s, std::int32_t x, std::int32_t y, std::uint32_t word) {
  std::uint32_t& p = s.pixels[static_cast<std::size_t>(y) * s.width + x];
  p = s.draw_mode == R2_NOT ? (~p | 0xFF000000u) : word;
}

// Plots a pixel when it lies in `area` (the surface's drawable rectangle).
inline void Plot(Surface& s, const Rect& area, std::int32_t x, std::int32_t y,
                 std::uint32_t word) {
  if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) PlotWord(s, x, y, word);
}

// Fills pixels [x0, x1) of row y, clipped to `area`.
void PlotSpan(Surface& s, const Rect& area, std::int32_t y, std::int32_t x0, std::int32_t x1,
              std::uint32_t word);

class Coverage {
 public:
  explicit Coverage(const Rect& bounds);
  void Set(std::int32_t x, std::int32_t y) {
    if (x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom)
      mask_[static_cast<std::size_t>(y - bounds_.top) * width_ + (x - bounds_.left)] = 1;
  }
  // Covers every pixel whose centre lies within `radius` of the segment between the two
  // points (given in pixel-corner coordinates).
  void AddCapsule(double ax, double ay, double bx, double by, double radius);
  // Covers a disc of the pen's width centred on pixel (x, y).
  void AddDot(std::int32_t x, std::int32_t y, std::int32_t pen_width);
  void Apply(Surface& s, std::uint32_t word) const;

 private:
  Rect bounds_;
  std::int32_t width_;
  std::vector<std::uint8_t> mask_;
};

// Offset from a pixel's corner to the centre of a wide pen's disc: pens of odd width are
// centred on the pixel, pens of even width on its top-left corner, so that both cover
// exactly `width` pixels across.
inline double PenCentreOffset(std::int32_t width) { return (width % 2) ? 0.5 : 0.0; }

}  // namespace raster_detail
