#pragma once
// The byte mask the contour tracer walks: which pixels of a picture belong to the shapes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// One byte per picture pixel, bottom-up rows (row 0 is the picture's bottom row), rows exactly
// `width` bytes long.
enum : uint8_t {
  kMaskBackground = 0,
  kMaskShape = 1,
  kMaskIsolated = 2,  // a shape pixel without any set neighbour, already traced
  kMaskTraced = 3,    // a boundary pixel already traced
};

// Leaves new cells of a vector uninitialised: a mask is written whole before it is read, and
// zeroing a large picture's cells first costs as much as one of its passes.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

struct ContourMask {
  int32_t width = 0;
  int32_t height = 0;
  // resize() leaves new cells unset; assign() sets them.
  std::vector<uint8_t, UninitialisedAllocator<uint8_t>> cells;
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

// What a pixel of a line drawing is while its areas are worked out. The fills go by exact
// colours (black, white, green), the passes and the final mask by palette indices, so a
// pixel of another colour that reads as the index of white, green or blue has a label of its
// own. The fills write labels of their own (kLabelOutside, kLabelFilled), so that a pixel
// that already had the fill's colour is still visited once and only once.
enum : uint8_t {
  kLabelOther = 0,
  kLabelWhite = 1,       // exactly white
  kLabelBlack = 2,       // exactly black
  kLabelGreen = 3,       // exactly green, in the picture itself
  kLabelBlue = 4,        // exactly blue, in the picture itself
  kLabelOutside = 5,     // the background reachable from the top-left corner and the lines touching it
  kLabelFilled = 6,      // the enclosed areas found next to those lines
  kLabelNearWhite = 7,   // another colour that reads as white's index
  kLabelNearGreen = 8,   // ... as green's
  kLabelNearBlue = 9,    // ... as blue's
};

// Line-drawing mode (black lines on white), on a mask holding labels with the four
// bottom-left pixels already labelled white, black, green and blue (the marker pixels the
// picture gets painted with). The background reachable from the top-left pixel, and every
// line touching it, becomes kLabelOutside; each white area with such a line directly left or
// right of one of its pixels becomes kLabelFilled, with use_outside together with everything
// inside it. All fills are 4-connected. swept_down: SweepBackgroundDown has already been
// run on every row.
void LabelLineDrawing(ContourMask& labels, bool use_outside, bool swept_down = false);

// The first step of the background fill, one row at a time from the top row down (so a
// caller can run it while it fills in the labels); each row must be labelled, and the row
// above it swept, before.
void SweepBackgroundDown(ContourMask& labels, int32_t row);

// How FinishMask turns the cells into shape and background.
enum class MaskRule {
  kShapeIsSet,        // the cells are already 0 or 1
  kShapeIsFilled,     // line drawing: the filled areas and blue pixels are shape
  kShapeIsNotFilled,  // line drawing with use_outside: everything else is shape
};

// Turns the cells into 0/1 by the rule, sets the outermost rows and columns to background
// and, with widen, grows the shapes by one pixel: each background pixel inside the border
// with a set direct neighbour (in the mask as it was before growing) becomes shape.
void FinishMask(ContourMask& mask, MaskRule rule, bool widen);

// The line-drawing mask of an index picture: labels, fills and the rule for use_outside,
// without border clearing or widening.
ContourMask LineDrawingMask(const IndexPixels& pixels, const LineDrawingIndices& indices,
                            bool use_outside);

// Colour mode: every pixel whose index differs from the bottom-left pixel's is shape.
ContourMask ColourMask(const IndexPixels& pixels);
