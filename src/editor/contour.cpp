#include "editor/contour.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "editor/contour_runs.h"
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
// as a palette-index read gives it), remembered for the colours met so far in a small
// table, so that a picture of few colours costs one search per colour.
class IndexOf {
 public:
  explicit IndexOf(const Surface& s)
      : palette_(s.has_palette ? s.palette : DefaultColourTable()) {}
  uint8_t operator()(uint32_t word) {
    const uint32_t colour = word & 0x00FFFFFFu;
    Slot& slot = slots_[(colour * 2654435761u) >> (32 - kBits)];
    if (!slot.used || slot.colour != colour) {
      slot.used = true;
      slot.colour = colour;
      slot.index = static_cast<uint8_t>(NearestPaletteIndex(palette_, 256, colour));
    }
    return slot.index;
  }

 private:
  static constexpr int kBits = 10;
  struct Slot {
    uint32_t colour = 0;
    uint8_t index = 0;
    bool used = false;
  };
  const ColourTable& palette_;
  Slot slots_[1 << kBits] = {};
};

// A cell whose label is still to be looked up.
constexpr uint8_t kPending = 0xFF;

// Labels the n pixels at src that are exactly white or black, the others kPending; true when
// any is pending.
bool LabelExactly(const uint32_t* src, uint8_t* line, int32_t n, uint32_t white, uint32_t black) {
  int32_t c = 0;
  bool pending = false;
#if defined(__SSE2__)
  static_assert(kLabelWhite == 1 && kLabelBlack == 2, "labels are built from the comparison bits");
  const __m128i w = _mm_set1_epi32(static_cast<int>(white)), b = _mm_set1_epi32(static_cast<int>(black));
  __m128i any = _mm_setzero_si128();
  auto load = [src](int32_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k)); };
  for (; c + 16 <= n; c += 16) {
    // Asking for the pixels 2 KB ahead keeps the memory reads coming faster than the
    // hardware alone does (a prefetch past the end does no harm).
    _mm_prefetch(reinterpret_cast<const char*>(src + c + 512), _MM_HINT_T0);
    const __m128i p0 = load(c), p1 = load(c + 4), p2 = load(c + 8), p3 = load(c + 12);
    // Each comparison gives all-ones words; packing keeps them as all-ones bytes.
    const __m128i is_white = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(p0, w), _mm_cmpeq_epi32(p1, w)),
                                             _mm_packs_epi32(_mm_cmpeq_epi32(p2, w), _mm_cmpeq_epi32(p3, w)));
    const __m128i is_black = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(p0, b), _mm_cmpeq_epi32(p1, b)),
                                             _mm_packs_epi32(_mm_cmpeq_epi32(p2, b), _mm_cmpeq_epi32(p3, b)));
    const __m128i other = _mm_andnot_si128(_mm_or_si128(is_white, is_black), _mm_set1_epi8(-1));
    const __m128i v = _mm_or_si128(_mm_or_si128(_mm_and_si128(is_white, _mm_set1_epi8(1)),
                                                _mm_and_si128(is_black, _mm_set1_epi8(2))),
                                   other);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(line + c), v);
    any = _mm_or_si128(any, other);
  }
  pending = _mm_movemask_epi8(any) != 0;
#endif
  for (; c < n; ++c) {
    const uint32_t word = src[c];
    const uint8_t v = word == white ? uint8_t{kLabelWhite} : word == black ? uint8_t{kLabelBlack} : kPending;
    line[c] = v;
    pending = pending || v == kPending;
  }
  return pending;
}

// Surface pixels are stored top row first; the mask's rows run bottom-up. Pixels beyond the
// surface read as black.
uint32_t Word(const Surface& s, int32_t x, int32_t y) {
  return x < s.width && y < s.height ? s.pixels[static_cast<size_t>(y) * s.width + x]
                                     : PixelWord(RGB(0, 0, 0));
}

// Colour mode: labels the n pixels at src shape (1) where their palette index differs from
// the background's, else background (0). Pixels of the background's own colour, or of the
// colour met last (`other`, whose label is other_label), are labelled 16 at a time.
void ColourRow(const uint32_t* src, uint8_t* line, int32_t n, uint32_t background_colour, uint8_t background,
               IndexOf& index_of, uint32_t& other, uint8_t& other_label) {
  auto one = [&](int32_t c) {
    const uint32_t colour = src[c] & 0x00FFFFFFu;
    if (colour == background_colour) {
      line[c] = kMaskBackground;
      return;
    }
    if (colour != other) {
      other = colour;
      other_label = index_of(colour) != background ? kMaskShape : kMaskBackground;
    }
    line[c] = other_label;
  };
  int32_t c = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i bg = _mm_set1_epi32(static_cast<int>(background_colour));
  auto load = [&](int32_t k) {
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k)), rgb);
  };
  for (; c + 16 <= n; c += 16) {
    const __m128i ot = _mm_set1_epi32(static_cast<int>(other));
    const __m128i p0 = load(c), p1 = load(c + 4), p2 = load(c + 8), p3 = load(c + 12);
    const __m128i is_bg = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(p0, bg), _mm_cmpeq_epi32(p1, bg)),
                                          _mm_packs_epi32(_mm_cmpeq_epi32(p2, bg), _mm_cmpeq_epi32(p3, bg)));
    const __m128i is_other = _mm_packs_epi16(_mm_packs_epi32(_mm_cmpeq_epi32(p0, ot), _mm_cmpeq_epi32(p1, ot)),
                                             _mm_packs_epi32(_mm_cmpeq_epi32(p2, ot), _mm_cmpeq_epi32(p3, ot)));
    if (_mm_movemask_epi8(_mm_or_si128(is_bg, is_other)) == 0xFFFF) {
      // A pixel of the background's colour is never labelled as `other`, even if both match.
      const __m128i v = _mm_andnot_si128(is_bg, _mm_and_si128(is_other, _mm_set1_epi8(static_cast<char>(other_label))));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(line + c), v);
    } else {
      for (int32_t k = c; k < c + 16; ++k) one(k);
    }
  }
#endif
  for (; c < n; ++c) one(c);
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
  ContourMask mask;
  if (!OutlineMask(mask, scratch, width, height, board_flags, widen)) return false;
  return TraceMask(list, mask);
}

bool OutlineMask(ContourMask& mask, Surface& scratch, int32_t width, int32_t height,
                 uint8_t board_flags, bool widen) {
  if (IsEmptySurface(scratch) || width <= 0 || height <= 0 || width > kMaxSurfaceSide ||
      height > kMaxSurfaceSide)
    return false;
  const bool use_outside = (board_flags & kBoardFlagUseOutside) != 0;
  const bool line_drawing = GetPixel(scratch, 0, 0) == RGB(255, 255, 255);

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
    auto slow = [&](uint32_t word) {
      return word == green ? uint8_t{kLabelGreen} : word == blue ? uint8_t{kLabelBlue} : label[index_of(word)];
    };
    const bool inside = width <= scratch.width && height <= scratch.height;
    // Labels mask row r (the picture's row height - 1 - r) into `line`.
    auto label_row = [&](int32_t r, uint8_t* line) {
      const int32_t y = height - 1 - r;
      if (inside) {
        const uint32_t* src = scratch.pixels.data() + static_cast<size_t>(y) * scratch.width;
        if (LabelExactly(src, line, width, white, black))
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
    };
    // Rows are labelled from the top down, each into a row buffer from which its runs of
    // equal labels are taken; the fills then work on the runs, and the mask is written once
    // from them. A picture with too many runs is labelled into the mask instead, and the
    // cell fills do the work, the background fill's first sweep following each row.
    LabelRuns runs;
    ResetLabelRuns(runs, width, height);
    std::vector<uint8_t> row(static_cast<size_t>(width));
    bool by_runs = true;
    for (int32_t r = height - 1; r >= 0; --r) {
      if (by_runs) {
        label_row(r, row.data());
        if (AddRowRuns(runs, row.data(), r, LabelRunLimit(width, height, height - r))) continue;
        by_runs = false;
        ResetLabelRuns(runs, 0, 0);
        runs.runs.shrink_to_fit();
        for (int32_t above = height - 1; above > r; --above) {
          label_row(above, mask.row(above));
          SweepBackgroundDown(mask, above);
        }
        std::memcpy(mask.row(r), row.data(), row.size());
      } else {
        label_row(r, mask.row(r));
      }
      SweepBackgroundDown(mask, r);
    }
    if (by_runs) {
      WriteShapesByRuns(mask, runs, use_outside, widen);
      return true;
    }
    LabelLineDrawing(mask, use_outside, true);
    rule = use_outside ? MaskRule::kShapeIsNotFilled : MaskRule::kShapeIsFilled;
  } else {
    const uint32_t background_colour = Word(scratch, 0, height - 1) & 0x00FFFFFFu;
    const uint8_t background = index_of(background_colour);
    if (width <= scratch.width && height <= scratch.height) {
      uint32_t other = background_colour;
      uint8_t other_label = kMaskBackground;
      for (int32_t r = 0; r < height; ++r)
        ColourRow(scratch.pixels.data() + static_cast<size_t>(height - 1 - r) * scratch.width, mask.row(r), width,
                  background_colour, background, index_of, other, other_label);
    } else {
      FillMask(mask, scratch, [&](uint32_t word) {
        return index_of(word) != background ? kMaskShape : kMaskBackground;
      });
    }
  }
  FinishMask(mask, rule, widen);
  return true;
}
