// Sizes that follow the screen: the frame kept inside the screen's free area, and the device
// pixels the 3D preview is rendered at.

#include "app/shell/screen_fit.h"

#include <gtest/gtest.h>

namespace {

// Width and height are rounded up separately: 590 x 411 at 1.25 is 737.5 x 513.75 and gives 738 x
// 514. A zero width or a zero ratio gives a default QSize, which is invalid (-1 x -1) and not 0 x
// 0.
TEST(PreviewRenderSize, TheViewsLogicalSizeTimesTheRatioRoundedUp) {
  struct Case {
    QSize logical;
    double ratio;
    QSize expected;
  } cases[] = {
      {{800, 600}, 1.0, {800, 600}},
      {{800, 600}, 2.0, {1600, 1200}},
      {{805, 581}, 1.5, {1208, 872}},  // 1207.5 x 871.5: no half row left bare
      {{590, 411}, 1.25, {738, 514}},
      {{3, 3}, 1.5, {5, 5}},
      {{0, 600}, 2.0, {}},
      {{800, 600}, 0.0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PreviewRenderSize(c.logical, c.ratio), c.expected) << c.logical.width() << " at " << c.ratio;
}

TEST(FitWindowGeometry, TheWantedSizeWhereItFitsElseTheRoomLeftInsideTheArea) {
  const QSize frame(850, 690), none(0, 0);
  // QMargins takes left, top, right, bottom. The expected rectangles leave the frame out, so the
  // room inside 640 x 512 is 640 - 1 - 1 = 638 by 512 - 20 - 5 = 487.
  const QMargins wm(1, 20, 1, 5);  // a title bar and thin borders
  struct Case {
    const char* what;
    QSize minimum;
    QPoint at;
    QRect available;
    QMargins margins;
    QRect expected;
  } cases[] = {
      {"1x on 1280x1024: as wanted, where it is", none, {215, 174}, {0, 0, 1280, 1024}, wm, {215, 174, 850, 690}},
      {"2x (640x512 logical): shrunk into the area with its frame", none, {0, 0}, {0, 0, 640, 512}, wm,
       {1, 20, 638, 487}},
      {"1.5x: 853x682", none, {100, 100}, {0, 0, 853, 682}, wm, {2, 20, 850, 657}},
      {"off the right and bottom: moved back in", none, {600, 500}, {0, 0, 1280, 1024}, wm, {429, 329, 850, 690}},
      {"off the left and top: moved back in", none, {-50, -30}, {0, 0, 1280, 1024}, wm, {1, 20, 850, 690}},
      {"an area that does not start at 0 (a panel above)", none, {0, 0}, {0, 30, 1280, 994}, wm,
       {1, 50, 850, 690}},
      {"never below the minimum; the top-left corner stays visible", {700, 600}, {0, 0}, {0, 0, 640, 512}, wm,
       {1, 20, 700, 600}},
      {"no frame known yet", none, {0, 0}, {0, 0, 640, 512}, {}, {0, 0, 640, 512}},
  };
  // Size is settled before position. At 853 x 682 the width 850 fits into 851, the height shrinks
  // to 657, and x = 100 moves back to 853 - 1 - 850 = 2. A minimum of 700 exceeds the room of 638,
  // so the window runs over the right edge from x = 1.
  for (const Case& c : cases)
    EXPECT_EQ(FitWindowGeometry(frame, c.minimum, c.at, c.available, c.margins), c.expected) << c.what;
}

}  // namespace
