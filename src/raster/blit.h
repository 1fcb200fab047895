#pragma once
// Block transfers with raster operations, and stretching.

#include <cstdint>

#include "raster/pens.h"
#include "raster/surface.h"

// Raster operations (the classic ternary codes) combining source S and destination D.
enum RasterOp : std::uint32_t {
  SRCCOPY = 0x00CC0020,     // S
  SRCPAINT = 0x00EE0086,    // D | S
  SRCAND = 0x008800C6,      // D & S
  SRCINVERT = 0x00660046,   // D ^ S
  NOTSRCCOPY = 0x00330008,  // ~S
  MERGEPAINT = 0x00BB0226,  // D | ~S
  DSTINVERT = 0x00550009,   // ~D
  PATCOPY = 0x00F00021,     // the brush
  PATINVERT = 0x005A0049,   // D ^ the brush
  BLACKNESS = 0x00000042,   // black
  WHITENESS = 0x00FF0062,   // white
};

// Whether the operation reads a source picture.
bool UsesSource(RasterOp rop);

// Combines width x height pixels of `source` at (sx, sy) into `dest` at (x, y). Operations
// without a source (DSTINVERT, BLACKNESS, WHITENESS) accept a null source. Pixels outside
// the destination's clip, and those whose source pixel lies outside the source, are left
// alone. The source may be the destination itself, overlapping or not. False for a missing
// source, a PATCOPY/PATINVERT (use PatBlt) or an unknown operation.
bool BitBlt(Surface& dest, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, const Surface* source, std::int32_t sx, std::int32_t sy,
            RasterOp rop);

// Operations without a source over a rectangle: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS,
// WHITENESS.
bool PatBlt(Surface& dest, const Brush& brush, std::int32_t x, std::int32_t y,
            std::int32_t width, std::int32_t height, RasterOp rop);

// Scales the source rectangle (sx, sy, sw, sh) onto the destination rectangle (x, y, w, h)
// and combines it with `rop`. A negative width or height on one side mirrors the picture.
// The destination's stretch mode picks the resampling: COLORONCOLOR takes the nearest
// source pixel, HALFTONE averages the source area each destination pixel covers. Source
// pixels outside the source read as black. False for empty rectangles or a missing source.
bool StretchBlt(Surface& dest, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                const Surface* source, std::int32_t sx, std::int32_t sy, std::int32_t sw,
                std::int32_t sh, RasterOp rop);
