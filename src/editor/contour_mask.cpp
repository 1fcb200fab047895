#include "editor/contour_mask.h"

#include <algorithm>

namespace {

// Working labels of line-drawing mode. Pixels of other colours keep kOther; the marker
// colours get their own labels. The fills write labels of their own (kOutside, kBlueFill)
// so that a pixel that already had the fill's colour is still visited once and only once.
enum : uint8_t {
  kOther = 0,
  kWhite = 1,
  kBlack = 2,
  kGreen = 3,     // green in the picture itself
  kBlue = 4,      // blue in the picture itself
  kOutside = 5,   // the green fill: background and the lines touching it
  kBlueFill = 6,  // the blue fills
};

struct Span {
  int32_t x;
  int32_t row;
};

// 4-connected scanline fill of the labels for which fillable() holds, starting at
// (x, row); every filled pixel gets `value`, for which fillable() must be false.
template <class Fillable>
void SpanFill(ContourMask& m, int32_t x, int32_t row, Fillable fillable, uint8_t value,
              std::vector<Span>& stack) {
  if (!fillable(m.row(row)[x])) return;
  const int32_t w = m.width;
  stack.clear();
  stack.push_back({x, row});
  while (!stack.empty()) {
    Span s = stack.back();
    stack.pop_back();
    uint8_t* line = m.row(s.row);
    if (!fillable(line[s.x])) continue;
    int32_t left = s.x;
    while (left > 0 && fillable(line[left - 1])) --left;
    int32_t right = s.x;
    while (right + 1 < w && fillable(line[right + 1])) ++right;
    std::fill(line + left, line + right + 1, value);
    for (int32_t r : {s.row - 1, s.row + 1}) {
      if (r < 0 || r >= m.height) continue;
      const uint8_t* next = m.row(r);
      int32_t c = left;
      while (c <= right) {
        if (!fillable(next[c])) {
          ++c;
          continue;
        }
        stack.push_back({c, r});
        while (c <= right && fillable(next[c])) ++c;
      }
    }
  }
}

bool IsGreen(uint8_t v) { return v == kGreen || v == kOutside; }

}  // namespace

ContourMask LineDrawingMask(const IndexPixels& pixels, const LineDrawingIndices& indices,
                            bool use_outside) {
  ContourMask m;
  m.width = pixels.width;
  m.height = pixels.height;
  m.cells.assign(static_cast<size_t>(m.width) * m.height, kOther);
  if (m.width <= 0 || m.height <= 0) return m;

  // Label lookup by index; where the palette gives two colours one index, the first of
  // white, black, green, blue wins.
  uint8_t label[256];
  std::fill(label, label + 256, kOther);
  label[indices.blue] = kBlue;
  label[indices.green] = kGreen;
  label[indices.black] = kBlack;
  label[indices.white] = kWhite;
  for (int32_t r = 0; r < m.height; ++r) {
    const uint8_t* src = pixels.data + static_cast<size_t>(r) * pixels.stride;
    uint8_t* dst = m.row(r);
    for (int32_t c = 0; c < m.width; ++c) dst[c] = label[src[c]];
  }
  const uint8_t markers[4] = {kWhite, kBlack, kGreen, kBlue};
  for (int32_t c = 0; c < std::min<int32_t>(4, m.width); ++c) m.row(0)[c] = markers[c];

  std::vector<Span> stack;
  const int32_t top = m.height - 1;
  // The background reachable from the top-left corner, bounded by black, turns black...
  SpanFill(m, 0, top, [](uint8_t v) { return v != kBlack; }, kBlack, stack);
  // ...and then, bounded by white, green together with every line touching it.
  SpanFill(m, 0, top, [](uint8_t v) { return v != kWhite && v != kOutside; }, kOutside, stack);

  // Each white area with green directly left or right of one of its pixels turns blue.
  // Fills only turn white (or non-green) pixels blue and never touch green, so the order
  // in which the areas are met does not change the result.
  for (int32_t r = top; r >= 0; --r) {
    for (int32_t c = 0; c < m.width; ++c) {
      uint8_t* line = m.row(r);
      if (line[c] != kWhite) continue;
      const bool beside_green =
          (c > 0 && IsGreen(line[c - 1])) || (c + 1 < m.width && IsGreen(line[c + 1]));
      if (!beside_green) continue;
      if (use_outside)
        SpanFill(m, c, r, [](uint8_t v) { return !IsGreen(v) && v != kBlueFill; }, kBlueFill,
                 stack);
      else
        SpanFill(m, c, r, [](uint8_t v) { return v == kWhite; }, kBlueFill, stack);
    }
  }

  for (uint8_t& v : m.cells) {
    const bool blue = v == kBlue || v == kBlueFill;
    v = (blue != use_outside) ? kMaskShape : kMaskBackground;
  }
  return m;
}

ContourMask ColourMask(const IndexPixels& pixels) {
  ContourMask m;
  m.width = pixels.width;
  m.height = pixels.height;
  m.cells.assign(static_cast<size_t>(m.width) * m.height, kMaskBackground);
  if (m.width <= 0 || m.height <= 0) return m;
  const uint8_t background = pixels.data[0];
  for (int32_t r = 0; r < m.height; ++r) {
    const uint8_t* src = pixels.data + static_cast<size_t>(r) * pixels.stride;
    uint8_t* dst = m.row(r);
    for (int32_t c = 0; c < m.width; ++c) dst[c] = src[c] != background ? kMaskShape : kMaskBackground;
  }
  return m;
}

void ClearMaskBorder(ContourMask& m) {
  if (m.width <= 0 || m.height <= 0) return;
  std::fill(m.row(0), m.row(0) + m.width, kMaskBackground);
  std::fill(m.row(m.height - 1), m.row(m.height - 1) + m.width, kMaskBackground);
  for (int32_t r = 0; r < m.height; ++r) {
    m.row(r)[0] = kMaskBackground;
    m.row(r)[m.width - 1] = kMaskBackground;
  }
}

void WidenMask(ContourMask& m) {
  if (m.width < 3 || m.height < 3) return;
  // New values go into a copy so that pixels set in this step do not spread further.
  const std::vector<uint8_t> old = m.cells;
  auto at = [&](int32_t r, int32_t c) { return old[static_cast<size_t>(r) * m.width + c]; };
  for (int32_t r = 1; r < m.height - 1; ++r) {
    uint8_t* line = m.row(r);
    for (int32_t c = 1; c < m.width - 1; ++c) {
      if (at(r, c) != kMaskBackground) continue;
      if (at(r - 1, c) || at(r + 1, c) || at(r, c - 1) || at(r, c + 1)) line[c] = kMaskShape;
    }
  }
}
