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

}  // namespace
