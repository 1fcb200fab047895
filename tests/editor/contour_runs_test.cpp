// The line-drawing fills on runs against the cell fills they stand in for.
#include "editor/contour_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A label mask as the picture read gives it: white with black square lines (some with a
// gap), black blobs, and labels of every kind scattered in; the four bottom-left cells
// hold the marker labels.
ContourMask RandomLabels(uint32_t seed) {
  std::mt19937 rng(seed);
  ContourMask m;
  m.width = 1 + static_cast<int32_t>(rng() % 40);
  m.height = 1 + static_cast<int32_t>(rng() % 30);
  m.cells.assign(static_cast<size_t>(m.width) * m.height, kLabelWhite);
  auto set = [&](int32_t c, int32_t r, uint8_t v) {
    if (c >= 0 && r >= 0 && c < m.width && r < m.height) m.row(r)[c] = v;
  };
  const int lines = static_cast<int>(rng() % 7);
  for (int k = 0; k < lines; ++k) {
    const int32_t c0 = static_cast<int32_t>(rng() % m.width), r0 = static_cast<int32_t>(rng() % m.height);
    const int32_t c1 = c0 + 2 + static_cast<int32_t>(rng() % 14), r1 = r0 + 2 + static_cast<int32_t>(rng() % 12);
    const uint8_t ink = rng() % 5 == 0 ? kLabelOther : kLabelBlack;
    for (int32_t c = c0; c <= c1; ++c) set(c, r0, ink), set(c, r1, ink);
    for (int32_t r = r0; r <= r1; ++r) set(c0, r, ink), set(c1, r, ink);
    if (rng() % 3 == 0) set(c0, (r0 + r1) / 2, kLabelWhite);
  }
  const int blobs = static_cast<int>(rng() % 3);
  for (int k = 0; k < blobs; ++k) {
    const int32_t c0 = static_cast<int32_t>(rng() % m.width), r0 = static_cast<int32_t>(rng() % m.height);
    for (int32_t r = r0; r < r0 + 4; ++r)
      for (int32_t c = c0; c < c0 + 5; ++c) set(c, r, kLabelBlack);
  }
  const uint8_t kinds[] = {kLabelOther, kLabelWhite, kLabelBlack, kLabelGreen, kLabelBlue,
                           kLabelNearWhite, kLabelNearGreen, kLabelNearBlue};
  const uint32_t share = rng() % 4;  // in 32nds of the cells
  for (uint8_t& v : m.cells)
    if (rng() % 32 < share) v = kinds[rng() % 8];
  const uint8_t markers[4] = {kLabelWhite, kLabelBlack, kLabelGreen, kLabelBlue};
  for (int32_t c = 0; c < std::min<int32_t>(4, m.width); ++c) m.row(0)[c] = markers[c];
  return m;
}

// The runs of every row, added top row first as the picture read does, or (by the seed)
// bottom row first, or every other row and then the rest.
LabelRuns RunsOf(const ContourMask& m, uint32_t seed) {
  std::vector<int32_t> order;
  for (int32_t r = m.height - 1; r >= 0; --r) order.push_back(r);
  if (seed % 3 == 1) std::reverse(order.begin(), order.end());
  if (seed % 3 == 2) std::stable_partition(order.begin(), order.end(), [](int32_t r) { return r % 2 == 0; });
  LabelRuns runs;
  ResetLabelRuns(runs, m.width, m.height);
  for (int32_t r : order) EXPECT_TRUE(AddRowRuns(runs, m.row(r), r, static_cast<size_t>(m.width) * m.height));
  return runs;
}

TEST(LabelRunFills, GiveTheCellFillsLabelsOnRandomPictures) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    const ContourMask picture = RandomLabels(seed);
    for (bool use_outside : {false, true}) {
      ContourMask cells = picture;
      LabelLineDrawing(cells, use_outside);
      ContourMask by_runs = picture;
      LabelRuns runs = RunsOf(picture, seed);
      LabelLineDrawingByRuns(by_runs, runs, use_outside);
      ASSERT_EQ(by_runs.cells, cells.cells) << "use_outside " << use_outside;
    }
  }
}

TEST(LabelRunFills, WriteTheMaskFinishMaskMakes) {
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    const ContourMask picture = RandomLabels(seed);
    for (bool use_outside : {false, true}) {
      for (bool widen : {false, true}) {
        ContourMask cells = picture;
        LabelLineDrawing(cells, use_outside);
        FinishMask(cells, use_outside ? MaskRule::kShapeIsNotFilled : MaskRule::kShapeIsFilled, widen);
        // Every cell is written, whatever it held.
        ContourMask by_runs = picture;
        std::fill(by_runs.cells.begin(), by_runs.cells.end(), uint8_t{0xAA});
        LabelRuns runs = RunsOf(picture, seed);
        WriteShapesByRuns(by_runs, runs, use_outside, widen);
        ASSERT_EQ(by_runs.cells, cells.cells) << "use_outside " << use_outside << " widen " << widen;
      }
    }
  }
}

TEST(LabelRuns, SplitRowsWhereTheLabelChanges) {
  LabelRuns runs;
  ResetLabelRuns(runs, 40, 2);
  // Boundaries inside and across the 16- and 32-cell blocks the row is compared in.
  std::vector<uint8_t> row(40, kLabelWhite);
  for (int32_t c : {0, 15, 16, 17, 31, 32, 39}) row[c] = kLabelBlack;
  ASSERT_TRUE(AddRowRuns(runs, row.data(), 1, 1000));
  std::vector<std::vector<int32_t>> got;
  for (uint32_t i = runs.first[1]; i < runs.last[1]; ++i)
    got.push_back({runs.runs[i].x0, runs.runs[i].x1, runs.runs[i].label});
  const std::vector<std::vector<int32_t>> want = {
      {0, 1, kLabelBlack},   {1, 15, kLabelWhite},  {15, 18, kLabelBlack}, {18, 31, kLabelWhite},
      {31, 33, kLabelBlack}, {33, 39, kLabelWhite}, {39, 40, kLabelBlack}};
  EXPECT_EQ(got, want);
}

TEST(LabelRuns, ARowPastTheLimitIsLeftOut) {
  LabelRuns runs;
  ResetLabelRuns(runs, 8, 2);
  const uint8_t plain[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  const uint8_t striped[8] = {1, 2, 1, 2, 1, 2, 1, 2};
  ASSERT_TRUE(AddRowRuns(runs, plain, 1, 4));
  EXPECT_FALSE(AddRowRuns(runs, striped, 0, 4));
  EXPECT_EQ(runs.runs.size(), 1u);
  EXPECT_TRUE(AddRowRuns(runs, striped, 0, 9));
  EXPECT_EQ(runs.runs.size(), 9u);
}

}  // namespace
