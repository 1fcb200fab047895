#include "editor/canvas.h"

#include <gtest/gtest.h>

#include "editor/screw_picture.h"
#include "test_support/stand_fixture.h"

namespace {

uint32_t At(const Surface& s, int x, int y) { return s.pixels[y * s.width + x] & 0xFFFFFF; }

struct CanvasFixture : ::testing::Test {
  BoardState state;
  StandParams params = ShippedStand(1);
  Surface canvas;
  void SetUp() override {
    InitBoardState(state);
    // Small boards that tell front from back: front all red, back all blue.
    state.board_width = 20;
    state.board_height = 12;
    for (int n : {0, 1}) {
      CreateSurface(state.board_pictures[n], &state.board_palette, 20, 12);
      for (uint32_t& p : state.board_pictures[n].pixels) p = n == 0 ? 0xFFFF0000u : 0xFF0000FFu;
    }
    MakeScrewPicture(state.screw_picture);
  }
};

TEST_F(CanvasFixture, BoardSitsAtSixteenSixteenOnGray) {
  RedrawCanvas(canvas, state, params, 1, 800, 600);
  EXPECT_EQ(canvas.width, 800);
  EXPECT_EQ(canvas.height, 600);
  EXPECT_EQ(At(canvas, 0, 0), 0x808080u);
  EXPECT_EQ(At(canvas, 15, 16), 0x808080u);
  EXPECT_EQ(At(canvas, 16, 15), 0x808080u);
  EXPECT_EQ(At(canvas, 16, 16), 0x0000FFu);
  EXPECT_EQ(At(canvas, 35, 27), 0x0000FFu);
  EXPECT_EQ(At(canvas, 36, 27), 0x808080u);
  EXPECT_EQ(At(canvas, 799, 599), 0x808080u);
  RedrawCanvas(canvas, state, params, 0, 100, 100);  // never smaller than the scroll area
  EXPECT_EQ(canvas.width, 544);
  EXPECT_EQ(At(canvas, 16, 16), 0xFF0000u);
}

TEST_F(CanvasFixture, ScrewsLieBelowTheBoardAtTheirPositions) {
  // Screw x 0 and 512 put the pictures' left edges at canvas x 10 and 522.
  state.board_width = state.board_height = 512;
  for (int n : {0, 1}) CreateSurface(state.board_pictures[n], &state.board_palette, 512, 512);
  params.screw_x[0][0] = 0;
  params.screw_x[0][1] = 512;
  params.screw_x[1][0] = 200;
  params.screw_x[1][1] = 300;
  RedrawCanvas(canvas, state, params, 0, 1024, 768);
  for (int left : {10, 522})
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x)
        ASSERT_EQ(At(canvas, left + x, 528 + y), state.screw_picture.pixels[y * 13 + x] & 0xFFFFFF) << left;
  EXPECT_EQ(At(canvas, 16, 528), 0u);  // column x 0 of the board, through the tip of the first screw
  EXPECT_EQ(At(canvas, 216, 528), 0x808080u);  // the back board's screw positions are not used
}

TEST_F(CanvasFixture, PreviewPictureTakesTheBoardsPlace) {
  CreateSurface(state.preview_picture, nullptr, 5, 4);
  for (uint32_t& p : state.preview_picture.pixels) p = 0xFF00FF00u;
  RedrawCanvas(canvas, state, params, 0, 600, 600);
  EXPECT_EQ(At(canvas, 16, 16), 0x00FF00u);
  EXPECT_EQ(At(canvas, 20, 19), 0x00FF00u);
  EXPECT_EQ(At(canvas, 21, 16), 0x808080u);  // only the preview's own size is copied
  EXPECT_EQ(state.board_pictures[0].pixels[0], 0xFFFF0000u);
}

TEST_F(CanvasFixture, SelectionIsDrawnOverTheBoardAndUnderTheScrews) {
  params.screw_x[0][0] = 5;  // screw picture from canvas (15, 28)
  params.screw_x[0][1] = 100;
  int calls = 0;
  auto selection = [&](Surface& c) {
    ++calls;
    EXPECT_EQ(At(c, 16, 16), 0xFF0000u);  // the board is already there
    c.pixels[17 * c.width + 17] = 0xFF123456u;
    c.pixels[28 * c.width + 21] = 0xFF123456u;  // where the screw's tip is drawn
  };
  RedrawCanvas(canvas, state, params, 0, 600, 600, selection);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(At(canvas, 17, 17), 0x123456u);
  EXPECT_EQ(At(canvas, 21, 28), 0u);
}

TEST(CanvasPoint, AddsTheScrollPosition) {
  EXPECT_EQ(ToCanvasPoint({3, 4}, {0, 0}), (Point{3, 4}));
  EXPECT_EQ(ToCanvasPoint({3, 4}, {100, 50}), (Point{103, 54}));
}

// At every zoom the device point maps to the canvas pixel whose screen square holds it:
// (device + scroll) / zoom, rounded down, also left of and above the canvas.
TEST(CanvasPoint, MapsToThePixelUnderThePointerAtEveryZoom) {
  struct Case {
    Point device, scroll;
    int32_t zoom;
    Point canvas;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, 1, {0, 0}},          {{16, 16}, {0, 0}, 1, {16, 16}},
      {{33, 34}, {0, 0}, 2, {16, 17}},      {{32, 35}, {0, 0}, 2, {16, 17}},
      {{64, 67}, {0, 0}, 4, {16, 16}},      {{67, 68}, {0, 0}, 4, {16, 17}},
      {{10, 20}, {118, 300}, 8, {16, 40}},  {{7, 7}, {121, 121}, 8, {16, 16}},
      {{-1, -1}, {0, 0}, 4, {-1, -1}},      {{-4, -5}, {0, 0}, 4, {-1, -2}},
      {{0, 0}, {4351, 4351}, 8, {543, 543}}, {{5, 5}, {0, 0}, 0, {5, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ToCanvasPoint(c.device, c.scroll, c.zoom), c.canvas)
        << c.device.x << "," << c.device.y << " scroll " << c.scroll.x << " zoom " << c.zoom;
  // Every screen pixel of a board pixel's square maps back to that board pixel.
  for (int32_t zoom : kZoomFactors)
    for (int32_t d = 0; d < zoom; ++d)
      EXPECT_EQ(ToCanvasPoint({(16 + 5) * zoom + d - 40, (16 + 9) * zoom + d}, {40, 0}, zoom),
                (Point{21, 25}));
}

TEST(CanvasZoom, StepsThroughTheFactorsAndStopsAtTheEnds) {
  EXPECT_EQ(StepZoom(1, 1), 2);
  EXPECT_EQ(StepZoom(2, 1), 4);
  EXPECT_EQ(StepZoom(4, 1), 8);
  EXPECT_EQ(StepZoom(8, 1), 8);
  EXPECT_EQ(StepZoom(8, -1), 4);
  EXPECT_EQ(StepZoom(2, -1), 1);
  EXPECT_EQ(StepZoom(1, -1), 1);
  EXPECT_EQ(StepZoom(3, -1), 2);  // an odd value falls to the factor below it
  EXPECT_EQ(StepZoom(3, 1), 4);
}

}  // namespace
