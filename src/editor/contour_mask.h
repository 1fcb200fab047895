#pragma once
// The byte mask the contour tracer walks: which pixels of a picture belong to the shapes.

#include <cstddef>
#include <cstdint>
#include <vector>

// One byte per picture pixel, bottom-up rows (row 0 is the picture's bottom row), rows exactly
// `width` bytes long.
enum : uint8_t {
  kMaskBackground = 0,
  kMaskShape = 1,
  kMaskIsolated = 2,  // a shape pixel without any set neighbour, already traced
  kMaskTraced = 3,    // a boundary pixel already traced
};

struct ContourMask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> cells;
  uint8_t* row(int32_t r) { return cells.data() + static_cast<size_t>(r) * width; }
  const uint8_t* row(int32_t r) const { return cells.data() + static_cast<size_t>(r) * width; }
};

// A picture read as 8-bit palette indices: bottom-up rows of `stride` bytes each.
struct IndexPixels {
  const uint8_t* data = nullptr;
  int32_t stride = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The palette indices of white, black, green and blue in the picture's palette.
struct LineDrawingIndices {
  uint8_t white = 1;
  uint8_t black = 0;
  uint8_t green = 2;
  uint8_t blue = 3;
};

// The board flag that makes the outside of the design the shape.
inline constexpr uint8_t kBoardFlagUseOutside = 4;

// Line-drawing mode (black lines on white): the areas enclosed by lines. The four
// bottom-left pixels count as white, black, green and blue (the marker pixels the picture
// gets painted with). The background reachable from the top-left pixel, and every line
// touching it, is outside; each white area next to such a line (left or right of it) is a
// shape. With use_outside each such area takes everything inside it along, and the mask is
// inverted. All fills are 4-connected.
ContourMask LineDrawingMask(const IndexPixels& pixels, const LineDrawingIndices& indices,
                            bool use_outside);

// Colour mode: every pixel whose index differs from the bottom-left pixel's is shape.
ContourMask ColourMask(const IndexPixels& pixels);

// Sets the outermost rows and columns to background.
void ClearMaskBorder(ContourMask& mask);

// Grows the shapes by one pixel: each background pixel inside the border with a set direct
// neighbour (in the mask as it was before) becomes shape.
void WidenMask(ContourMask& mask);
