#pragma once
// Small pictures for the contour tests, drawn as text: one string per picture row, top row
// first. '.' white, '#' black, 'g' green, 'b' blue, any other character a colour of its own.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/contour_mask.h"

struct IndexPicture {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;
  std::vector<uint8_t> pixels;  // bottom-up rows of `stride` bytes, palette indices
  IndexPixels view() const { return {pixels.data(), stride, width, height}; }
  // Picture coordinates, y downwards.
  uint8_t& at(int32_t x, int32_t y) { return pixels[static_cast<size_t>(height - 1 - y) * stride + x]; }
};

// The fixtures' palette: 0 black, 1 white, 2 green, 3 blue, 9 any other colour.
inline constexpr LineDrawingIndices kFixtureIndices{1, 0, 2, 3};

inline IndexPicture BlankPicture(int32_t width, int32_t height, uint8_t index) {
  IndexPicture p;
  p.width = width;
  p.height = height;
  p.stride = (width + 3) / 4 * 4;
  p.pixels.assign(static_cast<size_t>(p.stride) * height, index);
  return p;
}

inline IndexPicture FromArt(const std::vector<std::string>& rows) {
  IndexPicture p = BlankPicture(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 1);
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x) {
      const char c = rows[y][x];
      p.at(x, y) = c == '.' ? 1 : c == '#' ? 0 : c == 'g' ? 2 : c == 'b' ? 3 : 9;
    }
  return p;
}

// A 1-pixel square line with corners (x0, y0) and (x1, y1) inclusive.
inline void SquareLine(IndexPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t index = 0) {
  for (int32_t x = x0; x <= x1; ++x) p.at(x, y0) = p.at(x, y1) = index;
  for (int32_t y = y0; y <= y1; ++y) p.at(x0, y) = p.at(x1, y) = index;
}

inline void FilledRect(IndexPicture& p, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t index) {
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) p.at(x, y) = index;
}
