#pragma once
// Run-length coded BMP pixels (8 bits a pixel or 4), as Windows and most painting programs
// write palette pictures.

#include <cstdint>
#include <span>
#include <vector>

// Decodes `data` into 8-bit indices, bottom-up rows of `stride` bytes in `out` (which must
// hold stride x height bytes, zero-filled: the pixels the codes skip keep index 0). Runs
// past the end of a row are cut there, a move or line end past the last row ends the
// picture. False when the data ends before the end-of-picture code and before the last row.
bool DecodeBmpRle(std::span<const uint8_t> data, int bits, int width, int height, std::size_t stride,
                  std::vector<uint8_t>& out);
