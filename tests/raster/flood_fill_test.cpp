/*
 * Checks flood filling in its two modes: up to a border colour, or across one connected area of a
 * given colour. Tests draw a small map, fill from a start point and compare the whole surface, so
 * a leak shows as well as a gap. The fill spreads through pixel sides and not through corners, and
 * the clip rectangle bounds it like a wall. A start that cannot fill returns false and leaves the
 * pixels alone.
 */
#include "raster/flood_fill.h"

#include <gtest/gtest.h>

#include "raster_fixtures.h"

using Rows = std::vector<std::string>;

// The black diagonal touches itself just at corners. A fill that also stepped diagonally would
// pass from (2, 0) to (3, 1) and flood the lower right half.
TEST(FloodFill, DoesNotLeakThroughADiagonalGap) {
  Surface s = SurfaceFromRows({
      "...#",
      "..#.",
      ".#..",
      "#...",
  });
  ASSERT_TRUE(FloodFill(s, SolidBrush(RGB(255, 0, 0)), 0, 0, RGB(0, 0, 0)));
  EXPECT_EQ(RowsFromSurface(s), (Rows{"rrr#", "rr#.", "r#..", "#..."}));
}

TEST(FloodFill, FillsEveryColourUpToTheBorder) {
  Surface s = SurfaceFromRows({
      "######",
      "#.g..#",
      "#.b#.#",
      "######",
  });
  // Black alone stops the fill, so g and b are painted over. The black pixel at (3, 2) stays, and
  // (4, 2) behind it is reached from above.
  ASSERT_TRUE(FloodFill(s, SolidBrush(RGB(255, 0, 0)), 1, 1, RGB(0, 0, 0)));
  EXPECT_EQ(RowsFromSurface(s), (Rows{"######", "#rrrr#", "#rr#r#", "######"}));
}

TEST(FloodFill, BrushOfAnAreaColourStillEnds) {
  // The filled pixels keep counting as inside; the fill must still finish.
  Surface s = SurfaceFromRows({"....", ".##.", "...."});
  ASSERT_TRUE(FloodFill(s, kWhiteBrush, 0, 0, RGB(0, 0, 0)));
  EXPECT_EQ(RowsFromSurface(s), (Rows{"....", ".##.", "...."}));
  // Now the brush has the border colour, so painted pixels turn into border at once. All ten white
  // pixels around the block must be reached nevertheless.
  ASSERT_TRUE(FloodFill(s, kBlackBrush, 0, 0, RGB(0, 0, 0)));
  EXPECT_EQ(RowsFromSurface(s), (Rows{"####", "####", "####"}));
}

TEST(ExtFloodFill, SurfaceModeFillsOnlyTheConnectedAreaOfItsColour) {
  Surface s = SurfaceFromRows({
      "..g..",
      "..g..",
      "ggg..",
      ".....",
  });
  ASSERT_TRUE(ExtFloodFill(s, SolidBrush(RGB(0, 0, 255)), 0, 0, RGB(255, 255, 255),
                           FLOODFILLSURFACE));
  EXPECT_EQ(RowsFromSurface(s), (Rows{"bbg..", "bbg..", "ggg..", "....."}));
}

// The path goes down column 0, along row 2, up column 2, across the top and down column 4. It ends
// at (4, 3), which meets the white pixels of the last row just at a corner, so those stay white.
TEST(ExtFloodFill, SurfaceModeSpreadsAroundCornersButNotDiagonally) {
  Surface s = SurfaceFromRows({
      ".#...",
      ".#.#.",
      "...#.",
      "####.",
      "#...#",
  });
  ASSERT_TRUE(ExtFloodFill(s, SolidBrush(RGB(0, 255, 0)), 0, 0, RGB(255, 255, 255),
                           FLOODFILLSURFACE));
  EXPECT_EQ(RowsFromSurface(s), (Rows{"g#ggg", "g#g#g", "ggg#g", "####g", "#...#"}));
}

TEST(FloodFill, RefusesStartsThatCannotFill) {
  struct Case { const char* name; int x, y; COLORREF colour; FloodFillType type; Brush brush; } cases[] = {
      {"start on the border", 1, 0, RGB(0, 0, 0), FLOODFILLBORDER, kWhiteBrush},
      {"start not of the surface colour", 1, 0, RGB(255, 255, 255), FLOODFILLSURFACE, kWhiteBrush},
      {"outside the surface", 9, 0, RGB(0, 0, 0), FLOODFILLBORDER, kWhiteBrush},
      {"negative point", -1, 0, RGB(0, 0, 0), FLOODFILLBORDER, kWhiteBrush},
      {"null brush", 0, 0, RGB(0, 0, 0), FLOODFILLBORDER, kNullBrush},
  };
  for (const auto& c : cases) {
    Surface s = SurfaceFromRows({".#.."});
    EXPECT_FALSE(ExtFloodFill(s, c.brush, c.x, c.y, c.colour, c.type)) << c.name;
    EXPECT_EQ(RowsFromSurface(s), (Rows{".#.."})) << c.name;
  }
}

TEST(FloodFill, StaysInsideTheClip) {
  Surface s = WhiteSurface(6, 3);
  SetClipRect(s, Rect{1, 0, 4, 2});
  // Red occurs nowhere on this surface, so the clip is the sole limit in both calls.
  EXPECT_FALSE(FloodFill(s, kBlackBrush, 0, 0, RGB(255, 0, 0)));  // start outside the clip
  ASSERT_TRUE(FloodFill(s, kBlackBrush, 2, 1, RGB(255, 0, 0)));
  EXPECT_EQ(RowsFromSurface(s), (Rows{".###..", ".###..", "......"}));
}

TEST(FloodFill, FillsALargeOpenAreaCompletely) {
  Surface s = WhiteSurface(512, 512);
  // A spiral-free maze of vertical walls with alternating gaps makes a long winding area.
  for (int x = 4; x < 508; x += 4) {
    // Gaps alternate between top and bottom: the wall at x = 4 opens at row 0, the one at x = 8 at
    // row 511. The fill must run the full height between the 126 walls, which would strain a
    // method that recurses pixel by pixel.
    const int gap = (x / 4) % 2 ? 0 : 511;
    for (int y = 0; y < 512; ++y)
      if (y != gap) SetPixel(s, x, y, RGB(0, 0, 0));
  }
  ASSERT_TRUE(FloodFill(s, SolidBrush(RGB(255, 0, 0)), 0, 0, RGB(0, 0, 0)));
  // The last corridor is reached through all the others, so no white left means the fill went the
  // whole way.
  int white = 0;
  for (auto p : s.pixels) white += PixelColour(p) == RGB(255, 255, 255);
  EXPECT_EQ(white, 0);
}
