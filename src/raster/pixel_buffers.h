#pragma once
// Device-independent pixel buffers exchanged with surfaces: rows run bottom-up (buffer row 0
// is the picture's bottom row) and each row is padded to a multiple of 4 bytes.
//
// Depths: 1, 4 and 8 bits hold palette indices; 16 bits hold 5-5-5 RGB words; 24 bits hold
// blue, green, red bytes; 32 bits hold blue, green, red and an unused byte.
// A negative height describes a top-down buffer (row 0 is the top row).

#include <cstddef>
#include <cstdint>
#include <span>

#include "raster/surface.h"

// Bytes in one row of a buffer `width` pixels wide at `bits` per pixel (padded to 4 bytes).
std::size_t DibRowBytes(std::int32_t width, int bits);
// Bytes of a whole buffer (|height| rows); 0 for an unsupported depth or size.
std::size_t DibImageBytes(std::int32_t width, std::int32_t height, int bits);

// Copies the surface's top-left width x |height| pixels into the buffer at the given depth.
// For depths of 8 bits or less each pixel becomes the index of its nearest entry among the
// first 2^bits entries of the surface's palette. Pixels beyond the surface read as black.
// True when all rows were copied; false for an empty surface, an unsupported depth, a size
// outside 1..kMaxSurfaceSide or a buffer smaller than DibImageBytes.
bool ReadIndexPixels(const Surface& surface, std::span<std::uint8_t> buffer, int bits,
                     std::int32_t width, std::int32_t height);

// Draws the buffer onto the surface at (0, 0): indices (depths of 8 bits or less) take the
// entry of the surface's palette, other depths their RGB colour. Rows and columns beyond
// the surface or its clip are left out. Returns the number of rows drawn: |height| on
// success, 0 for an empty surface, an unsupported depth or a buffer that is too small.
std::int32_t WriteIndexPixels(Surface& surface, std::span<const std::uint8_t> buffer, int bits,
                              std::int32_t width, std::int32_t height);
