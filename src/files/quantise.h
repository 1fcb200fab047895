#pragma once
// Reduction of a full-colour picture to 8-bit indices and the 256-colour table they index.

#include <cstdint>
#include <vector>

#include "files/dib.h"

// The 17 colours every reduced table starts with (0x00RRGGBB).
inline constexpr uint32_t kQuantisePresets[17] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0x808080,
    0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x808000};

// One channel reduced to 16 steps: 255 stays, any other c becomes (c + 1) & ~15.
constexpr uint8_t ReduceChannel(uint8_t c) { return c == 255 ? 255 : static_cast<uint8_t>((c + 1) & ~15); }

// Reduces bottom-up blue-green-red pixels (rows of `row_bytes`) to indices in rows of
// RoundUp4(width) bytes and fills `table` (cleared first). Each reduced colour takes the
// first equal entry; a new colour is appended while the table has room, later ones take the
// nearest entry (least squared distance, lowest index on ties). Row bytes beyond the width
// hold the index of the first pixel.
std::vector<uint8_t> Quantise8(const uint8_t* pixels, int width, int height, std::size_t row_bytes,
                               ColourTableArray& table);
