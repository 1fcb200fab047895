/*
 * Checks which pixels thin lines, polylines and wide pens touch. Thin lines leave out their end
 * pixel, so that joined segments meet without drawing a corner twice, while wide lines include
 * their end and round it off. Several tests draw with R2_NOT, which inverts the pixels beneath: a
 * pixel drawn twice turns back and so betrays the overlap. The other tests compare whole surfaces,
 * count pixels or walk the list that LinePixels returns.
 */
#include "raster/lines.h"

#include <gtest/gtest.h>

#include "raster_fixtures.h"

using Rows = std::vector<std::string>;

// In the case from (0, 0) to (4, 2), column 1 lies at y = 0.5 and column 3 at y = 1.5. Both halves
// go towards the start, to rows 0 and 1, which gives "##..." above "..##.".
TEST(DrawLine, OnePixelLinesLeaveOutTheirEndPixel) {
  struct Case { Point from, to; Rows expected; } cases[] = {
      {{0, 0}, {4, 0}, {"####.", ".....", "....."}},
      {{4, 2}, {0, 2}, {".....", ".....", ".####"}},
      {{0, 0}, {0, 2}, {"#....", "#....", "....."}},
      {{0, 0}, {2, 2}, {"#....", ".#...", "....."}},
      {{0, 0}, {4, 2}, {"##...", "..##.", "....."}},
      {{2, 1}, {2, 1}, {".....", ".....", "....."}},  // no length, nothing drawn
  };
  for (const auto& c : cases) {
    Surface s = WhiteSurface(5, 3);
    DrawLine(s, kBlackPen, c.from, c.to);
    EXPECT_EQ(RowsFromSurface(s), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x
                                              << "," << c.to.y;
  }
}

// Row 1 lies at x = 0.5: drawn downwards it takes column 0, drawn upwards column 1. A line and its
// reverse therefore do not cover the same pixels, so swapping the end points to simplify the
// drawing would change the picture.
TEST(DrawLine, SteepLinesRoundHalfPixelsTowardsTheirStart) {
  // A 2-across, 4-down line meets x = 0.5 and x = 1.5 on its way: those steps stay on the
  // column nearer the line's start, whichever end that is.
  struct Case { Point from, to; Rows expected; } cases[] = {
      {{0, 0}, {2, 4}, {"#..", "#..", ".#.", ".#.", "..."}},
      {{2, 4}, {0, 0}, {"...", ".#.", ".#.", "..#", "..#"}},
  };
  for (const auto& c : cases) {
    Surface s = WhiteSurface(3, 5);
    DrawLine(s, kBlackPen, c.from, c.to);
    EXPECT_EQ(RowsFromSurface(s), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x
                                              << "," << c.to.y;
  }
}

TEST(DrawLine, StepsCoverEveryColumnOfAShallowLineOnce) {
  for (Point to : {Point{17, 5}, Point{-13, 4}, Point{9, -9}, Point{3, 15}}) {
    auto pixels = LinePixels(Point{0, 0}, to);
    // A line has as many pixels as its longer extent, the end not counted: (17, 5) gives 17 and
    // (3, 15) gives 15. The assertion also keeps front() and back() from being called on an empty
    // list.
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(std::max(std::abs(to.x), std::abs(to.y))));
    EXPECT_EQ(pixels.front(), (Point{0, 0}));
    for (std::size_t i = 1; i < pixels.size(); ++i) {
      // A step moves at most one pixel along either axis, so the line has no gaps.
      EXPECT_LE(std::abs(pixels[i].x - pixels[i - 1].x), 1);
      EXPECT_LE(std::abs(pixels[i].y - pixels[i - 1].y), 1);
    }
    // The pixel before the end is next to the end.
    EXPECT_LE(std::abs(pixels.back().x - to.x), 1);
    EXPECT_LE(std::abs(pixels.back().y - to.y), 1);
  }
}

TEST(Polyline, ClosedFigureChangesEveryOutlinePixelExactlyOnce) {
  const Point square[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}};
  Surface s = WhiteSurface(5, 5);
  // Each side leaves out its end, which the next side draws as its start. The last side ends at
  // (0, 0), already drawn by the first, so all twelve outline pixels are inverted once.
  SetROP2(s, R2_NOT);
  Polyline(s, kBlackPen, square);
  EXPECT_EQ(RowsFromSurface(s), (Rows{"####.", "#..#.", "#..#.", "####.", "....."}));
  Polyline(s, kBlackPen, square);  // drawing it again removes it
  EXPECT_EQ(RowsFromSurface(s), (Rows{".....", ".....", ".....", ".....", "....."}));
}

// The corner (3, 0) is drawn as the start of the second segment; (3, 2) has no segment after it
// and stays white.
TEST(Polyline, OpenLineLeavesOutOnlyTheLastPoint) {
  const Point pts[] = {{0, 0}, {3, 0}, {3, 2}};
  Surface s = WhiteSurface(4, 3);
  Polyline(s, kBlackPen, pts);
  EXPECT_EQ(RowsFromSurface(s), (Rows{"####", "...#", "...."}));
}

TEST(WidePen, DotCoversThePenWidthAcrossForOddAndEvenWidths) {
  for (int width : {2, 3, 5, 10}) {
    Surface s = WhiteSurface(24, 24);
    // A wide pen leaves a dot even when start and end are the same, where a one-pixel line draws
    // nothing.
    DrawLine(s, SolidPen(width, RGB(0, 0, 0)), Point{12, 12}, Point{12, 12});
    int row = 0, column = 0, total = 0;
    for (int i = 0; i < 24; ++i) {
      row += GetPixel(s, i, 12) == RGB(0, 0, 0);
      column += GetPixel(s, 12, i) == RGB(0, 0, 0);
    }
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) total += GetPixel(s, x, y) == RGB(0, 0, 0);
    // The row and column through the centre must measure the full width for even widths too,
    // although these have no middle pixel.
    EXPECT_EQ(row, width) << width;
    EXPECT_EQ(column, width) << width;
    // Round, not square: the corners of the bounding square stay white for larger pens.
    if (width >= 5) {
      EXPECT_LT(total, width * width) << width;
    }
  }
}

TEST(WidePen, LineIsABandOfThePenWidthWithRoundEnds) {
  Surface s = WhiteSurface(16, 11);
  // Width 5 around y = 5 covers rows 3 to 7. The caps reach two pixels past the ends, to x = 2 and
  // x = 12.
  DrawLine(s, SolidPen(5, RGB(0, 0, 0)), Point{4, 5}, Point{10, 5});
  auto black = [&](int x, int y) { return GetPixel(s, x, y) == RGB(0, 0, 0); };
  for (int x = 4; x <= 10; ++x) {  // the end point is part of a wide line
    for (int y = 3; y <= 7; ++y) EXPECT_TRUE(black(x, y)) << x << "," << y;
    EXPECT_FALSE(black(x, 2));
    EXPECT_FALSE(black(x, 8));
  }
  // The round cap beyond the end: its middle is covered, its corners are not.
  EXPECT_TRUE(black(12, 5));
  EXPECT_FALSE(black(12, 3));
  EXPECT_FALSE(black(12, 7));
  EXPECT_FALSE(black(13, 5));
  EXPECT_TRUE(black(2, 5));
  EXPECT_FALSE(black(2, 3));
}

// Both segments cover the area around the corner (12, 3). Stroked one after the other under
// R2_NOT, that area would turn white again, so the whole polyline has to be gathered before it is
// painted.
TEST(WidePen, PolylineJoinsChangeEachPixelOnce) {
  const Point pts[] = {{3, 3}, {12, 3}, {12, 12}};
  Surface once = WhiteSurface(16, 16);
  Polyline(once, SolidPen(4, RGB(0, 0, 0)), pts);
  Surface inverted = WhiteSurface(16, 16);
  SetROP2(inverted, R2_NOT);
  Polyline(inverted, SolidPen(4, RGB(0, 0, 0)), pts);
  EXPECT_EQ(RowsFromSurface(inverted), RowsFromSurface(once));
}

TEST(DrawLine, StaysInsideTheClipAndTheSurface) {
  Surface s = WhiteSurface(6, 3);
  // The clip leaves columns 2 and 3. The wide line's third row, row 3, lies below the surface and
  // is dropped.
  SetClipRect(s, Rect{2, 0, 4, 3});
  DrawLine(s, kBlackPen, Point{-5, 1}, Point{20, 1});
  DrawLine(s, SolidPen(3, RGB(0, 0, 0)), Point{-5, 2}, Point{20, 2});  // rows 1..3
  EXPECT_EQ(RowsFromSurface(s), (Rows{"......", "..##..", "..##.."}));
}

TEST(DrawLine, NullPenDrawsNothing) {
  Surface s = WhiteSurface(4, 1);
  DrawLine(s, kNullPen, Point{0, 0}, Point{4, 0});
  EXPECT_EQ(RowsFromSurface(s), (Rows{"...."}));
}
