/*
 * Checks the lowest-point search and the clearing of an outline list on small closed squares built
 * by hand.
 */
#include "editor/outline.h"

#include <gtest/gtest.h>

namespace {

Outline Square(int32_t top, int32_t bottom) {
  Outline o;
  o.is_outer = 1;
  o.points = {{0, top}, {5, top}, {5, bottom}, {0, bottom}, {0, top}};
  o.point_count = static_cast<int32_t>(o.points.size());
  return o;
}

TEST(LowestOutlinePoint, EmptyListGivesBoardHeight) {
  OutlineList list;
  EXPECT_EQ(LowestOutlinePoint(list, 512), 512);
}

TEST(LowestOutlinePoint, LargestYOverListedOutlinesOnly) {
  OutlineList list;
  list.outlines[0] = Square(10, 200);
  list.outlines[1] = Square(50, 383);
  list.outlines[2] = Square(0, 500);  // not part of the list
  list.outlines[99] = Square(0, 511);  // scratch record
  list.count = 2;
  // The listed squares reach down to 200 and 383; the 500 and 511 lie past the count of 2.
  EXPECT_EQ(LowestOutlinePoint(list, 512), 383);
}

TEST(ClearOutlines, FreesEveryRecordIncludingTheScratchOne) {
  OutlineList list;
  list.outlines[0] = Square(1, 2);
  // Lies outside the count of 1, so clearing just the listed records would leave it filled.
  list.outlines[99] = Square(1, 2);
  list.count = 1;
  ClearOutlines(list);
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(list.outlines[0].points.empty());
  EXPECT_EQ(list.outlines[0].point_count, 0);
  EXPECT_TRUE(list.outlines[99].points.empty());
}

}  // namespace
