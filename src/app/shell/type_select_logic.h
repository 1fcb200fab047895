#pragma once
// The stand-type dialog's regions and its press and release logic, without a window.

#include <array>

struct Region {
  int left, top, right, bottom;
};

// Six regions over the menu picture: column c = i % 2, row r = i / 2.
std::array<Region, 6> TypeSelectRegions();
// The first region that holds (x, y) strictly inside its borders; -1 for none.
int RegionAt(const std::array<Region, 6>& regions, int x, int y);

// A region that does not lie wholly on the menu picture (drawn at kMenuPictureLeft,
// kMenuPictureTop) shows nothing to choose: it is emptied, so a press in the blank part of
// the dialog never starts a stand type the picture does not offer.
void KeepRegionsOnPicture(std::array<Region, 6>& regions, int picture_width, int picture_height);

struct TypeSelectState {
  int result = 0;        // 1 with install mode, 0 otherwise, until a choice sets it
  int highlighted = -1;  // the region last pressed
  std::array<Region, 6> regions = TypeSelectRegions();
};

// A press inside a region highlights it; a press outside keeps the highlight. True when
// the highlight changed (the picture is redrawn).
bool TypeSelectPress(TypeSelectState& s, int x, int y);

enum class TypeSelectAction { none, open_work_file, end };
// A release anywhere acts on the highlighted region: the folder icon asks for a work file
// (the caller ends the dialog only when one was chosen); the others set the result.
TypeSelectAction TypeSelectRelease(TypeSelectState& s);

// The menu picture's top-left corner in the dialog, and the dialog's size without the
// install row.
inline constexpr int kMenuPictureLeft = 16;
inline constexpr int kMenuPictureTop = 60;
inline constexpr int kTypeSelectWidth = 360;
inline constexpr int kTypeSelectHeight = 367;
