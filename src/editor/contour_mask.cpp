#include "editor/contour_mask.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Which cells a fill may enter: every cell whose value is none of `stop` (up to three
// values), or with `only`, exactly the cells of value stop[0].
struct FillRule {
  uint8_t stop[3];
  bool only = false;
  bool operator()(uint8_t v) const {
    return only ? v == stop[0] : (v != stop[0] && v != stop[1] && v != stop[2]);
  }
};

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;

// The high bit of every zero byte of v (exact for each byte).
inline uint64_t ZeroBytes(uint64_t v) { return ~(((v & kLow7) + kLow7) | v) & kHigh; }

// The high bit of every byte of the 8 that a fill may not enter.
inline uint64_t StopBytes(uint64_t x, const FillRule& rule) {
  if (rule.only) return ~ZeroBytes(x ^ (rule.stop[0] * kOnes)) & kHigh;
  return ZeroBytes(x ^ (rule.stop[0] * kOnes)) | ZeroBytes(x ^ (rule.stop[1] * kOnes)) |
         ZeroBytes(x ^ (rule.stop[2] * kOnes));
}

inline uint64_t Load8(const uint8_t* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

#if defined(__SSE2__)
// The bits of the 16 cells at p that a fill may not enter.
inline uint32_t StopBits16(const uint8_t* p, const FillRule& rule) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i stop;
  if (rule.only) {
    stop = _mm_xor_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(rule.stop[0]))), _mm_set1_epi8(-1));
  } else {
    stop = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(rule.stop[0]))),
                        _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(rule.stop[1]))));
    stop = _mm_or_si128(stop, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(rule.stop[2]))));
  }
  return static_cast<uint32_t>(_mm_movemask_epi8(stop));
}
#endif

// The first cell at or after `from` (before `end`) that the fill may not enter, or `end`.
inline int32_t StopRight(const uint8_t* line, int32_t from, int32_t end, const FillRule& rule) {
  int32_t c = from;
#if defined(__SSE2__)
  for (; c + 16 <= end; c += 16)
    if (const uint32_t m = StopBits16(line + c, rule)) return c + __builtin_ctz(m);
#endif
  for (; c + 8 <= end; c += 8)
    if (const uint64_t m = StopBytes(Load8(line + c), rule)) return c + __builtin_ctzll(m) / 8;
  for (; c < end; ++c)
    if (!rule(line[c])) return c;
  return end;
}

// The last cell at or before `from` that the fill may not enter, or -1.
inline int32_t StopLeft(const uint8_t* line, int32_t from, const FillRule& rule) {
  int32_t c = from;
#if defined(__SSE2__)
  for (; c >= 15; c -= 16)
    if (const uint32_t m = StopBits16(line + c - 15, rule)) return c - 15 + (31 - __builtin_clz(m));
#endif
  for (; c >= 7; c -= 8)
    if (const uint64_t m = StopBytes(Load8(line + c - 7), rule)) return c - 7 + (63 - __builtin_clzll(m)) / 8;
  for (; c >= 0; --c)
    if (!rule(line[c])) return c;
  return -1;
}

// The first cell at or after `from` (before `end`) that the fill may enter, or `end`.
inline int32_t EnterRight(const uint8_t* line, int32_t from, int32_t end, const FillRule& rule) {
  int32_t c = from;
#if defined(__SSE2__)
  for (; c + 16 <= end; c += 16)
    if (const uint32_t m = ~StopBits16(line + c, rule) & 0xFFFFu) return c + __builtin_ctz(m);
#endif
  for (; c < end; ++c)
    if (rule(line[c])) return c;
  return end;
}

// A run of pixels [left, right] in `row` still to be looked at, entered from the row
// `row - dy`, where the same columns are filled.
struct Segment {
  int32_t row;
  int32_t left;
  int32_t right;
  int32_t dy;
};

// 4-connected seed fill (scanline, remembering the parent run so that each pixel is looked
// at about twice) of the cells the rule lets in, from (x, row). Every filled cell gets
// `value`, which the rule must keep out.
void SeedFill(ContourMask& m, int32_t x, int32_t row, const FillRule& rule, uint8_t value,
              std::vector<Segment>& stack) {
  if (!rule(m.row(row)[x])) return;
  const int32_t w = m.width, h = m.height;
  stack.clear();
  // The row above is looked at from the start pixel, the start row itself (and from it the
  // row below) as if entered from above.
  stack.push_back({row + 1, x, x, 1});
  stack.push_back({row, x, x, -1});
  while (!stack.empty()) {
    const Segment s = stack.back();
    stack.pop_back();
    const int32_t y = s.row;
    if (y < 0 || y >= h) continue;
    uint8_t* line = m.row(y);
    int32_t c = s.left;
    int32_t start = c;
    if (rule(line[c])) {
      // Extend to the left of the parent's run.
      start = StopLeft(line, c, rule) + 1;
      if (start < s.left) stack.push_back({y - s.dy, start, s.left - 1, -s.dy});
    } else {
      c = EnterRight(line, c + 1, s.right + 1, rule);
      start = c;
    }
    while (c <= s.right) {
      const int32_t end = StopRight(line, c, w, rule);
      std::memset(line + start, value, static_cast<size_t>(end - start));
      stack.push_back({y + s.dy, start, end - 1, s.dy});
      if (end > s.right + 1) stack.push_back({y - s.dy, s.right + 1, end - 1, -s.dy});
      c = EnterRight(line, std::min(end + 1, s.right + 1), s.right + 1, rule);
      start = c;
    }
  }
}

// The background fill: the area SeedFill from the top-left cell would give, for an area
// that covers much of the picture. A sweep down and a sweep up the rows fill every run of
// enterable cells next to a filled cell of the row before; what a run filled on the way up
// reaches below it (pockets open upwards) is filled with SeedFill. Rows are visited in
// order, which keeps memory reads sequential.
const FillRule kBackgroundRule{{kLabelBlack, kLabelOutside, kLabelOutside}};

// Fills the runs of row y that touch a filled cell of row `from`; with `repair`,
// seed-fills what each newly filled run touches in row `from`.
void SweepRow(ContourMask& m, int32_t y, int32_t from, bool repair, std::vector<Segment>& stack) {
  const FillRule& rule = kBackgroundRule;
  const int32_t w = m.width;
  uint8_t* line = m.row(y);
  const uint8_t* near = m.row(from);
  // Rows beyond the area's extent are passed over at once.
  if (!std::memchr(near, kLabelOutside, static_cast<size_t>(w))) return;
  int32_t c = EnterRight(line, 0, w, rule);
  while (c < w) {
    const int32_t end = StopRight(line, c, w, rule);
    bool touches = false;
    if (end - c < 32) {
      // Short runs (noisy pictures have many) without the library calls.
      for (int32_t k = c; k < end && !touches; ++k) touches = near[k] == kLabelOutside;
      if (touches)
        for (int32_t k = c; k < end; ++k) line[k] = kLabelOutside;
    } else if (std::memchr(near + c, kLabelOutside, static_cast<size_t>(end - c))) {
      touches = true;
      std::memset(line + c, kLabelOutside, static_cast<size_t>(end - c));
    }
    if (touches) {
      if (repair)
        for (int32_t k = EnterRight(near, c, end, rule); k < end; k = EnterRight(near, k + 1, end, rule))
          SeedFill(m, k, from, rule, kLabelOutside, stack);
    }
    c = EnterRight(line, end, w, rule);
  }
}

}  // namespace

void SweepBackgroundDown(ContourMask& m, int32_t row) {
  const int32_t top = m.height - 1;
  if (row == top) {
    uint8_t* first = m.row(top);
    if (!kBackgroundRule(first[0])) return;
    const int32_t b = StopRight(first, 0, m.width, kBackgroundRule);
    std::memset(first, kLabelOutside, static_cast<size_t>(b));
    return;
  }
  std::vector<Segment> unused;
  SweepRow(m, row, row + 1, false, unused);
}

namespace {

// Reads as green's index: the trigger of the passes.
bool ReadsGreen(uint8_t v) { return v == kLabelGreen || v == kLabelOutside || v == kLabelNearGreen; }

}  // namespace

void LabelLineDrawing(ContourMask& m, bool use_outside, bool swept_down) {
  if (m.width <= 0 || m.height <= 0) return;
  const int32_t w = m.width, top = m.height - 1;
  std::vector<Segment> stack;
  // The background reachable from the top-left corner, bounded by black, and then, bounded
  // by white, that background together with every line touching it. The second fill only
  // adds what lies beyond the first one's black border (everything next to the first fill
  // that it did not take is black), so it starts from those black cells instead of going
  // over the background again.
  if (!swept_down)
    for (int32_t r = top; r >= 0; --r) SweepBackgroundDown(m, r);
  for (int32_t r = 1; r <= top; ++r) SweepRow(m, r, r - 1, true, stack);
  // The second fill starts from each run of black cells next to that background. A run it
  // has already reached is no longer black, so each line is filled from one seed.
  const FillRule not_black{{kLabelBlack, 0, 0}, true};
  const FillRule beyond{{kLabelWhite, kLabelOutside, kLabelOutside}};
  for (int32_t r = 0; r <= top; ++r) {
    const uint8_t* line = m.row(r);
    const uint8_t* up = r < top ? m.row(r + 1) : nullptr;
    const uint8_t* down = r > 0 ? m.row(r - 1) : nullptr;
    for (int32_t c = EnterRight(line, 0, w, not_black); c < w;) {
      const int32_t end = StopRight(line, c, w, not_black);
      bool touches = (c > 0 && line[c - 1] == kLabelOutside) || (end < w && line[end] == kLabelOutside);
      if (!touches && end - c < 32) {
        // Short runs (noisy pictures have many) without the library calls.
        for (int32_t k = c; k < end && !touches; ++k)
          touches = (up && up[k] == kLabelOutside) || (down && down[k] == kLabelOutside);
      } else if (!touches) {
        const size_t n = static_cast<size_t>(end - c);
        touches = (up && std::memchr(up + c, kLabelOutside, n)) || (down && std::memchr(down + c, kLabelOutside, n));
      }
      if (touches) SeedFill(m, c, r, beyond, kLabelOutside, stack);
      c = EnterRight(line, end, w, not_black);
    }
  }

  // Each pass looks for a pixel that reads as white with a pixel that reads as green directly
  // left (first pass) or right (second pass) of it, and fills from there: with use_outside
  // everything up to exactly green, otherwise the exactly white area around it (nothing when
  // the pixel is not exactly white). Fills never change a pixel of the outside, and a pixel
  // that reads as green and is filled lies in the same area as every white pixel next to
  // it, so the order in which the passes meet the areas changes nothing: one look along
  // each row will do. A run of such pixels lies in one area, so only the pixels beside each
  // run's two ends need looking at.
  const bool near_white = use_outside && std::memchr(m.cells.data(), kLabelNearWhite, m.cells.size()) != nullptr;
  auto starts = [&](uint8_t v) { return v == kLabelWhite || (use_outside && v == kLabelNearWhite); };
  for (int32_t r = top; r >= 0; --r) {
    uint8_t* line = m.row(r);
    int32_t c = 0;
    while (c < w) {
      int32_t start;
      if (use_outside && near_white) {
        start = c;
        while (start < w && !starts(line[start])) ++start;
        if (start == w) break;
      } else {
        const void* hit = std::memchr(line + c, kLabelWhite, static_cast<size_t>(w - c));
        if (!hit) break;
        start = static_cast<int32_t>(static_cast<const uint8_t*>(hit) - line);
      }
      int32_t end = start;
      while (end + 1 < w && starts(line[end + 1])) ++end;
      const bool beside =
          (start > 0 && ReadsGreen(line[start - 1])) || (end + 1 < w && ReadsGreen(line[end + 1]));
      if (beside) {
        if (use_outside)
          SeedFill(m, start, r, FillRule{{kLabelGreen, kLabelOutside, kLabelFilled}}, kLabelFilled, stack);
        else
          SeedFill(m, start, r, FillRule{{kLabelWhite, 0, 0}, true}, kLabelFilled, stack);
      }
      c = end + 1;
    }
  }
}

void FinishMask(ContourMask& m, MaskRule rule, bool widen) {
  const int32_t w = m.width, h = m.height;
  if (w <= 0 || h <= 0) return;
  auto convert = [&](int32_t r) {
    uint8_t* line = m.row(r);
    if (r == 0 || r == h - 1) {
      std::memset(line, kMaskBackground, static_cast<size_t>(w));
      return;
    }
    if (rule != MaskRule::kShapeIsSet) {
      const uint8_t invert = rule == MaskRule::kShapeIsNotFilled ? 1 : 0;
      for (int32_t c = 0; c < w; ++c) {
        const uint8_t v = line[c];
        const uint8_t blue = (v == kLabelFilled) | (v == kLabelBlue) | (v == kLabelNearBlue);
        line[c] = static_cast<uint8_t>(blue ^ invert);
      }
    }
    line[0] = kMaskBackground;
    line[w - 1] = kMaskBackground;
  };
  if (!widen || w < 3 || h < 3) {
    for (int32_t r = 0; r < h; ++r) convert(r);
    return;
  }
  // Row by row, keeping the rows below and at the one being grown as they were before.
  std::vector<uint8_t> below(static_cast<size_t>(w)), here(static_cast<size_t>(w));
  convert(0);
  convert(1);
  std::memcpy(below.data(), m.row(0), static_cast<size_t>(w));
  for (int32_t r = 1; r < h - 1; ++r) {
    convert(r + 1);
    uint8_t* line = m.row(r);
    std::memcpy(here.data(), line, static_cast<size_t>(w));
    const uint8_t* above = m.row(r + 1);
    for (int32_t c = 1; c < w - 1; ++c)
      line[c] = here[c] | below[c] | above[c] | here[c - 1] | here[c + 1];
    below.swap(here);
  }
}

ContourMask LineDrawingMask(const IndexPixels& pixels, const LineDrawingIndices& indices,
                            bool use_outside) {
  ContourMask m;
  m.width = pixels.width;
  m.height = pixels.height;
  m.cells.assign(static_cast<size_t>(m.width) * m.height, kLabelOther);
  if (m.width <= 0 || m.height <= 0) return m;
  // Where the palette gives two of the colours one index, the first of white, black,
  // green, blue wins.
  uint8_t label[256];
  std::fill(label, label + 256, kLabelOther);
  label[indices.blue] = kLabelBlue;
  label[indices.green] = kLabelGreen;
  label[indices.black] = kLabelBlack;
  label[indices.white] = kLabelWhite;
  for (int32_t r = 0; r < m.height; ++r) {
    const uint8_t* src = pixels.data + static_cast<size_t>(r) * pixels.stride;
    uint8_t* dst = m.row(r);
    for (int32_t c = 0; c < m.width; ++c) dst[c] = label[src[c]];
  }
  const uint8_t markers[4] = {kLabelWhite, kLabelBlack, kLabelGreen, kLabelBlue};
  for (int32_t c = 0; c < std::min<int32_t>(4, m.width); ++c) m.row(0)[c] = markers[c];
  LabelLineDrawing(m, use_outside);
  for (uint8_t& v : m.cells) {
    const bool filled = v == kLabelFilled || v == kLabelBlue;
    v = (filled != use_outside) ? kMaskShape : kMaskBackground;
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
