// Contour extraction on a small picture: two bytes give the size (1-64 each), one the board
// flags and the widening, the rest the pixels (mostly black and white, a few other colours).
#include <cstdint>
#include <memory>
#include <vector>

#include "editor/contour.h"
#include "files/picture_tables.h"
#include "fuzz/fuzz_support.h"
#include "raster/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int32_t width = data[0] % 64 + 1;
  const int32_t height = data[1] % 64 + 1;
  const uint8_t flags = data[2] & 0x7F;
  const bool widen = data[2] & 0x80;
  static const uint32_t colours[] = {0xFF000000, 0xFFFFFFFF, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFF808080};
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFFFFFFFF);
  for (std::size_t i = 0; i < pixels.size() && 3 + i < size; ++i) {
    const uint8_t b = data[3 + i];
    pixels[i] = b < 0xF0 ? colours[b & 1] : colours[2 + b % 4];
  }
  PictureTables tables;
  Palette palette;
  BuildPalette(palette, tables.colour_table);
  Surface picture;
  if (!CreateSurfaceFromPixels(picture, &palette, width, height, std::move(pixels))) fuzz::Broken("no surface");
  auto list = std::make_unique<OutlineList>();
  TraceOutlines(*list, picture, width, height, flags, widen);
  if (list->count < 0) fuzz::Broken("a negative outline count");
  return 0;
}
