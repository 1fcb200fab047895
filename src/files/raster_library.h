#pragma once
// The raster-library calls the program makes: whole surfaces to BMP, JPEG or GIF files,
// JPEG files into surfaces, and GIF pixels in and out. Files are written to a temporary
// file beside the target and renamed over it, so a failed write leaves the old file whole.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/atomic_file.h"
#include "raster/palette.h"
#include "raster/surface.h"

// Writes the surface's top-left width x height pixels to `name`, the kind following the
// extension. BMP: 1, 4 or 8 bits (each pixel the nearest of the first 2^bits colours of
// `colours`, which become the file's table) or 24 bits. JPEG: 24 bits. GIF: reduced to 8
// bits. True when the file holds the picture. A scratch picture (a board's texture) is not
// flushed to disk.
bool WriteRasterFile(const std::filesystem::path& name, int bits, const Surface& surface,
                     int32_t width, int32_t height, const ColourTable& colours,
                     Durability durability = Durability::synced);

// The BMP file WriteRasterFile writes, in memory; empty for an unsupported depth or size.
std::vector<uint8_t> EncodeSurfaceBmp(const Surface& surface, int bits, int32_t width, int32_t height,
                                      const ColourTable& colours);

// Reads a JPEG file into the surface. With width 0 the surface is made at the picture's size
// and width and height receive it; otherwise the picture is drawn at (0, 0). `colours` is
// reset to the default table; with `make_palette` and a palette, the palette is built from
// it. False for a file that cannot be read or decoded.
bool ReadRasterFile(Surface& surface, Palette* palette, const std::filesystem::path& name,
                    int32_t& width, int32_t& height, bool make_palette, ColourTable& colours);

struct GifPixels {
  std::vector<uint8_t> pixels;  // 8-bit indices, bottom-up rows of RoundUp4(width) bytes
  int16_t depth = 0;            // bits of the colour map, 1-8
  int32_t width = 0;
  int32_t height = 0;
};
// Decodes the first image of a GIF file's bytes; the entries of its colour map replace
// the first entries of `colours`.
bool GifRead(std::span<const uint8_t> file, GifPixels& out, ColourTable& colours);
// Writes 8-bit indices (bottom-up rows of `row_bytes`) with a 256-colour table as a GIF file.
bool GifWrite(const std::filesystem::path& name, const uint8_t* pixels, const ColourTable& colours,
              int32_t width, int32_t height, std::size_t row_bytes);
