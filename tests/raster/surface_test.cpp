/*
 * Checks a surface's life and its pixel access: creation with a palette, refusal of bad sizes,
 * release, reads and writes at the borders, and the clip. Out-of-range access is reported through
 * CLR_INVALID. The last test pins the conversions between COLORREF and the stored 32-bit words.
 */
#include "raster/surface.h"

#include <gtest/gtest.h>

#include "raster/palette.h"

TEST(CreateSurface, MakesABlackPictureWithThePaletteSelected) {
  Palette palette;
  ColourTable table{};
  BuildDefaultPalette(palette, table);
  Surface s;
  ASSERT_TRUE(CreateSurface(s, &palette, 3, 2));
  EXPECT_EQ(s.width, 3);
  EXPECT_EQ(s.height, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(GetPixel(s, x, y), RGB(0, 0, 0));
  EXPECT_TRUE(s.has_palette);
  EXPECT_EQ(s.palette, DefaultColourTable());
}

TEST(CreateSurface, RefusesSizesOutsideTheLimitsAndLeavesTheSurfaceEmpty) {
  struct Case { int w, h; } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {kMaxSurfaceSide + 1, 1},
                                       {1, kMaxSurfaceSide + 1}};
  for (const auto& c : cases) {
    Surface s;
    // A valid surface is made first, so the refused call has to drop existing pixels and not
    // merely leave an empty surface empty.
    CreateSurface(s, nullptr, 4, 4);
    EXPECT_FALSE(CreateSurface(s, nullptr, c.w, c.h)) << c.w << "x" << c.h;
    EXPECT_TRUE(IsEmptySurface(s));
    EXPECT_TRUE(s.pixels.empty());
  }
}

TEST(ReleaseSurface, EmptiesTheSurfaceAndItsDrawingState) {
  Surface s;
  CreateSurface(s, nullptr, 4, 4);
  // Clip and draw mode are moved off their defaults so that the release has something to reset.
  SetClipRect(s, Rect{1, 1, 2, 2});
  SetROP2(s, R2_NOT);
  ReleaseSurface(s);
  EXPECT_TRUE(IsEmptySurface(s));
  EXPECT_FALSE(s.has_clip);
  EXPECT_EQ(s.draw_mode, R2_COPYPEN);
  EXPECT_EQ(GetPixel(s, 0, 0), CLR_INVALID);
}

TEST(PixelAccess, OutsideTheSurfaceReadsInvalidAndWritesNothing) {
  Surface s;
  CreateSurface(s, nullptr, 2, 2);
  // These points lie one step past the left, top, right and bottom edges; valid coordinates are 0
  // and 1.
  for (Point p : {Point{-1, 0}, Point{0, -1}, Point{2, 0}, Point{0, 2}}) {
    EXPECT_EQ(GetPixel(s, p.x, p.y), CLR_INVALID);
    EXPECT_EQ(SetPixel(s, p.x, p.y, RGB(255, 0, 0)), CLR_INVALID);
  }
  EXPECT_EQ(SetPixel(s, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(s, 1, 1), RGB(1, 2, 3));
  EXPECT_EQ(GetRValue(GetPixel(s, 1, 1)), 1);
  EXPECT_EQ(GetBValue(GetPixel(s, 1, 1)), 3);
}

TEST(PixelAccess, SetPixelHonoursTheClipRectangle) {
  Surface s;
  CreateSurface(s, nullptr, 4, 4);
  SetClipRect(s, Rect{1, 1, 3, 3});
  EXPECT_EQ(SetPixel(s, 0, 0, RGB(255, 255, 255)), CLR_INVALID);
  EXPECT_EQ(SetPixel(s, 3, 3, RGB(255, 255, 255)), CLR_INVALID);  // right/bottom outside
  EXPECT_NE(SetPixel(s, 2, 2, RGB(255, 255, 255)), CLR_INVALID);
  // The clip limits writing but not reading: the pixel outside it still gives its black, not
  // CLR_INVALID.
  EXPECT_EQ(GetPixel(s, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(DrawableRect(s), (Rect{1, 1, 3, 3}));
  ClearClip(s);
  EXPECT_EQ(DrawableRect(s), (Rect{0, 0, 4, 4}));
}

// A COLORREF keeps red in the lowest byte, so RGB(0x12, 0x34, 0x56) is 0x563412. The stored word
// has red and blue swapped and 0xFF on top, while a table colour has the same order with a zero
// top byte.
TEST(PixelWords, StoreTheLayoutOfAnRgb32Image) {
  EXPECT_EQ(PixelWord(RGB(0x12, 0x34, 0x56)), 0xFF123456u);
  EXPECT_EQ(PixelColour(0xFF123456u), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(TableColour(RGB(0x12, 0x34, 0x56)), 0x123456u);
  EXPECT_EQ(ColourRef(0x123456u), 0x563412u);
}
