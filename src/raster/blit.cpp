/*
 * Combines a destination surface with a source picture, a brush colour or nothing, pixel by pixel,
 * according to a raster operation. BitBlt, PatBlt and StretchBlt check their arguments, clip the
 * target rectangle to the drawable area and hand ApplyOp a callback that supplies source words;
 * Combine works out each result. Black and white fills in BitBlt skip that path and write whole
 * rows. StretchBlt first resamples the source into a temporary block, using column and row weights
 * from Taps, so its reading is finished before its first write.
 */
#include "raster/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "numeric/saturate.h"

namespace {

constexpr std::uint32_t kRgb = 0x00FFFFFFu;
constexpr std::uint32_t kOpaque = 0xFF000000u;

bool KnownOp(RasterOp rop) {
  switch (rop) {
    case SRCCOPY: case SRCPAINT: case SRCAND: case SRCINVERT: case NOTSRCCOPY:
    case MERGEPAINT: case DSTINVERT: case PATCOPY: case PATINVERT: case BLACKNESS:
    case WHITENESS:
      return true;
  }
  return false;
}

// The operations work on all 32 bits and the last step replaces the top byte, so inverting cannot
// disturb it: DSTINVERT turns 0xFF102030 into 0xFFEFDFCF.
std::uint32_t Combine(RasterOp rop, std::uint32_t d, std::uint32_t s, std::uint32_t pattern) {
  std::uint32_t r = 0;
  switch (rop) {
    case SRCCOPY: r = s; break;
    case SRCPAINT: r = d | s; break;
    case SRCAND: r = d & s; break;
    case SRCINVERT: r = d ^ s; break;
    case NOTSRCCOPY: r = ~s; break;
    case MERGEPAINT: r = d | ~s; break;
    case DSTINVERT: r = ~d; break;
    case PATCOPY: r = pattern; break;
    case PATINVERT: r = d ^ pattern; break;
    case BLACKNESS: r = 0; break;
    case WHITENESS: r = kRgb; break;
  }
  return (r & kRgb) | kOpaque;
}

// Applies the operation over `area` of the destination; `source_at(x, y)` gives the source
// word for destination pixel (x, y), or false when there is none.
template <typename SourceAt>
void ApplyOp(Surface& dest, const Rect& area, RasterOp rop, std::uint32_t pattern,
             SourceAt&& source_at) {
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = dest.pixels.data() + static_cast<std::size_t>(y) * dest.width;
    for (std::int32_t x = area.left; x < area.right; ++x) {
      std::uint32_t s = 0;
      // A pixel without a source word keeps its old value; it is not treated as black here.
      if (!source_at(x, y, s)) continue;
      row[x] = Combine(rop, row[x], s, pattern);
    }
  }
}

// For each of `n` destination steps, the source positions it covers with their weights
// (area averaging) or the single nearest source position.
struct Tap {
  // Source column or row; -1 stands for a nearest position outside the source, which SourceWord
  // turns into black.
  std::int32_t index;
  // Share of the destination step that this position covers, 1.0 in nearest mode. The shares of a
  // step add up to 1, less whatever part of it lies outside the source.
  double weight;
};

// Taps of the destination steps first..last-1 of n over source positions src_start ..
// src_start + src_len - 1 (reversed when mirrored). Only source positions in
// [0, src_limit) are listed: the others read as black and add nothing to an average.
std::vector<std::vector<Tap>> Taps(std::int64_t first, std::int64_t last, std::int64_t n,
                                   std::int64_t src_start, std::int64_t src_len,
                                   std::int64_t src_limit, bool mirror, bool average) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(last - first));
  const double scale = static_cast<double>(src_len) / static_cast<double>(n);
  // Turns a step k counted from the block's start into a source position. With src_start 10 and
  // src_len 4, k = 0 gives 10, or 13 when mirrored.
  auto src_pos = [&](std::int64_t k) { return mirror ? src_start + src_len - 1 - k : src_start + k; };
  auto inside = [&](std::int64_t pos) { return pos >= 0 && pos < src_limit; };
  for (std::int64_t i = first; i < last; ++i) {
    auto& list = taps[static_cast<std::size_t>(i - first)];
    if (!average) {
      // Samples at the middle of the step: 4 source positions onto 2 steps give scale 2, so steps
      // 0 and 1 take k = 1 and k = 3. The minimum keeps k inside the block should rounding reach
      // src_len.
      const std::int64_t k = std::min(src_len - 1, static_cast<std::int64_t>((i + 0.5) * scale));
      // A tap is added even outside the source, because StretchBlt reads element 0 of each
      // nearest-mode list without checking its size.
      list.push_back(Tap{static_cast<std::int32_t>(inside(src_pos(k)) ? src_pos(k) : -1), 1.0});
      continue;
    }
    const double from = i * scale, to = (i + 1) * scale;
    std::int64_t k0 = static_cast<std::int64_t>(std::floor(from));
    std::int64_t k1 = std::min(src_len, static_cast<std::int64_t>(std::ceil(to)));
    // Keep k where src_pos(k) lies inside the source.
    if (mirror) {
      // Solving 0 <= src_start + src_len - 1 - k < src_limit for k swaps the roles of the two
      // source edges: the far edge now bounds k from below.
      k0 = std::max(k0, src_start + src_len - src_limit);
      k1 = std::min(k1, src_start + src_len);
    } else {
      k0 = std::max(k0, -src_start);
      k1 = std::min(k1, src_limit - src_start);
    }
    for (std::int64_t k = k0; k < k1; ++k) {
      // For 3 source positions onto 2 steps, step 0 spans 0 to 1.5: it overlaps k = 0 by 1 and k =
      // 1 by 0.5, giving weights 2/3 and 1/3.
      const double overlap = std::min(to, k + 1.0) - std::max(from, static_cast<double>(k));
      // Drops slivers that exist only because a step's edge was rounded in floating point.
      if (overlap > 1e-12)
        list.push_back(Tap{static_cast<std::int32_t>(src_pos(k)), overlap / (to - from)});
    }
  }
  return taps;
}

std::uint32_t SourceWord(const Surface& s, std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return s.pixels[static_cast<std::size_t>(y) * s.width + x] & kRgb;
}

}  // namespace

bool UsesSource(RasterOp rop) {
  return rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS && rop != PATCOPY &&
         rop != PATINVERT;
}

bool BitBlt(Surface& dest, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, const Surface* source, std::int32_t sx, std::int32_t sy,
            RasterOp rop) {
  if (!KnownOp(rop) || rop == PATCOPY || rop == PATINVERT) return false;
  if (UsesSource(rop) && (source == nullptr || IsEmptySurface(*source))) return false;
  if (IsEmptySurface(dest)) return false;
  // An empty size is a success that draws nothing, but only after the checks above, so a missing
  // source still gives false. StretchBlt instead returns false for a zero size.
  if (width <= 0 || height <= 0) return true;
  const Rect area = IntersectRect(DrawableRect(dest), Rect{x, y, SaturatedAdd(x, width), SaturatedAdd(y, height)});
  if (IsEmptyRect(area)) return true;
  if (rop == BLACKNESS || rop == WHITENESS) {
    // One colour whatever lies there: whole rows at a time (a new board is filled so).
    const std::uint32_t word = Combine(rop, 0, 0, 0);
    for (std::int32_t r = area.top; r < area.bottom; ++r)
      std::fill_n(dest.pixels.data() + static_cast<std::size_t>(r) * dest.width + area.left, area.right - area.left, word);
    return true;
  }
  if (!UsesSource(rop)) {
    // Only DSTINVERT gets this far. The callback leaves the source word at 0, which Combine
    // ignores for this operation.
    ApplyOp(dest, area, rop, 0, [](std::int32_t, std::int32_t, std::uint32_t&) { return true; });
    return true;
  }
  // A copy of the source block when source and destination are one surface.
  const Surface* src = source;
  Surface copy;
  std::int32_t ox = sx - x, oy = sy - y;  // source position = destination position + offset
  // Without the copy, moving a block down by one row would read rows that the loop had already
  // overwritten, smearing the first row over the rest.
  if (source == &dest) {
    // Just the pixels the clipped area will read, cut to the surface. If none remain, no
    // destination pixel has a source and there is nothing to change.
    const Rect block = IntersectRect(Rect{0, 0, source->width, source->height},
                                     Rect{area.left + ox, area.top + oy, area.right + ox, area.bottom + oy});
    if (IsEmptyRect(block)) return true;
    CreateSurface(copy, nullptr, block.right - block.left, block.bottom - block.top);
    for (std::int32_t r = block.top; r < block.bottom; ++r)
      std::copy_n(source->pixels.data() + static_cast<std::size_t>(r) * source->width + block.left,
                  copy.width, copy.pixels.data() + static_cast<std::size_t>(r - block.top) * copy.width);
    src = &copy;
    // The offsets must now lead into the copy. With area.left 5 and ox -3 the block starts at
    // column 2, so ox becomes -5 and destination column 5 reads column 0 of the copy.
    ox -= block.left;
    oy -= block.top;
  }
  ApplyOp(dest, area, rop, 0, [&](std::int32_t dx, std::int32_t dy, std::uint32_t& s) {
    const std::int32_t px = dx + ox, py = dy + oy;
    if (px < 0 || py < 0 || px >= src->width || py >= src->height) return false;
    s = src->pixels[static_cast<std::size_t>(py) * src->width + px];
    return true;
  });
  return true;
}

bool PatBlt(Surface& dest, const Brush& brush, std::int32_t x, std::int32_t y,
            std::int32_t width, std::int32_t height, RasterOp rop) {
  if (!KnownOp(rop) || UsesSource(rop) || IsEmptySurface(dest)) return false;
  // A null brush succeeds without drawing, but only for the two operations that use the brush; the
  // others go ahead whatever the brush is.
  if ((rop == PATCOPY || rop == PATINVERT) && IsNullBrush(brush)) return true;
  // Putting the corners in order lets a negative size extend left or up: x = 10 with width -4
  // covers columns 6 to 9.
  const Rect area =
      IntersectRect(DrawableRect(dest), NormalisedRect(x, y, SaturatedAdd(x, width), SaturatedAdd(y, height)));
  ApplyOp(dest, area, rop, PixelWord(brush.colour),
          [](std::int32_t, std::int32_t, std::uint32_t&) { return true; });
  return true;
}

bool StretchBlt(Surface& dest, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                const Surface* source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                std::int32_t sh, RasterOp rop) {
  if (!KnownOp(rop) || rop == PATCOPY || rop == PATINVERT || IsEmptySurface(dest)) return false;
  if (w == 0 || h == 0) return false;
  // BitBlt draws nothing for negative sizes, so the rectangle is put in order before it is passed
  // on.
  if (!UsesSource(rop)) return BitBlt(dest, std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h), nullptr, 0, 0, rop);
  if (source == nullptr || IsEmptySurface(*source) || sw == 0 || sh == 0) return false;
  // Put both rectangles in order; a mirror is needed where their directions differ.
  const bool mirror_x = (w < 0) != (sw < 0), mirror_y = (h < 0) != (sh < 0);
  const Rect d = NormalisedRect(x, y, x + w, y + h);
  const Rect sr = NormalisedRect(sx, sy, sx + sw, sy + sh);
  const std::int32_t dw = d.right - d.left, dh = d.bottom - d.top;
  const std::int32_t srw = sr.right - sr.left, srh = sr.bottom - sr.top;
  // Every stretch mode other than HALFTONE takes the nearest pixel.
  const bool average = dest.stretch_mode == HALFTONE;
  const Rect area = IntersectRect(DrawableRect(dest), d);
  if (IsEmptyRect(area)) return true;
  // Taps for the covered part of the destination only, indexed from area.left / area.top.
  const auto cols = Taps(area.left - d.left, area.right - d.left, dw, sr.left, srw,
                         source->width, mirror_x, average);
  const auto rows = Taps(area.top - d.top, area.bottom - d.top, dh, sr.top, srh,
                         source->height, mirror_y, average);

  // The scaled block over `area`, computed first so that source and destination may be one.
  const std::int32_t aw = area.right - area.left, ah = area.bottom - area.top;
  std::vector<std::uint32_t> block(static_cast<std::size_t>(aw) * ah);
  if (!average) {
    for (std::int32_t j = 0; j < ah; ++j)
      for (std::int32_t i = 0; i < aw; ++i)
        block[static_cast<std::size_t>(j) * aw + i] =
            SourceWord(*source, cols[i][0].index, rows[j][0].index);
  } else {
    // Running red, green and blue sums for one destination row, three per column, cleared before
    // each row.
    std::vector<double> acc(static_cast<std::size_t>(aw) * 3);
    for (std::int32_t j = 0; j < ah; ++j) {
      std::fill(acc.begin(), acc.end(), 0.0);
      for (const Tap& ty : rows[j]) {
        for (std::int32_t i = 0; i < aw; ++i) {
          for (const Tap& tx : cols[i]) {
            const std::uint32_t s = SourceWord(*source, tx.index, ty.index);
            // Column and row shares multiply: a source pixel with half the column weight and a
            // quarter of the row weight counts for an eighth.
            const double wgt = tx.weight * ty.weight;
            acc[3 * i] += wgt * ((s >> 16) & 0xFF);
            acc[3 * i + 1] += wgt * ((s >> 8) & 0xFF);
            acc[3 * i + 2] += wgt * (s & 0xFF);
          }
        }
      }
      for (std::int32_t i = 0; i < aw; ++i) {
        auto channel = [&](int c) {
          // The clamp keeps a rounded sum within one byte, so that it cannot spill into the
          // neighbouring channel when shifted.
          return static_cast<std::uint32_t>(std::clamp(std::lround(acc[3 * i + c]), 0L, 255L));
        };
        block[static_cast<std::size_t>(j) * aw + i] = channel(0) << 16 | channel(1) << 8 | channel(2);
      }
    }
  }
  // The block starts at the clipped area's corner, not at the destination rectangle's, so the
  // indices are taken relative to area.
  ApplyOp(dest, area, rop, 0, [&](std::int32_t px, std::int32_t py, std::uint32_t& s) {
    s = block[static_cast<std::size_t>(py - area.top) * aw + (px - area.left)];
    return true;
  });
  return true;
}
