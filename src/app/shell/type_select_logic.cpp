/*
 * Holds the dialog's choices as plain state, with region indexes as the common key. A press stores
 * the region in `highlighted`, and the release that follows turns it into an action and a result;
 * the keyboard takes the same path through TypeSelectChoose. Emptied regions keep their index, so
 * the remaining ones still give the same results.
 */
#include "app/shell/type_select_logic.h"

std::array<Region, 6> TypeSelectRegions() {
  std::array<Region, 6> r{};
  for (int i = 0; i < 6; ++i) {
    // Region 3 is column 1, row 1: left 207, top 202, right 300, bottom 279.
    int left = 49 + 158 * (i % 2);
    int top = 72 + 130 * (i / 2);
    r[static_cast<std::size_t>(i)] = {left, top, left + 93, top + 77};
  }
  return r;
}

int RegionAt(const std::array<Region, 6>& regions, int x, int y) {
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
    // The strict comparisons also mean that an emptied region, all zeros, holds no point.
    if (r.left < x && x < r.right && r.top < y && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

bool TypeSelectPress(TypeSelectState& s, int x, int y) {
  int i = RegionAt(s.regions, x, y);
  if (i < 0) return false;
  s.highlighted = i;
  return true;
}

TypeSelectAction TypeSelectRelease(TypeSelectState& s) {
  // Regions 0, 1, 4 and 5 give results 1, 2, 5 and 6. Region 2 leaves `result` alone, since the
  // file selection may still be cancelled.
  switch (s.highlighted) {
    case -1: return TypeSelectAction::none;
    case 2: return TypeSelectAction::open_work_file;
    case 3: s.result = -1; return TypeSelectAction::end;
    default: s.result = s.highlighted + 1; return TypeSelectAction::end;
  }
}

void KeepRegionsOnPicture(std::array<Region, 6>& regions, int picture_width, int picture_height) {
  const int right = kMenuPictureLeft + picture_width;
  const int bottom = kMenuPictureTop + picture_height;
  for (Region& r : regions)
    if (r.left < kMenuPictureLeft || r.top < kMenuPictureTop || r.right > right || r.bottom > bottom) r = {0, 0, 0, 0};
}

namespace {

bool Offered(const std::array<Region, 6>& regions, int i) {
  if (i < 0 || i >= static_cast<int>(regions.size())) return false;
  const Region& r = regions[static_cast<std::size_t>(i)];
  return r.right > r.left && r.bottom > r.top;
}

// The first offered region from `i` on in steps of `step`; -1 when none.
int FirstOffered(const std::array<Region, 6>& regions, int i, int step, int end) {
  for (; i != end; i += step)
    if (Offered(regions, i)) return i;
  return -1;
}

}  // namespace

int TypeSelectMove(const std::array<Region, 6>& regions, int from, RegionMove move) {
  const int count = static_cast<int>(regions.size());
  if (!Offered(regions, from)) {
    if (move == RegionMove::previous) return FirstOffered(regions, count - 1, -1, -1);
    return FirstOffered(regions, 0, 1, count);
  }
  int to = -1;
  switch (move) {
    case RegionMove::next: return FirstOffered(regions, from + 1, 1, count);
    case RegionMove::previous: return FirstOffered(regions, from - 1, -1, -1);
    case RegionMove::left: to = from % 2 == 1 && Offered(regions, from - 1) ? from - 1 : -1; break;
    case RegionMove::right: to = from % 2 == 0 && Offered(regions, from + 1) ? from + 1 : -1; break;
    // The loop stops only on exact equality, so `end` must have the parity of `from`: up from 5
    // tries 3 and 1 and ends at -1, up from 4 ends at -2. Down from 1 likewise ends at 7.
    case RegionMove::up: to = FirstOffered(regions, from - 2, -2, from % 2 - 2); break;
    case RegionMove::down: to = FirstOffered(regions, from + 2, 2, from % 2 + count); break;
  }
  return to >= 0 ? to : from;
}

TypeSelectAction TypeSelectChoose(TypeSelectState& s, int region) {
  if (region < 0 || region >= static_cast<int>(s.regions.size())) return TypeSelectAction::none;
  s.highlighted = region;
  return TypeSelectRelease(s);
}
