#pragma once
// What the picture readers and writers leave behind for their callers: the colour table of
// the picture read last, its depth, and the table of the last picture reduced to 8 bits.

#include <cstdint>

#include "raster/palette.h"

struct PictureTables {
  ColourTable colour_table = DefaultColourTable();  // 0x00RRGGBB, of the picture read last
  ColourTable export_colour_table{};               // made by Quantise8 for 8-bit writes
  int16_t last_image_depth = 0;                    // bits per pixel of the picture read last
};
