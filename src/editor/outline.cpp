/*
 * Empties an outline list and finds its lowest point on the board.
 */
#include "editor/outline.h"

#include <algorithm>

void ClearOutlines(OutlineList& list) {
  for (Outline& o : list.outlines) {
    o.point_count = 0;
    o.is_outer = 0;
    // Swapping with a temporary frees the memory, whereas clear() would keep the capacity.
    std::vector<OutlinePoint>().swap(o.points);
  }
  list.count = 0;
  list.too_long = 0;
}

int32_t LowestOutlinePoint(const OutlineList& list, int32_t board_height) {
  if (list.count <= 0) return board_height;
  int32_t lowest = 0;
  // Keeps the scratch record out even if count exceeds 99.
  const int32_t n = std::min(list.count, OutlineList::kMaxCount);
  for (int32_t i = 0; i < n; ++i)
    for (const OutlinePoint& p : list.outlines[i].points) lowest = std::max(lowest, p.y);
  return lowest;
}
