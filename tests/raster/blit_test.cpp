/*
 * Checks the copy, pattern and stretch blits on tiny surfaces whose expected pixels can be worked
 * out by hand. Tests build surfaces from rows of letters, run a call and turn the result back into
 * rows or read single pixels. The destination surface carries the state that shapes the outcome,
 * namely its clip rectangle and stretch mode, so these are set before the call. A refused request
 * is expected to return false.
 */
#include "raster/blit.h"

#include <gtest/gtest.h>

#include "raster_fixtures.h"

using Rows = std::vector<std::string>;

TEST(BitBlt, RasterOperationsOnFourByFourFixtures) {
  // The upper two rows pair black and white in all four combinations, which spells out the truth
  // table of an operation. The lower two show that it works on the colour channels separately:
  // under SRCINVERT, red (100) with cyan (011) gives white (111).
  const Rows dest = {"#.#.", "#.#.", "yyrr", "ccmm"};
  const Rows src = {"##..", "##..", "cycy", "yyyy"};
  struct Case { const char* name; RasterOp rop; Rows expected; } cases[] = {
      {"SRCCOPY", SRCCOPY, src},
      // Black wins; yellow & cyan = green, red & cyan = black, magenta & yellow = red.
      {"SRCAND", SRCAND, {"###.", "###.", "gy#r", "ggrr"}},
      // D | ~S: the inverse of cyan is red, of yellow blue.
      {"MERGEPAINT", MERGEPAINT, {"..#.", "..#.", "y.rm", "ccmm"}},
      {"SRCPAINT", SRCPAINT, {"#...", "#...", ".y.y", "...."}},
      {"SRCINVERT", SRCINVERT, {"#..#", "#..#", "m#.g", "mmcc"}},
      {"NOTSRCCOPY", NOTSRCCOPY, {"..##", "..##", "rbrb", "bbbb"}},
      {"DSTINVERT", DSTINVERT, {".#.#", ".#.#", "bbcc", "rrgg"}},
      {"BLACKNESS", BLACKNESS, {"####", "####", "####", "####"}},
      {"WHITENESS", WHITENESS, {"....", "....", "....", "...."}},
  };
  for (const auto& c : cases) {
    // Both surfaces are rebuilt for every case, because a blit changes the destination and the
    // next operation must start from the same pixels.
    Surface d = SurfaceFromRows(dest);
    Surface s = SurfaceFromRows(src);
    ASSERT_TRUE(BitBlt(d, 0, 0, 4, 4, &s, 0, 0, c.rop)) << c.name;
    EXPECT_EQ(RowsFromSurface(d), c.expected) << c.name;
  }
}

TEST(BitBlt, OffsetsAndEdgesLeaveTheRestAlone) {
  Surface d = WhiteSurface(4, 4);
  Surface s = SurfaceFromRows({"rg", "bm"});
  // Destination partly outside on the right and bottom, source block partly outside.
  ASSERT_TRUE(BitBlt(d, 3, 3, 2, 2, &s, 0, 0, SRCCOPY));
  // The source block starts at (1, 1), so just its m exists. The other eight destination pixels
  // have no source pixel and keep their white instead of turning black.
  ASSERT_TRUE(BitBlt(d, 0, 0, 3, 3, &s, 1, 1, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(d), (Rows{"m...", "....", "....", "...r"}));
  // Negative destination position.
  ASSERT_TRUE(BitBlt(d, -1, -1, 2, 2, &s, 0, 0, SRCCOPY));
  // With the block shifted by -1 both ways, source pixel (1, 1) is the one that falls on (0, 0).
  EXPECT_EQ(GetPixel(d, 0, 0), RGB(255, 0, 255));
}

TEST(BitBlt, HonoursTheDestinationClip) {
  Surface d = WhiteSurface(4, 4);
  SetClipRect(d, Rect{1, 1, 3, 3});
  // BLACKNESS takes nothing from a source, so a null one is accepted here. The clip's right and
  // bottom are exclusive: 1..3 lets columns and rows 1 and 2 through.
  ASSERT_TRUE(BitBlt(d, 0, 0, 4, 4, nullptr, 0, 0, BLACKNESS));
  EXPECT_EQ(RowsFromSurface(d), (Rows{"....", ".##.", ".##.", "...."}));
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceDoesNotSmear) {
  Surface s = SurfaceFromRows({"rgbm", "...."});
  // Moving right by one needs the old pixels: an in-place copy from left to right would read its
  // own output and give "rrrr".
  ASSERT_TRUE(BitBlt(s, 1, 0, 3, 1, &s, 0, 0, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(s)[0], "rrgb");
  // The opposite direction, where an in-place copy from right to left would smear b over the row.
  // Together the two calls rule out one fixed copying order.
  ASSERT_TRUE(BitBlt(s, 0, 0, 3, 2, &s, 1, 0, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(s), (Rows{"rgbb", "...."}));
}

TEST(BitBlt, RefusesMissingSourcesAndUnknownOperations) {
  Surface d = WhiteSurface(2, 2);
  Surface empty;
  EXPECT_FALSE(BitBlt(d, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(d, 0, 0, 2, 2, &empty, 0, 0, SRCAND));
  EXPECT_FALSE(BitBlt(d, 0, 0, 2, 2, &d, 0, 0, static_cast<RasterOp>(0x1234)));
  // An empty destination is refused even for an operation that needs no source.
  EXPECT_FALSE(BitBlt(empty, 0, 0, 2, 2, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(RowsFromSurface(d), (Rows{"..", ".."}));
}

TEST(PatBlt, PaintsTheBrushOrInverts) {
  Surface d = SurfaceFromRows({"#.#.", "...."});
  // Paints columns 0 and 1 of row 1 red. The inversion after it needs no brush, so it takes the
  // null one and turns "#." at columns 2 and 3 into ".#".
  ASSERT_TRUE(PatBlt(d, SolidBrush(RGB(255, 0, 0)), 0, 1, 2, 1, PATCOPY));
  ASSERT_TRUE(PatBlt(d, kNullBrush, 2, 0, 2, 1, DSTINVERT));
  EXPECT_EQ(RowsFromSurface(d), (Rows{"#..#", "rr.."}));
  // PatBlt has no source parameter, so an operation that copies a source is refused.
  EXPECT_FALSE(PatBlt(d, kBlackBrush, 0, 0, 1, 1, SRCCOPY));
}

TEST(StretchBlt, PlainModeRepeatsAndDropsPixels) {
  Surface s = SurfaceFromRows({"rg", "bm"});
  Surface up = WhiteSurface(4, 4);
  ASSERT_TRUE(StretchBlt(up, 0, 0, 4, 4, &s, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(up), (Rows{"rrgg", "rrgg", "bbmm", "bbmm"}));
  Surface down = WhiteSurface(2, 2);
  // The enlarged picture consists of 2 by 2 blocks of one colour, so whichever pixel of a block
  // survives, the original comes back.
  ASSERT_TRUE(StretchBlt(down, 0, 0, 2, 2, &up, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(down), (Rows{"rg", "bm"}));
}

TEST(StretchBlt, NegativeWidthOrHeightMirrors) {
  // A negative extent runs from the given edge back: x = 3, width -3 covers columns 0..2.
  Surface s = SurfaceFromRows({"rgb", "..."});
  Surface d = WhiteSurface(3, 2);
  ASSERT_TRUE(StretchBlt(d, 3, 0, -3, 1, &s, 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(d)[0], "bgr");
  Surface v = WhiteSurface(3, 2);
  // Here the source is mirrored: y = 2 with height -2 covers rows 1 and 0, read from the bottom
  // up, so "rgb" ends up below.
  ASSERT_TRUE(StretchBlt(v, 0, 0, 3, 2, &s, 0, 2, 3, -2, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(v), (Rows{"...", "rgb"}));
}

TEST(StretchBlt, HalftoneAveragesTheCoveredArea) {
  Surface checker = SurfaceFromRows({"#.#.", ".#.#", "#.#.", ".#.#"});
  Surface d = WhiteSurface(2, 2);
  // The averaging mode belongs to the destination surface, not to the source. Each result pixel
  // covers two black and two white pixels, and 510 / 4 = 127.5 rounds up to 128.
  SetStretchBltMode(d, HALFTONE);
  ASSERT_TRUE(StretchBlt(d, 0, 0, 2, 2, &checker, 0, 0, 4, 4, SRCCOPY));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(GetPixel(d, x, y), RGB(128, 128, 128));
  // Three source pixels onto two: the middle one is shared half and half.
  Surface row = SurfaceFromRows({"#.r"});
  Surface two = WhiteSurface(2, 1);
  SetStretchBltMode(two, HALFTONE);
  ASSERT_TRUE(StretchBlt(two, 0, 0, 2, 1, &row, 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(two, 0, 0), RGB(85, 85, 85));     // (2/3 black + 1/3 white)
  EXPECT_EQ(GetPixel(two, 1, 0), RGB(255, 85, 85));    // (1/3 white + 2/3 red)
  // A plain colour enlarged stays that colour.
  Surface grain = SurfaceFromRows({"yy", "yy"});
  // Seven by five is no multiple of two by two, so the shares are fractions. They must still add
  // up to a whole, or the yellow would darken.
  Surface big = WhiteSurface(7, 5);
  SetStretchBltMode(big, HALFTONE);
  ASSERT_TRUE(StretchBlt(big, 0, 0, 7, 5, &grain, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(big), Rows(5, "yyyyyyy"));
}

TEST(StretchBlt, SrcAndKeepsBlackAndColoursWhite) {
  // A grain picture laid over a black-and-white texture.
  Surface texture = SurfaceFromRows({"#..#", "#..#"});
  Surface grain = SurfaceFromRows({"yc"});
  SetStretchBltMode(texture, HALFTONE);
  // Twice the size, y fills columns 0 and 1 and c columns 2 and 3 without blending. ANDed with
  // "#..#", the black ends stay black and the white middle takes y and c.
  ASSERT_TRUE(StretchBlt(texture, 0, 0, 4, 2, &grain, 0, 0, 2, 1, SRCAND));
  EXPECT_EQ(RowsFromSurface(texture), (Rows{"#yc#", "#yc#"}));
}

TEST(StretchBlt, RefusesEmptyRectangles) {
  Surface s = WhiteSurface(2, 2);
  Surface d = WhiteSurface(2, 2);
  EXPECT_FALSE(StretchBlt(d, 0, 0, 0, 2, &s, 0, 0, 2, 2, SRCCOPY));
  EXPECT_FALSE(StretchBlt(d, 0, 0, 2, 2, &s, 0, 0, 2, 0, SRCCOPY));
  EXPECT_FALSE(StretchBlt(d, 0, 0, 2, 2, nullptr, 0, 0, 2, 2, SRCCOPY));
}
