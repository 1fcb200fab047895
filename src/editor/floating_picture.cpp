/*
 * Scales a pasted picture onto a surface, reduces it to black and white and finds its centred
 * position, each function working on its arguments alone.
 */
#include "editor/floating_picture.h"

#include <algorithm>

void DrawScaledPicture(Surface& target, const Surface& picture, Point at, int32_t width,
                       int32_t height) {
  if (picture.width <= 0 || picture.height <= 0 || width <= 0 || height <= 0) return;
  // The loops cover just the visible part: with at.x = -5 they start at x = 5, which lands on
  // target column 0.
  const int32_t x0 = std::max(0, -at.x), y0 = std::max(0, -at.y);
  const int32_t x1 = std::min(width, target.width - at.x);
  const int32_t y1 = std::min(height, target.height - at.y);
  for (int32_t y = y0; y < y1; ++y) {
    // Integer nearest-pixel mapping: target pixel centre (y + 1/2) scaled to the source.
    const int64_t sy = (int64_t{2} * y + 1) * picture.height / (int64_t{2} * height);
    // Since y < height, sy stays below picture.height and needs no clamp: 2 source rows shown on 4
    // give 0, 0, 1, 1.
    const std::uint32_t* src = &picture.pixels[static_cast<std::size_t>(sy * picture.width)];
    std::uint32_t* dst = &target.pixels[static_cast<std::size_t>(at.y + y) * target.width];
    for (int32_t x = x0; x < x1; ++x) {
      const int64_t sx = (int64_t{2} * x + 1) * picture.width / (int64_t{2} * width);
      dst[at.x + x] = src[sx];
    }
  }
}

void MakeBlackAndWhite(Surface& picture) {
  for (auto& px : picture.pixels) {
    const COLORREF c = PixelColour(px);
    // The weights add up to 100, so the limit is scaled instead of dividing: grey 127 gives 12700
    // and turns black, 128 gives 12800 and turns white.
    const int brightness = 59 * GetGValue(c) + 30 * GetRValue(c) + 11 * GetBValue(c);
    px = PixelWord(brightness < 128 * 100 ? RGB(0, 0, 0) : RGB(255, 255, 255));
  }
}

Point CentredAt(Point at, int32_t width, int32_t height) {
  return Point{at.x - width / 2, at.y - height / 2};
}
