/*
 * Checks the transfer between a surface and packed bitmap buffers of 1 to 32 bits per pixel.
 * Reading turns each pixel into the nearest palette index, or into colour bytes at 24 bits;
 * writing looks indices up in the surface's palette. Both directions share one layout: rows padded
 * to four bytes, the bottom row first, unless a negative height marks a top-down buffer for
 * writing. The palette must therefore be in place before indices are read or written.
 */
#include "raster/pixel_buffers.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster_fixtures.h"

namespace {

// Sets the first four entries and keeps the default for the rest. The default has the same green
// and blue again at 250 and 252, but the lowest index wins a tie, so reads give 2 and 3.
Palette BlackWhiteGreen() {
  ColourTable t = DefaultColourTable();
  t[0] = 0x000000;
  t[1] = 0xFFFFFF;
  t[2] = 0x00FF00;
  t[3] = 0x0000FF;
  Palette p;
  BuildPalette(p, t);
  return p;
}

}  // namespace

TEST(DibRowBytes, PadsEveryDepthToFourBytes) {
  // The bits of a row are rounded up to a multiple of 32: 33 pixels at 1 bit need 8 bytes, and 5
  // at 24 bits make 15, padded to 16. An empty width or an unsupported depth gives 0.
  struct Case { int width, bits; std::size_t bytes; } cases[] = {
      {1, 1, 4}, {32, 1, 4}, {33, 1, 8}, {512, 1, 64}, {7, 4, 4}, {9, 4, 8}, {5, 8, 8},
      {4, 8, 4}, {3, 16, 8}, {5, 24, 16}, {4, 24, 12}, {3, 32, 12}, {0, 8, 0}, {4, 2, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(DibRowBytes(c.width, c.bits), c.bytes) << c.width << " @ " << c.bits;
  EXPECT_EQ(DibImageBytes(5, 2, 24), 32u);
  // A negative height means the row order, not the size, so its magnitude counts. A height above
  // the limit gives 0.
  EXPECT_EQ(DibImageBytes(5, -2, 24), 32u);
  EXPECT_EQ(DibImageBytes(5, kMaxSurfaceSide + 1, 8), 0u);
}

TEST(ReadIndexPixels, EightBitsGiveNearestPaletteIndicesBottomRowFirst) {
  Surface s = SurfaceFromRows({
      "#.g",
      "b.#",
  });
  SelectPalette(s, BlackWhiteGreen());
  SetPixel(s, 1, 1, RGB(10, 240, 20));  // near green
  // The filler 0xEE shows that the pad bytes are really written and do not just happen to be zero.
  std::vector<std::uint8_t> buf(2 * 4, 0xEE);
  ASSERT_TRUE(ReadIndexPixels(s, buf, 8, 3, 2));
  // Row 0 of the buffer is the bottom row; the pad byte is zero.
  EXPECT_EQ(buf, (std::vector<std::uint8_t>{3, 2, 0, 0, 0, 1, 2, 0}));
}

TEST(ReadIndexPixels, OneAndFourBitsPackFromTheHighBitAndUseOnlyTheirEntries) {
  Surface s = SurfaceFromRows({"#.g#.g#.g"});
  SelectPalette(s, BlackWhiteGreen());
  std::vector<std::uint8_t> one(8, 0xFF);
  ASSERT_TRUE(ReadIndexPixels(s, one, 1, 9, 1));
  // Only entries 0 and 1 exist at 1 bit: green is nearer black than white.
  EXPECT_EQ(one[0], 0b01001001);
  EXPECT_EQ(one[1], 0b00000000);
  EXPECT_EQ(one[2], 0);
  std::vector<std::uint8_t> four(8, 0xFF);
  ASSERT_TRUE(ReadIndexPixels(s, four, 4, 9, 1));
  // At 4 bits index 2 is available, so green keeps its own entry. The pixels 0 1 2 0 pack to 0x01,
  // 0x20, and the ninth fills just the upper half of its byte.
  EXPECT_EQ(four, (std::vector<std::uint8_t>{0x01, 0x20, 0x12, 0x01, 0x20, 0, 0, 0}));
}

// A photo has far more colours than the read remembers at once: every pixel must still get
// its nearest entry, also the ones met just as the memory of colours is renewed.
TEST(ReadIndexPixels, PicturesOfThousandsOfColoursGetTheNearestEntryEverywhere) {
  Surface s;
  ASSERT_TRUE(CreateSurface(s, nullptr, 100, 60));
  // Red differs by column and green by row, so all 6000 pixels have different colours. The largest
  // values, 248 and 217, still fit a byte.
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) SetPixel(s, x, y, RGB(x * 2 + 50, y * 3 + 40, (x * 7 + y * 5) % 256));
  Palette palette;
  BuildPalette(palette, DefaultColourTable());
  SelectPalette(s, palette);
  const std::size_t stride = DibRowBytes(s.width, 8);
  std::vector<std::uint8_t> buf(stride * s.height);
  ASSERT_TRUE(ReadIndexPixels(s, buf, 8, s.width, s.height));
  int wrong = 0;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const int expected = NearestPaletteIndex(palette.entries, 256, TableColour(GetPixel(s, x, y)));
      // Row y of the surface lies in buffer row height - 1 - y. Counting the mismatches gives one
      // message instead of thousands.
      if (buf[stride * (s.height - 1 - y) + x] != expected) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(ReadIndexPixels, TwentyFourBitsGiveBlueGreenRedWithPaddedRows) {
  Surface s;
  CreateSurface(s, nullptr, 5, 2);
  SetPixel(s, 0, 0, RGB(1, 2, 3));     // top row -> buffer row 1
  SetPixel(s, 4, 1, RGB(7, 8, 9));     // bottom row -> buffer row 0
  std::vector<std::uint8_t> buf(32, 0xEE);
  ASSERT_TRUE(ReadIndexPixels(s, buf, 24, 5, 2));
  // Pixel 4 starts at byte 4 * 3 = 12, with blue first. Its 15 bytes are padded to 16, so the
  // upper surface row begins at byte 16.
  EXPECT_EQ(buf[12], 9);
  EXPECT_EQ(buf[13], 8);
  EXPECT_EQ(buf[14], 7);
  EXPECT_EQ(buf[15], 0);  // padding
  EXPECT_EQ(buf[16], 3);
  EXPECT_EQ(buf[17], 2);
  EXPECT_EQ(buf[18], 1);
}

TEST(ReadIndexPixels, AreaBeyondTheSurfaceReadsAsBlack) {
  Surface s = WhiteSurface(5, 1);
  std::vector<std::uint8_t> buf(8, 0xEE);
  ASSERT_TRUE(ReadIndexPixels(s, buf, 8, 8, 1));  // the W4 read of a 5-wide picture
  // White is index 1 and black index 0, as in the default table. The three columns past the
  // surface are read as black, not refused.
  EXPECT_EQ(buf, (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 0, 0, 0}));
}

TEST(ReadIndexPixels, RefusesBadRequests) {
  Surface s = WhiteSurface(4, 4);
  Surface empty;
  std::vector<std::uint8_t> buf(64);
  EXPECT_FALSE(ReadIndexPixels(empty, buf, 8, 4, 4));
  EXPECT_FALSE(ReadIndexPixels(s, buf, 2, 4, 4));
  EXPECT_FALSE(ReadIndexPixels(s, buf, 8, 0, 4));
  // Four rows of four bytes need exactly 16: one byte less is refused, the exact size accepted.
  EXPECT_FALSE(ReadIndexPixels(s, std::span<std::uint8_t>(buf.data(), 15), 8, 4, 4));
  EXPECT_TRUE(ReadIndexPixels(s, std::span<std::uint8_t>(buf.data(), 16), 8, 4, 4));
}

TEST(WriteIndexPixels, IndicesTakeTheSurfacePaletteEntries) {
  Surface s;
  Palette p = BlackWhiteGreen();
  CreateSurface(s, &p, 3, 2);
  const std::vector<std::uint8_t> buf = {3, 2, 0, 0, 0, 1, 2, 0};
  // The result is the number of rows taken from the buffer. The first buffer row, 3 2 0, becomes
  // the bottom row "bg#".
  EXPECT_EQ(WriteIndexPixels(s, buf, 8, 3, 2), 2);
  EXPECT_EQ(RowsFromSurface(s), (std::vector<std::string>{"#.g", "bg#"}));
  // Read back through the same palette gives the same indices.
  std::vector<std::uint8_t> back(8);
  ReadIndexPixels(s, back, 8, 3, 2);
  EXPECT_EQ(back, buf);
}

TEST(WriteIndexPixels, ReadsEveryDepthAndTopDownBuffers) {
  Palette p = BlackWhiteGreen();
  Surface s;
  CreateSurface(s, &p, 2, 2);
  const std::vector<std::uint8_t> one = {0b10000000, 0, 0, 0, 0b01000000, 0, 0, 0};
  EXPECT_EQ(WriteIndexPixels(s, one, 1, 2, 2), 2);
  EXPECT_EQ(RowsFromSurface(s), (std::vector<std::string>{"#.", ".#"}));
  // The same bytes with a negative height are read from the top down, which swaps the two rows.
  EXPECT_EQ(WriteIndexPixels(s, one, 1, 2, -2), 2);
  EXPECT_EQ(RowsFromSurface(s), (std::vector<std::string>{".#", "#."}));
  const std::vector<std::uint8_t> four = {0x23, 0, 0, 0, 0x10, 0, 0, 0};
  WriteIndexPixels(s, four, 4, 2, 2);
  EXPECT_EQ(RowsFromSurface(s), (std::vector<std::string>{".#", "gb"}));
  // 16-bit 5-5-5: pure red and full white.
  const std::vector<std::uint8_t> sixteen = {0x00, 0x7C, 0xFF, 0x7F, 0x00, 0x7C, 0xFF, 0x7F};
  WriteIndexPixels(s, sixteen, 16, 2, 2);
  EXPECT_EQ(RowsFromSurface(s), (std::vector<std::string>{"r.", "r."}));
  // Bytes run blue, green, red and an unused fourth, so the first pixel is blue and lands at the
  // bottom left.
  const std::vector<std::uint8_t> thirtytwo = {255, 0, 0, 0, 0, 255, 0, 0,
                                               0, 0, 255, 0, 0, 0, 0, 0};
  WriteIndexPixels(s, thirtytwo, 32, 2, 2);
  EXPECT_EQ(RowsFromSurface(s), (std::vector<std::string>{"r#", "bg"}));
}

TEST(WriteIndexPixels, LeavesOutWhatLiesBeyondTheSurfaceOrItsClip) {
  Surface s = WhiteSurface(3, 3);
  SetClipRect(s, Rect{0, 0, 2, 3});
  std::vector<std::uint8_t> zeros(4 * 4, 0);
  // The result counts the four rows asked for, although the surface has three and the clip hides
  // column 2. A buffer too short for the request gives 0.
  EXPECT_EQ(WriteIndexPixels(s, zeros, 8, 4, 4), 4);
  EXPECT_EQ(RowsFromSurface(s), (std::vector<std::string>{"##.", "##.", "##."}));
  EXPECT_EQ(WriteIndexPixels(s, std::span<const std::uint8_t>(zeros.data(), 3), 8, 4, 4), 0);
}
