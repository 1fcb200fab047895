#pragma once
// Tracing the boundaries of a contour mask into closed polygons.

#include <cstdint>
#include <vector>

#include "editor/contour_mask.h"
#include "editor/outline.h"

// A mask cell: row upwards from the bottom, column to the right.
struct MaskPoint {
  int32_t row = 0;
  int32_t col = 0;
  friend bool operator==(const MaskPoint&, const MaskPoint&) = default;
};

// Directions 0-7 clockwise on screen: right, down-right, down, down-left, left, up-left, up,
// up-right.
inline constexpr int32_t kDirRow[8] = {0, -1, -1, -1, 0, 1, 1, 1};
inline constexpr int32_t kDirCol[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// The most points a trace records. A trace enters a cell at most once from each of its eight
// neighbours, so on a 512 x 512 board (whose outermost rows and columns are background) no
// boundary comes near this; only a larger picture can have a boundary this long, and that
// boundary alone is left out.
inline constexpr int32_t kMaxTracePoints = 8 * 510 * 510 + 1;
// Traces of this many points or fewer are dropped.
inline constexpr int32_t kMinTracePoints = 16;

// Follows the boundary through `start` clockwise, beginning the neighbour search after the
// background direction `start_dir`, marking every visited cell traced. The points start
// and end with `start`; a cell without any set neighbour gives the one point `start` and
// is marked isolated. False when the boundary is longer than kMaxTracePoints points: it is
// still followed to its end and all its cells are marked traced (so that no later start
// traces it again), but `points` holds only its first kMaxTracePoints. The start must not
// lie on the mask's border.
bool TraceBorder(ContourMask& mask, MaskPoint start, int32_t start_dir,
                 std::vector<MaskPoint>& points);

// The trace reduced to its corners, in picture coordinates (x = column,
// y = height - 1 - row): a point is dropped when the step leaving it goes the same way as
// the step leaving the point before it. The first, second and last points always stay.
std::vector<OutlinePoint> CornerPoints(const std::vector<MaskPoint>& trace, int32_t height);

// Scans the mask bottom row first and traces every boundary not yet traced into `list`
// (which is cleared first). Keeps traces of more than kMinTracePoints points; from the
// 100th outline on each overwrites record 99 and the count stays 99. A boundary longer than
// kMaxTracePoints is left out and counted in list.too_long; the scan goes on. True when at
// least one outline was stored.
bool TraceMask(OutlineList& list, ContourMask& mask);

// What TraceMask finds in the mask, without the list's limit of 99: the outlines it would
// store, their points in all, and the boundaries too long to trace. Traces the mask as
// TraceMask does.
struct TraceTally {
  int64_t outlines = 0;
  int64_t points = 0;
  int64_t too_long = 0;
};
TraceTally TallyMask(ContourMask& mask);
