/*
 * Draws figures on small white surfaces and compares the pixels with rows of text or with sets of
 * black coordinates. Rectangles are held against exact rows, while ellipses and arcs are checked
 * by symmetry, extent and unbroken rows, or against another figure that must give the same pixels.
 * The expectations share one convention: with a one-pixel pen the box's right and bottom edges lie
 * outside the figure, and without a pen the filled area loses one more column and row.
 */
#include "raster/shapes.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "raster_fixtures.h"

using Rows = std::vector<std::string>;

namespace {

// Coordinates go in as (x, y), so a test can look up a mirrored or neighbouring pixel and compare
// whole figures as sets. Exact black is what counts, and CreateSurface makes a black picture, so
// callers start from WhiteSurface.
std::set<std::pair<int, int>> BlackPixels(const Surface& s) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (GetPixel(s, x, y) == RGB(0, 0, 0)) out.insert({x, y});
  return out;
}

}  // namespace

TEST(Rectangle, OutlineLeavesOutTheRightAndBottomEdgeInAnyCornerOrder) {
  const Rows expected = {
      ".......",
      ".####..",
      ".#..#..",
      ".####..",
      ".......",
  };
  // The same box is given from each of its four corners. Sorted, it is (1, 1) to (5, 4), which
  // outlines columns 1 to 4 and rows 1 to 3.
  struct Case { int l, t, r, b; } cases[] = {{1, 1, 5, 4}, {5, 4, 1, 1}, {1, 4, 5, 1}, {5, 1, 1, 4}};
  for (const auto& c : cases) {
    Surface s = WhiteSurface(7, 5);
    Rectangle(s, kBlackPen, kNullBrush, c.l, c.t, c.r, c.b);
    EXPECT_EQ(RowsFromSurface(s), expected) << c.l << "," << c.t << "," << c.r << "," << c.b;
  }
}

TEST(Rectangle, BrushFillsTheInsideAndWithoutAPenOneLessToTheRightAndBottom) {
  Surface with_pen = WhiteSurface(6, 5);
  Rectangle(with_pen, kBlackPen, SolidBrush(RGB(255, 0, 0)), 1, 1, 5, 5);
  // The pen takes columns and rows 1 and 4, which leaves the brush the 2 x 2 pixels from (2, 2) to
  // (3, 3).
  EXPECT_EQ(RowsFromSurface(with_pen), (Rows{"......", ".####.", ".#rr#.", ".#rr#.", ".####."}));
  Surface no_pen = WhiteSurface(6, 5);
  Rectangle(no_pen, kNullPen, SolidBrush(RGB(255, 0, 0)), 1, 1, 5, 5);
  // With no pen the brush covers 1 to 3 in both directions: neither edge 5, which is outside the
  // box, nor 4, where the border would have run.
  EXPECT_EQ(RowsFromSurface(no_pen), (Rows{"......", ".rrr..", ".rrr..", ".rrr..", "......"}));
}

TEST(Rectangle, HandleSquaresOfThreePixels) {
  // A 3 x 3 handle from (1, 1) to (4, 4) in the black brush and pen.
  Surface s = WhiteSurface(5, 5);
  // The outline leaves a single inner pixel, (2, 2), so this shows that the brush still fills an
  // inside of one pixel.
  Rectangle(s, kBlackPen, kBlackBrush, 1, 1, 4, 4);
  EXPECT_EQ(RowsFromSurface(s), (Rows{".....", ".###.", ".###.", ".###.", "....."}));
}

TEST(FillRect, FillsExactlyTheHalfOpenRectangle) {
  Surface s = WhiteSurface(5, 4);
  FillRect(s, Rect{1, 1, 4, 3}, kBlackBrush);
  EXPECT_EQ(RowsFromSurface(s), (Rows{".....", ".###.", ".###.", "....."}));
}

// R2_NOT turns white to black and back, so a pixel touched twice within one figure would stay
// white. Matching the copy-mode picture therefore shows that pen and brush do not overlap and that
// no outline pixel is drawn an even number of times.
TEST(InvertingMode, DrawingAFigureTwiceRemovesItAndOnceEqualsTheCopyModeOutline) {
  using Draw = void (*)(Surface&);
  // The lambdas capture nothing, so they convert to plain function pointers. The boxes include odd
  // and even sizes, a single pixel and a figure two rows high, where opposite halves of an outline
  // are most likely to meet.
  const std::pair<const char*, Draw> figures[] = {
      {"rectangle", [](Surface& s) { Rectangle(s, kBlackPen, kNullBrush, 2, 3, 19, 14); }},
      {"round rect", [](Surface& s) { RoundRect(s, kBlackPen, kNullBrush, 2, 3, 19, 14, 8, 6); }},
      {"ellipse odd", [](Surface& s) { Ellipse(s, kBlackPen, kNullBrush, 2, 3, 19, 14); }},
      {"ellipse even", [](Surface& s) { Ellipse(s, kBlackPen, kNullBrush, 2, 2, 20, 16); }},
      {"filled ellipse", [](Surface& s) { Ellipse(s, kBlackPen, kBlackBrush, 1, 1, 18, 13); }},
      {"circle 1", [](Surface& s) { Ellipse(s, kBlackPen, kNullBrush, 5, 5, 6, 6); }},
      {"flat", [](Surface& s) { Ellipse(s, kBlackPen, kNullBrush, 1, 5, 18, 7); }},
      {"arc", [](Surface& s) { Arc(s, kBlackPen, 2, 2, 20, 16, 0, 0, 0, 0); }},
  };
  for (const auto& [name, draw] : figures) {
    Surface copy = WhiteSurface(22, 18);
    draw(copy);
    Surface inverted = WhiteSurface(22, 18);
    SetROP2(inverted, R2_NOT);
    draw(inverted);
    EXPECT_EQ(RowsFromSurface(inverted), RowsFromSurface(copy)) << name;
    // The second pass runs on the already inverted surface, still in R2_NOT mode, and must bring
    // back plain white.
    draw(inverted);
    EXPECT_EQ(RowsFromSurface(inverted), RowsFromSurface(WhiteSurface(22, 18))) << name;
  }
}

TEST(Ellipse, OutlineIsSymmetricClosedAndTouchesEachSideOfItsBox) {
  struct Case { int l, t, r, b; } cases[] = {
      {0, 0, 32, 32}, {0, 0, 31, 31}, {3, 2, 40, 17}, {1, 1, 11, 30}, {4, 4, 7, 6}, {2, 2, 4, 4}};
  for (const auto& c : cases) {
    Surface s = WhiteSurface(44, 34);
    Ellipse(s, kBlackPen, kNullBrush, c.l, c.t, c.r, c.b);
    const auto px = BlackPixels(s);
    ASSERT_FALSE(px.empty());
    // The starting values lie outside the 44 x 34 surface, so the first pixel replaces them.
    int min_x = 99, max_x = -1, min_y = 99, max_y = -1;
    for (auto [x, y] : px) {
      // The box covers columns l to r - 1, so x mirrors to l + r - 1 - x: in the box from 3 to 40,
      // column 3 pairs with column 39.
      EXPECT_TRUE(px.count({c.l + c.r - 1 - x, y})) << "left-right mirror of " << x << "," << y;
      EXPECT_TRUE(px.count({x, c.t + c.b - 1 - y})) << "top-bottom mirror of " << x << "," << y;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if ((dx || dy) && px.count({x + dx, y + dy})) ++neighbours;
      // A pixel on a closed line has a neighbour on both sides, diagonals included; one with fewer
      // than two would be a loose end.
      EXPECT_GE(neighbours, 2) << "gap next to " << x << "," << y << " in box " << c.r;
      min_x = std::min(min_x, x);
      max_x = std::max(max_x, x);
      min_y = std::min(min_y, y);
      max_y = std::max(max_y, y);
    }
    EXPECT_EQ(min_x, c.l);
    EXPECT_EQ(max_x, c.r - 1);
    EXPECT_EQ(min_y, c.t);
    EXPECT_EQ(max_y, c.b - 1);
  }
}

TEST(Ellipse, CircleIsTheSameTurnedAQuarter) {
  Surface s = WhiteSurface(30, 30);
  Ellipse(s, kBlackPen, kNullBrush, 0, 0, 29, 29);
  const auto px = BlackPixels(s);
  // The box is square and starts at (0, 0), so swapping x and y maps it onto itself. Together with
  // the mirror symmetry this amounts to a quarter turn.
  for (auto [x, y] : px) EXPECT_TRUE(px.count({y, x})) << x << "," << y;
}

TEST(Ellipse, BrushFillsTheInsideWithoutThePenOneLessToTheRightAndBottom) {
  Surface s = WhiteSurface(12, 12);
  Ellipse(s, kNullPen, kBlackBrush, 0, 0, 11, 11);
  const auto px = BlackPixels(s);
  EXPECT_TRUE(px.count({5, 5}));
  int max_x = 0, max_y = 0;
  for (auto [x, y] : px) {
    max_x = std::max(max_x, x);
    max_y = std::max(max_y, y);
  }
  // The box ends at 11, its last column is 10, and the missing pen takes one more, which leaves 9.
  EXPECT_EQ(max_x, 9);
  EXPECT_EQ(max_y, 9);
  // Each row is one run: filled, not just outlined.
  for (int y = 0; y < 10; ++y) {
    int first = -1, last = -1, count = 0;
    for (int x = 0; x < 12; ++x)
      if (px.count({x, y})) {
        if (first < 0) first = x;
        last = x;
        ++count;
      }
    // A gap makes the count smaller than the span. An empty row fails too, since 0 is compared
    // with -1 - (-1) + 1 = 1.
    EXPECT_EQ(count, last - first + 1) << y;
  }
}

TEST(RoundRect, CornersAreRoundAndEdgesStraight) {
  Surface s = WhiteSurface(12, 10);
  RoundRect(s, kBlackPen, kNullBrush, 0, 0, 12, 10, 6, 6);
  const Rows rows = RowsFromSurface(s);
  // A 6 x 6 corner ellipse cuts just the outermost pixel from each corner: row 0 lacks columns 0
  // and 11, while row 1 already reaches both sides.
  EXPECT_EQ(rows[0], ".##########.");
  EXPECT_EQ(rows[9], ".##########.");
  EXPECT_EQ(rows[1], "#..........#");
  EXPECT_EQ(rows[4], "#..........#");
  EXPECT_EQ(GetPixel(s, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(s, 11, 9), RGB(255, 255, 255));
}

TEST(RoundRect, CornerEllipseAsLargeAsTheBoxIsTheEllipse) {
  Surface round = WhiteSurface(20, 14);
  // The box is 19 - 1 = 18 wide and 13 - 1 = 12 high, the size of the corner ellipse, so no
  // straight edge remains.
  RoundRect(round, kBlackPen, kNullBrush, 1, 1, 19, 13, 18, 12);
  Surface ellipse = WhiteSurface(20, 14);
  Ellipse(ellipse, kBlackPen, kNullBrush, 1, 1, 19, 13);
  EXPECT_EQ(RowsFromSurface(round), RowsFromSurface(ellipse));
}

TEST(Arc, EqualStartAndEndPointsDrawTheWholeEllipse) {
  Surface arc = WhiteSurface(20, 14);
  Arc(arc, kBlackPen, 1, 1, 19, 13, 0, 0, 0, 0);
  Surface ellipse = WhiteSurface(20, 14);
  Ellipse(ellipse, kBlackPen, kNullBrush, 1, 1, 19, 13);
  EXPECT_EQ(RowsFromSurface(arc), RowsFromSurface(ellipse));
}

TEST(Arc, RunsCounterclockwiseFromTheStartRayToTheEndRay) {
  // Box 0..20 x 0..20, centre (10, 10). From the right (20, 10) counterclockwise to the
  // left (0, 10) is the upper half.
  Surface upper = WhiteSurface(20, 20);
  Arc(upper, kBlackPen, 0, 0, 20, 20, 20, 10, 0, 10);
  const auto top = BlackPixels(upper);
  ASSERT_FALSE(top.empty());
  for (auto [x, y] : top) EXPECT_LT(y, 10) << x << "," << y;
  EXPECT_TRUE(top.count({10, 0}));
  // The other way round is the lower half; together they make the whole ellipse.
  Surface lower = WhiteSurface(20, 20);
  Arc(lower, kBlackPen, 0, 0, 20, 20, 0, 10, 20, 10);
  auto all = BlackPixels(lower);
  for (auto [x, y] : all) EXPECT_GE(y, 10) << x << "," << y;
  // The halves lie in rows 0 to 9 and 10 to 19, so they share no pixel, and the union shows that
  // none is lost where they meet.
  all.insert(top.begin(), top.end());
  Surface ellipse = WhiteSurface(20, 20);
  Ellipse(ellipse, kBlackPen, kNullBrush, 0, 0, 20, 20);
  EXPECT_EQ(all, BlackPixels(ellipse));
}

TEST(Arc, QuarterFromTopToLeft) {
  // A rounded corner: from (r, 0) to (0, r) over the box (0, 0)-(D, D).
  Surface s = WhiteSurface(20, 20);
  // The centre is (8, 8), so the rays point straight up and straight left, and the arc between
  // them stays in columns and rows 0 to 7.
  Arc(s, kBlackPen, 0, 0, 16, 16, 8, 0, 0, 8);
  for (auto [x, y] : BlackPixels(s)) {
    EXPECT_LT(x, 8);
    EXPECT_LT(y, 8);
  }
  EXPECT_TRUE(BlackPixels(s).count({0, 7}));
}

TEST(Shapes, StayInsideTheClip) {
  Surface s = WhiteSurface(10, 10);
  SetClipRect(s, Rect{0, 0, 5, 10});
  Ellipse(s, kBlackPen, kBlackBrush, 0, 0, 10, 10);
  Rectangle(s, kBlackPen, kBlackBrush, 0, 0, 10, 10);
  for (auto [x, y] : BlackPixels(s)) EXPECT_LT(x, 5);
  // The rectangle also covers the corners the ellipse leaves white, so the clip must be completely
  // black: 5 columns by 10 rows.
  EXPECT_EQ(BlackPixels(s).size(), 50u);
}

TEST(Rectangle, WidePenOutlineIsABandCentredOnTheBorder) {
  Surface s = WhiteSurface(14, 14);
  Rectangle(s, SolidPen(3, RGB(0, 0, 0)), kNullBrush, 3, 3, 10, 10);
  const Rows rows = RowsFromSurface(s);
  // The border runs along columns/rows 3 and 9; the 3-pixel band covers 2..4 and 8..10.
  EXPECT_EQ(rows[1], "..............");
  EXPECT_EQ(rows[2], "..#########...");
  EXPECT_EQ(rows[4], "..#########...");
  // Columns 5 to 7 between the two bands stay white because the null brush leaves the inside
  // alone.
  EXPECT_EQ(rows[5], "..###...###...");
  EXPECT_EQ(rows[7], "..###...###...");
  EXPECT_EQ(rows[10], "..#########...");
  EXPECT_EQ(rows[11], "..............");
}
