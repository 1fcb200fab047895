/*
 * Checks the 256-entry colour tables and the palettes built from them, along with the search for
 * the entry nearest to a colour. Table colours are written 0xRRGGBB, whereas a COLORREF keeps red
 * in its lowest byte, so the two cannot be mixed. The build functions fill a palette the caller
 * owns and may be called on it again.
 */
#include "raster/palette.h"

#include <gtest/gtest.h>

TEST(DefaultColourTable, HoldsTheDocumentedEntries) {
  const ColourTable& t = DefaultColourTable();
  struct Case { int index; std::uint32_t colour; } cases[] = {
      {0, 0x000000}, {1, 0xFFFFFF}, {7, 0xC0C0C0}, {23, 0xFF7C80}, {152, 0x66CC66},
      {248, 0x808080}, {250, 0x00FF00}, {252, 0x0000FF}, {255, 0x800000}};
  for (const auto& c : cases) EXPECT_EQ(t[c.index], c.colour) << c.index;
}

TEST(IdentityIndexTable, MapsEveryIndexToItself) {
  const auto& t = IdentityIndexTable();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i);
}

TEST(BuildPalette, ReplacesTheEntriesOfAnExistingPalette) {
  Palette p;
  ColourTable colours{};
  colours[0] = 0x112233;
  colours[255] = 0xFFEEDD;
  BuildPalette(p, colours);
  EXPECT_TRUE(p.exists);
  EXPECT_EQ(p.entries[0], 0x112233u);
  colours[0] = 0x445566;
  BuildPalette(p, colours);
  EXPECT_EQ(p.entries[0], 0x445566u);
  EXPECT_EQ(p.entries[255], 0xFFEEDDu);
}

TEST(BuildDefaultPalette, ResetsTheColourTableToTheDefault) {
  Palette p;
  ColourTable table{};
  table[3] = 0x123456;
  // The table is an output as well: whatever it held is replaced by the default colours, which
  // also go into the palette.
  BuildDefaultPalette(p, table);
  EXPECT_EQ(table, DefaultColourTable());
  EXPECT_EQ(p.entries, DefaultColourTable());
}

TEST(IndexColours, GivesTheColourBehindEachIndex) {
  ColourTable table = DefaultColourTable();
  // Differs from the default, so the result shows that the given table is read.
  table[9] = 0xABCDEF;
  ColourTable out{};
  IndexColours(out, table);
  EXPECT_EQ(out, table);
}

TEST(NearestPaletteIndex, PicksTheLeastSquaredDistanceAndTheLowestIndexOnTies) {
  ColourTable e{};
  e[0] = 0x000000;
  e[1] = 0xFFFFFF;
  e[2] = 0x00FF00;
  e[3] = 0x00FF00;  // duplicate: never chosen over 2
  e[4] = 0x808080;
  // 0xC0C0C0 looks close to the grey, but white wins: 3 * 63 * 63 = 11907 against 3 * 64 * 64 =
  // 12288. The count limits the search to the first entries, so the zeros after index 4 are left
  // out.
  struct Case { std::uint32_t colour; int count; int expected; } cases[] = {
      {0x000000, 5, 0}, {0x10F010, 5, 2}, {0x00FF00, 5, 2}, {0x7F7F7F, 5, 4},
      {0xC0C0C0, 5, 1}, {0xC0C0C0, 1, 0},  // only the first entry may be chosen
      {0x00FF00, 2, 0},                    // green is nearer black than white
  };
  for (const auto& c : cases)
    EXPECT_EQ(NearestPaletteIndex(e, c.count, c.colour), c.expected) << std::hex << c.colour;
}
