#include "app/shell/type_select_logic.h"

std::array<Region, 6> TypeSelectRegions() {
  std::array<Region, 6> r{};
  for (int i = 0; i < 6; ++i) {
    int left = 49 + 158 * (i % 2);
    int top = 72 + 130 * (i / 2);
    r[static_cast<std::size_t>(i)] = {left, top, left + 93, top + 77};
  }
  return r;
}

int RegionAt(const std::array<Region, 6>& regions, int x, int y) {
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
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
