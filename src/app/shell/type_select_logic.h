#pragma once
// The stand-type dialog's regions and its press and release logic, without a window.

#include <array>
#include <cstdint>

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
  int focused = -1;      // the region the keyboard is on; -1 until a key moves it
  std::array<Region, 6> regions = TypeSelectRegions();
};

// The outline of the highlighted region: COLORREF 0x993333, i.e. red 0x33, green 0x33 and
// blue 0x99 (a dark blue; COLORREF holds blue in its high byte).
inline constexpr uint32_t kTypeSelectHighlight = 0x993333;

// A press inside a region highlights it; a press outside keeps the highlight. True when
// the highlight changed (the picture is redrawn).
bool TypeSelectPress(TypeSelectState& s, int x, int y);

enum class TypeSelectAction { none, open_work_file, end };
// A release anywhere acts on the highlighted region: the folder icon asks for a work file
// (the caller ends the dialog only when one was chosen); the others set the result.
TypeSelectAction TypeSelectRelease(TypeSelectState& s);

enum class RegionMove { left, right, up, down, next, previous };
// The region a key moves the keyboard to from `from` (-1: none yet, which goes to the first
// region, or the last for previous). The arrows move in the grid of two columns and three
// rows and stop at its edges; next and previous (Tab, Shift+Tab) go through the regions in
// order and give -1 past the last or the first. Emptied regions are passed over; a move with
// nowhere to go stays at `from`.
int TypeSelectMove(const std::array<Region, 6>& regions, int from, RegionMove move);

// Enter or Space on region `region`: it is highlighted and acted on as a release acts.
TypeSelectAction TypeSelectChoose(TypeSelectState& s, int region);

// The menu picture's top-left corner in the dialog, and the dialog's size without the
// install row.
inline constexpr int kMenuPictureLeft = 16;
inline constexpr int kMenuPictureTop = 60;
inline constexpr int kTypeSelectWidth = 360;
inline constexpr int kTypeSelectHeight = 367;
