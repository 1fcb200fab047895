#include "editor/contour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "editor/contour_trace.h"
#include "editor/contour_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Box {
  int32_t x0, y0, x1, y1;
  friend bool operator==(const Box&, const Box&) = default;
};

Box Bounds(const Outline& o) {
  Box b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (const OutlinePoint& p : o.points) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

bool Trace(OutlineList& list, const IndexPicture& p, uint8_t flags = 0, bool widen = false) {
  const bool line_drawing = p.pixels[static_cast<size_t>(p.height - 1) * p.stride] == 1;
  return TraceIndexPixels(list, p.view(), line_drawing, kFixtureIndices, flags, widen);
}

void ExpectClosed(const OutlineList& list) {
  for (int32_t i = 0; i < list.count; ++i) {
    const Outline& o = list.outlines[i];
    ASSERT_GE(o.points.size(), 2u);
    EXPECT_EQ(o.point_count, static_cast<int32_t>(o.points.size()));
    EXPECT_EQ(o.points.front(), o.points.back()) << "outline " << i;
  }
}

// ---- A closed square line on white -------------------------------------------------

IndexPicture SquarePicture() {
  IndexPicture p = BlankPicture(12, 12, 1);
  SquareLine(p, 2, 2, 9, 9);
  return p;
}

TEST(TraceSquareLine, InsideIsOneOuterOutlineWithItsCorners) {
  OutlineList list;
  ASSERT_TRUE(Trace(list, SquarePicture()));
  ASSERT_EQ(list.count, 1);
  const Outline& o = list.outlines[0];
  EXPECT_EQ(o.is_outer, 1);
  // Starts at the inside's bottom-left pixel, runs up first; the second point always stays.
  EXPECT_THAT(o.points, ElementsAre(OutlinePoint{3, 8}, OutlinePoint{3, 7}, OutlinePoint{3, 3},
                                    OutlinePoint{8, 3}, OutlinePoint{8, 8}, OutlinePoint{3, 8}));
}

TEST(TraceSquareLine, WidenedReachesTheLinesInnerPixels) {
  OutlineList list;
  ASSERT_TRUE(Trace(list, SquarePicture(), 0, true));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{2, 2, 9, 9}));
  ExpectClosed(list);
}

TEST(TraceSquareLine, UseOutsideGivesThePictureEdgeAndAHoleAroundTheInside) {
  OutlineList list;
  ASSERT_TRUE(Trace(list, SquarePicture(), kBoardFlagUseOutside));
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{1, 1, 10, 10}));
  EXPECT_EQ(list.outlines[1].is_outer, 0);
  EXPECT_EQ(Bounds(list.outlines[1]), (Box{2, 2, 9, 9}));
  ExpectClosed(list);
}

TEST(TraceSquareLine, OtherBoardFlagsChangeNothing) {
  OutlineList plain, reversed;
  Trace(plain, SquarePicture());
  Trace(reversed, SquarePicture(), 2);
  ASSERT_EQ(reversed.count, 1);
  EXPECT_EQ(reversed.outlines[0].points, plain.outlines[0].points);
}

// ---- Line drawings ------------------------------------------------------------------

TEST(TraceLineDrawing, ConcentricLinesMakeARing) {
  IndexPicture p = BlankPicture(20, 20, 1);
  SquareLine(p, 2, 2, 17, 17);
  SquareLine(p, 7, 7, 12, 12);
  OutlineList list;
  ASSERT_TRUE(Trace(list, p));
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{3, 3, 16, 16}));
  EXPECT_EQ(list.outlines[1].is_outer, 0);
  EXPECT_EQ(Bounds(list.outlines[1]), (Box{6, 6, 13, 13}));  // just outside the inner line
  ExpectClosed(list);
}

TEST(TraceLineDrawing, ConcentricLinesWithUseOutsideLeaveOutTheWholeRing) {
  IndexPicture p = BlankPicture(20, 20, 1);
  SquareLine(p, 2, 2, 17, 17);
  SquareLine(p, 7, 7, 12, 12);
  OutlineList list;
  ASSERT_TRUE(Trace(list, p, kBoardFlagUseOutside));
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{1, 1, 18, 18}));
  EXPECT_EQ(list.outlines[1].is_outer, 0);
  EXPECT_EQ(Bounds(list.outlines[1]), (Box{2, 2, 17, 17}));  // around the outer line's inside
}

TEST(TraceLineDrawing, AGapLetsTheBackgroundInAndNothingIsFound) {
  IndexPicture p = SquarePicture();
  p.at(9, 5) = 1;
  OutlineList list;
  list.count = 3;  // stale content must go
  EXPECT_FALSE(Trace(list, p));
  EXPECT_EQ(list.count, 0);
}

TEST(TraceLineDrawing, ADiagonalStepStillClosesTheArea) {
  // A diamond drawn with diagonal steps only: the fills spread 4-connected, so the
  // inside is not reached by the background.
  IndexPicture p = BlankPicture(24, 24, 1);
  for (int i = 0; i <= 9; ++i) {
    p.at(11 + i, 2 + i) = p.at(11 - i, 2 + i) = 0;
    p.at(11 + i, 20 - i) = p.at(11 - i, 20 - i) = 0;
  }
  OutlineList list;
  ASSERT_TRUE(Trace(list, p));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{3, 3, 19, 19}));
}

TEST(TraceLineDrawing, ABlackBlobInsideAnAreaIsAHoleUnlessUseOutsideTakesItAlong) {
  IndexPicture p = BlankPicture(20, 20, 1);
  SquareLine(p, 1, 1, 18, 18);
  FilledRect(p, 8, 8, 11, 11, 0);
  OutlineList list;
  ASSERT_TRUE(Trace(list, p));
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.outlines[1].is_outer, 0);
  EXPECT_EQ(Bounds(list.outlines[1]), (Box{7, 7, 12, 12}));

  ASSERT_TRUE(Trace(list, p, kBoardFlagUseOutside));
  // Only the line is left (the picture's edge is cleared): a ring one pixel thin, traced
  // once.
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{1, 1, 18, 18}));
}

TEST(TraceLineDrawing, PictureWithoutLinesGivesNothingOrWithUseOutsideTheWholeBoard) {
  OutlineList list;
  EXPECT_FALSE(Trace(list, BlankPicture(16, 16, 1)));
  ASSERT_TRUE(Trace(list, BlankPicture(16, 16, 1), kBoardFlagUseOutside));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{1, 1, 14, 14}));
}

// ---- Colour mode ----------------------------------------------------------------------

TEST(TraceColourMode, WhiteLetterOOnBlackGivesStrokeAndHole) {
  IndexPicture p = BlankPicture(16, 16, 0);
  FilledRect(p, 3, 3, 12, 12, 1);
  FilledRect(p, 6, 6, 10, 10, 0);
  FilledRect(p, 6, 6, 6, 6, 1);  // the hole is not quite square
  OutlineList list;
  ASSERT_TRUE(Trace(list, p));
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{3, 3, 12, 12}));
  EXPECT_EQ(list.outlines[1].is_outer, 0);
  EXPECT_EQ(Bounds(list.outlines[1]), (Box{5, 5, 11, 11}));
  ExpectClosed(list);
}

TEST(TraceColourMode, BackgroundIsTheBottomLeftColour) {
  // Top-left is coloured, so every pixel unlike the bottom-left one is shape, black too.
  IndexPicture p = BlankPicture(16, 16, 9);
  p.at(0, 0) = 0;
  FilledRect(p, 4, 4, 10, 10, 1);
  OutlineList list;
  ASSERT_TRUE(Trace(list, p));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{4, 4, 10, 10}));
}

// ---- The start direction ------------------------------------------------------------

TEST(TraceStartDirection, IsOuterOnlyWhenTheTraceStartsWithBackgroundToTheLeft) {
  // A wedge whose lowest-left pixel has background above it: its trace starts upwards, so
  // even its outer edge is not marked outer. Widened, the lowest row lies under the old
  // one, every pixel of it with shape above, and the trace starts to the left.
  const IndexPicture p = FromArt({
      "############",
      "############",
      "#########..#",
      "#######....#",
      "#####......#",
      "##.........#",
      "############",
      "############",
  });
  OutlineList list;
  ASSERT_TRUE(Trace(list, p));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.outlines[0].is_outer, 0);
  EXPECT_EQ(list.outlines[0].points.front(), (OutlinePoint{2, 5}));
  ASSERT_TRUE(Trace(list, p, 0, true));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(list.outlines[0].points.front(), (OutlinePoint{2, 6}));
}

// ---- Sizes of traces ------------------------------------------------------------------

struct DotCase {
  const char* name;
  int32_t width, height;
  bool cut_corner;
  int32_t expected_count;
};

class TraceDotSize : public ::testing::TestWithParam<DotCase> {};

TEST_P(TraceDotSize, OnlyTracesOfMoreThanSixteenPointsAreKept) {
  const DotCase& c = GetParam();
  IndexPicture p = BlankPicture(16, 16, 0);
  FilledRect(p, 3, 3, 2 + c.width, 2 + c.height, 1);
  if (c.cut_corner) p.at(2 + c.width, 2 + c.height) = 0;
  OutlineList list;
  EXPECT_EQ(Trace(list, p), c.expected_count > 0);
  EXPECT_EQ(list.count, c.expected_count);
}

INSTANTIATE_TEST_SUITE_P(
    Dots, TraceDotSize,
    ::testing::Values(DotCase{"single_pixel", 1, 1, false, 0},  // 1 point, isolated
                      DotCase{"four_by_four", 4, 4, false, 0},  // 13 points
                      DotCase{"six_by_four_minus_corner", 6, 4, true, 0},  // 16 points
                      DotCase{"six_by_four", 6, 4, false, 1},   // 17 points
                      DotCase{"five_by_five", 5, 5, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A line drawing of `size` x `size`: a frame line from row 40 to row size - 41 whose inside
// is a comb (black teeth 3 pixels wide hang from the frame's top, 1 pixel of white between
// them, which widening makes 3), and a small square line in the band below the frame and in
// the band above it. Traced widened, as a board is: the comb's boundary, then the squares.
IndexPicture CombDrawing(int32_t size, int32_t teeth) {
  IndexPicture p = BlankPicture(size, size, 1);
  const int32_t top = 40, bottom = size - 41;
  SquareLine(p, 1, top, size - 2, bottom);
  for (int32_t k = 0; k < teeth; ++k) FilledRect(p, 4 + 4 * k, top + 1, 6 + 4 * k, bottom - 10, 0);
  SquareLine(p, 10, 10, 21, 21);                // above the comb: scanned last
  SquareLine(p, 10, size - 22, 21, size - 11);  // below it: scanned first
  return p;
}

// A colour-mode picture (white on black) of `size` x `size` holding a comb one pixel wide
// (teeth every other column from the second row to the second-last but one), scanned between a
// 6 x 6 square below and one above.
IndexPicture ThinComb(int32_t size) {
  IndexPicture p = BlankPicture(size, size, 0);
  FilledRect(p, 4, 12, size - 5, 12, 1);
  for (int32_t x = 4; x < size - 4; x += 2) FilledRect(p, x, 13, x, size - 13, 1);
  FilledRect(p, 4, 3, 9, 8, 1);
  FilledRect(p, 4, size - 9, 9, size - 4, 1);
  return p;
}

struct LongCase {
  const char* name;
  IndexPicture (*picture)();
  bool widen;
  int32_t outlines;   // stored
  int32_t too_long;   // boundaries left out
  int32_t min_long;   // the fewest points the longest boundary has (known from its shape)
};

class TraceLongBoundary : public ::testing::TestWithParam<LongCase> {};

TEST_P(TraceLongBoundary, LosesAtMostItselfAndEveryOtherOutlineIsTraced) {
  const LongCase& c = GetParam();
  const IndexPicture p = c.picture();
  OutlineList list;
  EXPECT_EQ(Trace(list, p, 0, c.widen), c.outlines > 0);
  EXPECT_EQ(list.count, c.outlines);
  EXPECT_EQ(list.too_long, c.too_long);
  ExpectClosed(list);
  // The longest boundary, traced again on its own, is as long as its shape says: the case
  // tests what it claims.
  if (c.min_long > 0) {
    const bool line_drawing = p.pixels[static_cast<size_t>(p.height - 1) * p.stride] == 1;
    ContourMask mask = line_drawing ? LineDrawingMask(p.view(), kFixtureIndices, false) : ColourMask(p.view());
    FinishMask(mask, MaskRule::kShapeIsSet, c.widen);
    size_t longest = 0;
    std::vector<MaskPoint> trace;
    for (int32_t r = 1; r + 1 < mask.height; ++r)
      for (int32_t col = 1; col + 1 < mask.width; ++col)
        if (mask.row(r)[col] == kMaskShape && mask.row(r)[col - 1] == kMaskBackground) {
          TraceBorder(mask, {r, col}, 4, trace);
          longest = std::max(longest, trace.size());
        }
    EXPECT_GE(longest, static_cast<size_t>(c.min_long));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, TraceLongBoundary,
    ::testing::Values(
        // Colour-mode strips of 2 rows between two small blocks: a strip of length L traces
        // 2L + 1 points; the longer one once ended the whole scan.
        LongCase{"strip_of_9997_points", [] {
                   IndexPicture p = BlankPicture(4998 + 4, 14, 0);
                   FilledRect(p, 2, 9, 9, 11, 1);
                   FilledRect(p, 2, 6, 1 + 4998, 7, 1);
                   FilledRect(p, 2, 2, 9, 4, 1);
                   return p;
                 }, false, 3, 0, 9997},
        LongCase{"strip_of_9999_points", [] {
                   IndexPicture p = BlankPicture(4999 + 4, 14, 0);
                   FilledRect(p, 2, 9, 9, 11, 1);
                   FilledRect(p, 2, 6, 1 + 4999, 7, 1);
                   FilledRect(p, 2, 2, 9, 4, 1);
                   return p;
                 }, false, 3, 0, 9999},
        // A line drawing with one boundary of about 12 800 points.
        LongCase{"line_drawing_with_12800_points", [] { return CombDrawing(512, 13); }, true, 3, 0, 12000},
        // The busiest comb a 512 x 512 board holds: about 107 000 points.
        LongCase{"board_sized_comb", [] { return CombDrawing(512, 126); }, true, 3, 0, 100000},
        // A picture larger than any board (an import) with a boundary of about 2 250 000
        // points, more than a trace records: that boundary alone is left out.
        LongCase{"comb_longer_than_a_trace", [] { return ThinComb(1510); }, false, 2, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TraceLimits, OnlyABoundaryTooLongToTraceGivesFalse) {
  IndexPicture p = ThinComb(1510);
  FilledRect(p, 4, 3, 9, 8, 0);
  FilledRect(p, 4, p.height - 9, 9, p.height - 4, 0);
  OutlineList list;
  EXPECT_FALSE(Trace(list, p));
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.too_long, 1);
  // Clearing the list forgets it.
  ClearOutlines(list);
  EXPECT_EQ(list.too_long, 0);
}

TEST(TraceLimits, MoreThan99OutlinesKeep99AndRecord99HoldsTheLast) {
  // 11 x 10 squares with 5 x 5 insides, pitch 8.
  IndexPicture p = BlankPicture(11 * 8 + 2, 10 * 8 + 2, 1);
  for (int32_t row = 0; row < 10; ++row)
    for (int32_t col = 0; col < 11; ++col) SquareLine(p, 1 + col * 8, 1 + row * 8, 7 + col * 8, 7 + row * 8);
  OutlineList list;
  ASSERT_TRUE(Trace(list, p));
  EXPECT_EQ(list.count, 99);
  // The scan runs from the bottom row up: the first outline is the bottom-left square's
  // inside, the last one traced (the top-right square's) sits in record 99.
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{2, 74, 6, 78}));
  EXPECT_EQ(Bounds(list.outlines[98]), (Box{2 + 8 * 10, 10, 6 + 8 * 10, 14}));
  EXPECT_EQ(Bounds(list.outlines[99]), (Box{2 + 8 * 10, 2, 6 + 8 * 10, 6}));
  EXPECT_EQ(LowestOutlinePoint(list, p.height), 78);
}

// ---- Corner reduction -----------------------------------------------------------------

TEST(CornerPoints, AStraightRunKeepsOnlyItsEnds) {
  // Up a column, right along a row, back down-left diagonally.
  std::vector<MaskPoint> trace;
  for (int r = 0; r <= 5; ++r) trace.push_back({r, 0});
  for (int c = 1; c <= 5; ++c) trace.push_back({5, c});
  for (int k = 1; k <= 5; ++k) trace.push_back({5 - k, 5 - k});
  const std::vector<OutlinePoint> corners = CornerPoints(trace, 10);
  // Rows become y = 9 - row. The second point stays although it lies on the run.
  EXPECT_THAT(corners, ElementsAre(OutlinePoint{0, 9}, OutlinePoint{0, 8}, OutlinePoint{0, 4},
                                   OutlinePoint{5, 4}, OutlinePoint{0, 9}));
}

TEST(CornerPoints, ShortTracesKeepAllTheirPoints) {
  EXPECT_TRUE(CornerPoints({}, 4).empty());
  EXPECT_THAT(CornerPoints({{1, 1}}, 4), ElementsAre(OutlinePoint{1, 2}));
  EXPECT_THAT(CornerPoints({{1, 1}, {1, 2}, {1, 3}}, 4),
              ElementsAre(OutlinePoint{1, 2}, OutlinePoint{2, 2}, OutlinePoint{3, 2}));
}

// ---- Bad input ------------------------------------------------------------------------

TEST(TraceBadInput, DegeneratePicturesNeitherCrashNorHang) {
  OutlineList list;
  for (uint8_t index : {uint8_t{0}, uint8_t{1}}) {
    for (int32_t size : {1, 2, 3, 4, 5}) {
      EXPECT_FALSE(Trace(list, BlankPicture(size, size, index)));
      Trace(list, BlankPicture(size, size, index), kBoardFlagUseOutside, true);
      EXPECT_EQ(list.count, 0);
    }
  }
  IndexPicture huge = BlankPicture(5000, 5000, 1);
  EXPECT_FALSE(Trace(list, huge, 0, true));
  SquareLine(huge, 10, 10, 4989, 4989);
  // The inside's boundary (about 19 900 points) is traced whole.
  EXPECT_TRUE(Trace(list, huge));
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(Bounds(list.outlines[0]), (Box{11, 11, 4988, 4988}));
}

TEST(TraceBadInput, RandomNoiseGivesClosedOutlines) {
  IndexPicture p = BlankPicture(64, 64, 1);
  std::mt19937 rng(7);
  for (uint8_t& v : p.pixels) v = (rng() & 3) == 0 ? 0 : 1;
  p.at(0, 0) = 1;
  OutlineList list;
  Trace(list, p, 0, true);
  ExpectClosed(list);
  Trace(list, p, kBoardFlagUseOutside);
  ExpectClosed(list);
}

}  // namespace
