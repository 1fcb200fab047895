#pragma once
// Closed polygons traced from a picture: the cut-out shapes of a design board and the
// vector outlines of a floating selection.

#include <array>
#include <cstdint>
#include <vector>

// A point in picture pixels: x to the right, y downwards from the top-left pixel.
struct OutlinePoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

// One closed polygon. point_count always equals points.size(); the last point equals the
// first (a one-point outline is never stored).
struct Outline {
  int32_t point_count = 0;
  // 1 when the trace began with the background to the left of its start pixel: normally
  // the outer edge of a region (wood that stays), 0 for the edge of a hole in it.
  int32_t is_outer = 0;
  std::vector<OutlinePoint> points;
};

// 100 records and a count of 0-99. Only records 0 .. count-1 are part of the list; record
// 99 is scratch space that every outline beyond the 99th overwrites.
struct OutlineList {
  static constexpr int32_t kRecords = 100;
  static constexpr int32_t kMaxCount = 99;
  std::array<Outline, kRecords> outlines;
  int32_t count = 0;
  // Boundaries the last trace left out for being longer than a trace may record.
  int32_t too_long = 0;
};

// The outline lists of the two design boards: index 0 front, 1 back.
struct BoardOutlines {
  std::array<OutlineList, 2> lists;
};

// The outlines of the floating selection (pasted, imported or typed shapes).
struct FloatingOutlines {
  OutlineList list;
};

// Frees every record's points (all 100, including the scratch record) and sets the count
// (and too_long) to 0.
void ClearOutlines(OutlineList& list);

// The largest y of all points of the list's outlines; board_height when the list is empty.
int32_t LowestOutlinePoint(const OutlineList& list, int32_t board_height);
