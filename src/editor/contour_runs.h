#pragma once
// The line-drawing fills done on runs of equal labels instead of on single cells. A picture
// of large areas has few runs, so joining runs row to row costs far less than walking every
// cell once per fill; a noisy picture has too many, and the cell fills do it instead.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/contour_mask.h"

// Cells [x0, x1) of one mask row, all of one label.
struct LabelRun {
  int32_t x0 = 0;
  int32_t x1 = 0;
  uint8_t label = 0;
  uint8_t flags = 0;  // working bits of LabelLineDrawingByRuns
};

// Sets of runs joined by union-find: each run's parent (a root is its own) and a root's rank.
struct RunSets {
  std::vector<int32_t> parent;
  std::vector<uint8_t> rank;
};

// The runs of every row of a label mask. Rows may be added in any order; each row's runs
// lie together, left to right, at first[row] .. last[row] - 1. While rows are added, the
// runs that touch are joined: `joined` over all cells but black, `lines` over all cells
// but white, and every black run touching another is noted in black_edges.
struct LabelRuns {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<LabelRun> runs;
  std::vector<uint32_t> first;
  std::vector<uint32_t> last;
  RunSets joined;
  RunSets lines;
  std::vector<std::pair<int32_t, int32_t>> black_edges;  // (the other run, the black run)
};

// Makes `runs` empty for a width x height mask.
void ResetLabelRuns(LabelRuns& runs, int32_t width, int32_t height);

// The most runs worth keeping for a width x height mask once rows_read of its rows are
// read: beyond it the cell fills are as fast and take less memory. Early rows may hold
// twice their share, so that a noisy picture gives up soon.
size_t LabelRunLimit(int32_t width, int32_t height, int32_t rows_read);

// Adds the runs of mask row `row` (width cells at `line`). False, with the row's runs left
// out, when the total would pass `limit`.
bool AddRowRuns(LabelRuns& runs, const uint8_t* line, int32_t row, size_t limit);

// What LabelLineDrawing gives, from the runs of every row of `labels` (taken before any
// fill): the same cells become kLabelOutside and kLabelFilled, every other cell keeps its
// label. The runs' flags are used as working space.
void LabelLineDrawingByRuns(ContourMask& labels, LabelRuns& runs, bool use_outside);

// The shape mask FinishMask makes from what LabelLineDrawing gives, with the rule for
// use_outside (kShapeIsNotFilled or kShapeIsFilled) and widen, written into every cell of
// `mask` from the runs of the labels taken before any fill.
void WriteShapesByRuns(ContourMask& mask, LabelRuns& runs, bool use_outside, bool widen);
