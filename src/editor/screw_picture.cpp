#include "editor/screw_picture.h"

#include <cstdint>

namespace {

// The picture, top row first: '.' canvas gray, 'K' black, 'Y' yellow, 'y' dark yellow.
constexpr const char* kScrewRows[kScrewPictureSide] = {
    "......K......",
    ".....KYK.....",
    ".....KYK.....",
    "....KKyKK....",
    ".....KYK.....",
    "....KKyKK....",
    ".....KYK.....",
    "....KKyKK....",
    ".....KYK.....",
    ".KKKKKKKKKKK.",
    ".KYYYYYYYYyK.",
    ".KYYYYYYYyyK.",
    ".KKKKKKKKKKK.",
};

// The 16 colours of the picture (0x00RRGGBB); the first four are the ones it uses.
constexpr uint32_t kScrewColours[16] = {
    0x808080, 0x000000, 0xFFFF00, 0x808000, 0x800000, 0x008000, 0x000080, 0x800080,
    0x008080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

uint32_t ColourOf(char c) {
  switch (c) {
    case 'K': return kScrewColours[1];
    case 'Y': return kScrewColours[2];
    case 'y': return kScrewColours[3];
    default: return kScrewColours[0];
  }
}

}  // namespace

bool MakeScrewPicture(Surface& screw) {
  Palette palette;
  ColourTable entries = DefaultColourTable();
  for (int i = 0; i < 16; ++i) entries[i] = kScrewColours[i];
  BuildPalette(palette, entries);
  if (!CreateSurface(screw, &palette, kScrewPictureSide, kScrewPictureSide)) return false;
  for (int y = 0; y < kScrewPictureSide; ++y)
    for (int x = 0; x < kScrewPictureSide; ++x)
      screw.pixels[static_cast<std::size_t>(y) * kScrewPictureSide + x] = 0xFF000000u | ColourOf(kScrewRows[y][x]);
  return true;
}
