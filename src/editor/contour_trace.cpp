#include "editor/contour_trace.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <utility>

bool TraceBorder(ContourMask& mask, MaskPoint start, int32_t start_dir,
                 std::vector<MaskPoint>& points) {
  points.clear();
  const int32_t w = mask.width;
  uint8_t* cells = mask.cells.data();
  // Offsets of the eight neighbours in the cell array.
  const std::ptrdiff_t offset[8] = {1, 1 - w, -w, -w - 1, -1, w - 1, w, w + 1};
  std::ptrdiff_t here = static_cast<std::ptrdiff_t>(start.row) * w + start.col;

  bool any = false;
  for (int k = 0; k < 8; ++k) any = any || cells[here + offset[k]] != kMaskBackground;
  if (!any) {
    points.push_back(start);
    cells[here] = kMaskIsolated;
    return true;
  }

  MaskPoint p = start;
  int32_t back = start_dir;
  int32_t first_dir = -1;
  // Every step enters a cell from one of its eight neighbours, never twice the same way
  // before the boundary closes; the bound only keeps a mask that breaks the rules (a set
  // border cell) from running for ever.
  const int64_t most_steps = 8 * static_cast<int64_t>(mask.width) * mask.height + 8;
  bool complete = true;
  for (int64_t step = 0; step < most_steps; ++step) {
    if (static_cast<int32_t>(points.size()) < kMaxTracePoints)
      points.push_back(p);
    else
      complete = false;
    cells[here] = kMaskTraced;
    int32_t e = back;
    for (int k = 1; k <= 8; ++k) {
      const int32_t dir = (back + k) & 7;
      if (cells[here + offset[dir]] != kMaskBackground) {
        e = dir;
        break;
      }
    }
    const bool first_step = first_dir < 0;
    if (first_step) first_dir = e;
    if (!first_step && p == start && e == first_dir) return complete;
    p.row += kDirRow[e];
    p.col += kDirCol[e];
    here += offset[e];
    back = (e + 4) & 7;
  }
  return false;
}

std::vector<OutlinePoint> CornerPoints(const std::vector<MaskPoint>& trace, int32_t height) {
  std::vector<OutlinePoint> out;
  const size_t n = trace.size();
  auto picture = [height](const MaskPoint& m) { return OutlinePoint{m.col, height - 1 - m.row}; };
  if (n == 0) return out;
  out.push_back(picture(trace[0]));
  // The step leaving the previous point; none for the first point.
  bool have_prev = false;
  int32_t prev_dr = 0, prev_dc = 0;
  for (size_t i = 1; i + 1 < n; ++i) {
    const int32_t dr = trace[i + 1].row - trace[i].row;
    const int32_t dc = trace[i + 1].col - trace[i].col;
    if (!have_prev || dr != prev_dr || dc != prev_dc) out.push_back(picture(trace[i]));
    have_prev = true;
    prev_dr = dr;
    prev_dc = dc;
  }
  if (n > 1) out.push_back(picture(trace[n - 1]));
  return out;
}

namespace {

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;

// The high bit of every zero byte of v (exact for each byte).
inline uint64_t ZeroBytes(uint64_t v) { return ~(((v & kLow7) + kLow7) | v) & kHigh; }

inline uint64_t Load8(const uint8_t* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

// The high bit of each of the 8 cells from `c` on that may start a trace: shape cells with a
// background cell above, left, below or right. Needs the cells c - 1 .. c + 8.
inline uint64_t StartCandidates(const ContourMask& m, int32_t r, int32_t c) {
  const uint8_t* line = m.row(r) + c;
  const uint64_t shape = ZeroBytes(Load8(line) ^ kOnes);
  if (!shape) return 0;
  const uint64_t open = ZeroBytes(Load8(m.row(r + 1) + c)) | ZeroBytes(Load8(line - 1)) |
                        ZeroBytes(Load8(m.row(r - 1) + c)) | ZeroBytes(Load8(line + 1));
  return shape & open;
}

#if defined(__SSE2__)
// The same for 16 cells, as bits. Needs the cells c - 1 .. c + 16.
inline uint32_t StartCandidates16(const ContourMask& m, int32_t r, int32_t c) {
  auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const uint8_t* line = m.row(r) + c;
  const __m128i zero = _mm_setzero_si128();
  const __m128i shape = _mm_cmpeq_epi8(load(line), _mm_set1_epi8(kMaskShape));
  if (!_mm_movemask_epi8(shape)) return 0;
  __m128i open = _mm_or_si128(_mm_cmpeq_epi8(load(m.row(r + 1) + c), zero), _mm_cmpeq_epi8(load(line - 1), zero));
  open = _mm_or_si128(open, _mm_cmpeq_epi8(load(m.row(r - 1) + c), zero));
  open = _mm_or_si128(open, _mm_cmpeq_epi8(load(line + 1), zero));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_and_si128(shape, open)));
}
#endif

// Scans the mask bottom row first and calls kept(trace, is_outer) for every trace of more
// than kMinTracePoints points and too_long() for every boundary too long to trace.
template <class Kept, class TooLong>
void ScanMask(ContourMask& mask, Kept kept, TooLong too_long) {
  const int32_t w = mask.width;
  const int32_t h = mask.height;
  std::vector<MaskPoint> trace;
  trace.reserve(4096);
  for (int32_t r = 1; r < h - 1; ++r) {
    // Tracing only ever turns shape cells into traced ones, so a row without shape cells
    // can start no trace.
    if (!std::memchr(mask.row(r) + 1, kMaskShape, static_cast<size_t>(std::max(w - 2, 0)))) continue;
    int32_t c = 1;
    while (c < w - 1) {
      // Skip 16 (or 8) cells at a time while none of them can start a trace. Tracing changes
      // cells of this row and others, so the cells are looked at afresh after every start.
#if defined(__SSE2__)
      if (c + 17 <= w) {
        const uint32_t m = StartCandidates16(mask, r, c);
        if (!m) {
          c += 16;
          continue;
        }
        c += __builtin_ctz(m);
      } else
#endif
      if (c + 9 <= w) {
        const uint64_t m = StartCandidates(mask, r, c);
        if (!m) {
          c += 8;
          continue;
        }
        c += __builtin_ctzll(m) / 8;
        if (c >= w - 1) break;
      }
      const uint8_t* line = mask.row(r);
      if (line[c] != kMaskShape) {
        ++c;
        continue;
      }
      // The first background neighbour in the order above, left, below, right.
      int32_t dir;
      if (mask.row(r + 1)[c] == kMaskBackground)
        dir = 6;
      else if (line[c - 1] == kMaskBackground)
        dir = 4;
      else if (mask.row(r - 1)[c] == kMaskBackground)
        dir = 2;
      else if (line[c + 1] == kMaskBackground)
        dir = 0;
      else {
        ++c;
        continue;
      }
      const bool complete = TraceBorder(mask, {r, c}, dir, trace);
      ++c;
      if (!complete)
        too_long();
      else if (static_cast<int32_t>(trace.size()) > kMinTracePoints)
        kept(trace, dir == 4 ? 1 : 0);
    }
  }
}

}  // namespace

bool TraceMask(OutlineList& list, ContourMask& mask) {
  ClearOutlines(list);
  const int32_t h = mask.height;
  ScanMask(
      mask,
      [&](const std::vector<MaskPoint>& trace, int32_t is_outer) {
        Outline& o = list.outlines[list.count];
        o.points = CornerPoints(trace, h);
        o.point_count = static_cast<int32_t>(o.points.size());
        o.is_outer = is_outer;
        if (list.count < OutlineList::kMaxCount) ++list.count;
      },
      [&] { ++list.too_long; });
  return list.count > 0;
}

TraceTally TallyMask(ContourMask& mask) {
  TraceTally tally;
  const int32_t h = mask.height;
  ScanMask(
      mask,
      [&](const std::vector<MaskPoint>& trace, int32_t) {
        ++tally.outlines;
        tally.points += static_cast<int64_t>(CornerPoints(trace, h).size());
      },
      [&] { ++tally.too_long; });
  return tally;
}
