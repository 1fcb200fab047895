#include "editor/contour.h"

#include <algorithm>

#include "editor/contour_trace.h"
#include "raster/palette.h"

bool TraceIndexPixels(OutlineList& list, const IndexPixels& pixels, bool line_drawing,
                      const LineDrawingIndices& indices, uint8_t board_flags, bool widen) {
  const bool use_outside = (board_flags & kBoardFlagUseOutside) != 0;
  ContourMask mask = line_drawing ? LineDrawingMask(pixels, indices, use_outside) : ColourMask(pixels);
  FinishMask(mask, MaskRule::kShapeIsSet, widen);
  return TraceMask(list, mask);
}

namespace {

// The palette index each pixel colour reads as (its nearest entry of the surface's palette,
// as a palette-index read gives it), remembered for the last colour met.
class IndexOf {
 public:
  explicit IndexOf(const Surface& s)
      : palette_(s.has_palette ? s.palette : DefaultColourTable()) {}
  uint8_t operator()(uint32_t word) {
    if (word != last_word_) {
      last_word_ = word;
      last_index_ = static_cast<uint8_t>(NearestPaletteIndex(palette_, 256, word & 0x00FFFFFFu));
    }
    return last_index_;
  }

 private:
  const ColourTable& palette_;
  uint32_t last_word_ = 0;
  uint8_t last_index_ = static_cast<uint8_t>(NearestPaletteIndex(palette_, 256, 0));
};

// Surface pixels are stored top row first; the mask's rows run bottom-up. Pixels beyond the
// surface read as black.
uint32_t Word(const Surface& s, int32_t x, int32_t y) {
  return x < s.width && y < s.height ? s.pixels[static_cast<size_t>(y) * s.width + x]
                                     : PixelWord(RGB(0, 0, 0));
}

template <class Classify>
void FillMask(ContourMask& m, const Surface& s, Classify classify) {
  for (int32_t r = 0; r < m.height; ++r) {
    const int32_t y = m.height - 1 - r;
    uint8_t* line = m.row(r);
    if (y < s.height && m.width <= s.width) {
      const uint32_t* src = s.pixels.data() + static_cast<size_t>(y) * s.width;
      for (int32_t c = 0; c < m.width; ++c) line[c] = classify(src[c]);
    } else {
      for (int32_t c = 0; c < m.width; ++c) line[c] = classify(Word(s, c, y));
    }
  }
}

}  // namespace

bool TraceOutlines(OutlineList& list, Surface& scratch, int32_t width, int32_t height,
                   uint8_t board_flags, bool widen) {
  ClearOutlines(list);
  if (IsEmptySurface(scratch) || width <= 0 || height <= 0 || width > kMaxSurfaceSide ||
      height > kMaxSurfaceSide)
    return false;
  const bool use_outside = (board_flags & kBoardFlagUseOutside) != 0;
  const bool line_drawing = GetPixel(scratch, 0, 0) == RGB(255, 255, 255);

  ContourMask mask;
  mask.width = width;
  mask.height = height;
  mask.cells.resize(static_cast<size_t>(width) * height);
  IndexOf index_of(scratch);
  MaskRule rule = MaskRule::kShapeIsSet;
  if (line_drawing) {
    // The four bottom-left pixels are painted white, black, green and blue; the palette
    // indices they read as tell which pixels count as which.
    const COLORREF markers[4] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int32_t x = 0; x < 4; ++x) SetPixel(scratch, x, height - 1, markers[x]);
    uint8_t label[256];
    std::fill(label, label + 256, kLabelOther);
    const uint8_t near_labels[4] = {kLabelNearWhite, kLabelOther, kLabelNearGreen, kLabelNearBlue};
    for (int32_t k = 3; k >= 0; --k) label[index_of(PixelWord(markers[k]))] = near_labels[k];
    const uint32_t white = PixelWord(markers[0]), black = PixelWord(markers[1]);
    const uint32_t green = PixelWord(markers[2]), blue = PixelWord(markers[3]);
    // Exactly white and black first, in a loop the compiler can vectorise; other colours
    // are looked up afterwards.
    constexpr uint8_t kPending = 0xFF;
    auto slow = [&](uint32_t word) {
      return word == green ? uint8_t{kLabelGreen} : word == blue ? uint8_t{kLabelBlue} : label[index_of(word)];
    };
    // Rows are labelled from the top down, and the background fill's first sweep follows
    // each row while it is at hand. The marker pixels lie in the bottom row.
    const bool inside = width <= scratch.width && height <= scratch.height;
    for (int32_t r = height - 1; r >= 0; --r) {
      const int32_t y = height - 1 - r;
      uint8_t* line = mask.row(r);
      if (inside) {
        const uint32_t* src = scratch.pixels.data() + static_cast<size_t>(y) * scratch.width;
        uint8_t any = 0;
        for (int32_t c = 0; c < width; ++c) {
          const uint32_t word = src[c];
          const uint8_t v = word == white ? uint8_t{kLabelWhite} : word == black ? uint8_t{kLabelBlack} : kPending;
          line[c] = v;
          any |= v == kPending;
        }
        if (any)
          for (int32_t c = 0; c < width; ++c)
            if (line[c] == kPending) line[c] = slow(src[c]);
      } else {
        for (int32_t c = 0; c < width; ++c) {
          const uint32_t word = Word(scratch, c, y);
          line[c] = word == white ? uint8_t{kLabelWhite} : word == black ? uint8_t{kLabelBlack} : slow(word);
        }
      }
      if (r == 0) {
        // Marker pixels that did not fit on the surface still count as painted.
        const uint8_t marker_labels[4] = {kLabelWhite, kLabelBlack, kLabelGreen, kLabelBlue};
        for (int32_t c = 0; c < std::min<int32_t>(4, width); ++c) line[c] = marker_labels[c];
      }
      SweepBackgroundDown(mask, r);
    }
    LabelLineDrawing(mask, use_outside, true);
    rule = use_outside ? MaskRule::kShapeIsNotFilled : MaskRule::kShapeIsFilled;
  } else {
    const uint8_t background = index_of(Word(scratch, 0, height - 1));
    FillMask(mask, scratch, [&](uint32_t word) {
      return index_of(word) != background ? kMaskShape : kMaskBackground;
    });
  }
  FinishMask(mask, rule, widen);
  return TraceMask(list, mask);
}
