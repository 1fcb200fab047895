#pragma once
// Reading pictures of every supported kind into surfaces and writing surfaces out: BMP by
// ourselves, GIF and JPEG through the raster-library calls, packed pictures in memory (the
// clipboard's form).

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "files/picture_tables.h"
#include "model/host.h"
#include "raster/palette.h"
#include "raster/surface.h"

// Reads the picture file `name` or, when the name is empty, the packed picture. With width 0
// on entry the surface is made anew at the picture's size and width and height receive it;
// otherwise the picture is drawn into the surface at (0, 0) and the sizes stay. With
// `make_palette` and a palette, the palette is built from the picture's colours. Sets
// tables.colour_table (the default table, the picture's colours over its first entries) and
// tables.last_image_depth. False, without a message, for a file that cannot be opened or is
// refused by its reader; the surface is then unchanged.
bool ReadImage(PictureTables& tables, Surface& surface, Palette* palette,
               const std::filesystem::path& name, std::span<const uint8_t> packed, int32_t& width,
               int32_t& height, bool make_palette);

// Writes the surface's top-left width x height pixels: to a JPEG file (24 bits), a GIF file
// (reduced to 8 bits) or a BMP file at 24 bits or, for 8 bits or fewer, reduced to 8 bits
// with tables.export_colour_table; with an empty name as a packed picture (header, the
// colour table for 8 bits, pixels) into `packed`. A GIF that cannot be written shows
// msg::kCannotSaveFile on `host`.
bool WriteImage(PictureTables& tables, const Surface& source, const std::filesystem::path& name,
                std::vector<uint8_t>* packed, int bits, int32_t width, int32_t height, Host& host);
