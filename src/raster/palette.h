#pragma once
// 256-entry palettes and colour tables (entries 0x00RRGGBB), the built-in default table and
// the nearest-entry search behind every palette-index read.

#include <array>
#include <cstdint>

using ColourTable = std::array<std::uint32_t, 256>;

// A logical palette of 256 entries. `exists` is false until it is first built.
struct Palette {
  ColourTable entries{};
  bool exists = false;
};

// The 256 colours a picture without its own colour table is described with.
const ColourTable& DefaultColourTable();

// The colour table of every palette-index picture: index i means palette entry i.
const std::array<std::uint16_t, 256>& IdentityIndexTable();

// Builds (or replaces the entries of) a palette from 256 colours.
void BuildPalette(Palette& palette, const ColourTable& colours);
// Without colours: resets `colour_table` to the default table and builds the palette from it.
void BuildDefaultPalette(Palette& palette, ColourTable& colour_table);

// out[i] = the colour behind palette index i of the picture whose table is `colour_table`.
void IndexColours(ColourTable& out, const ColourTable& colour_table);

// The index among the first `count` entries with the least sum of squared differences of
// red, green and blue from `colour` (0x00RRGGBB); the lowest index among equal sums.
int NearestPaletteIndex(const ColourTable& entries, int count, std::uint32_t colour);
