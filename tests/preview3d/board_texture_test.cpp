#include "preview3d/board_texture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "files/image_io.h"
#include "raster/shapes.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Two white 512 x 512 boards, a stand record with one shared design, a work without a
// file whose temporary folder is a fresh folder, and an empty grain folder.
struct Fixture {
  TempDir dir;
  BoardState boards;
  BoardOutlines outlines;
  StandParams params;
  WorkFileState work;
  std::filesystem::path grain_folder;
  FakeHost host;

  Fixture() {
    InitBoardState(boards);
    NewBoards(boards, outlines);
    params = ShippedStand(1);
    params.board_pos_y[0] = params.board_pos_y[1] = 7.5f;
    work.temp_folder = dir.path();
    grain_folder = dir / "grain";
    std::filesystem::create_directories(grain_folder);
  }
  // A one-pixel black square line with corners (x0, y0) and (x1, y1).
  void Square(int board, int x0, int y0, int x1, int y1) {
    Rectangle(boards.board_pictures[board], kBlackPen, kNullBrush, x0, y0, x1 + 1, y1 + 1);
  }
  bool Build(int target, int source, bool recompute) {
    return BuildBoardTexture(target, source, recompute, boards, outlines, params, work, grain_folder, host);
  }
  void Refresh(int board) { RefreshBoardTextures(board, boards, outlines, params, work, grain_folder, host); }
  Surface Texture(int board) {
    Surface s;
    int32_t w = 0, h = 0;
    PictureTables tables;
    EXPECT_TRUE(ReadImage(tables, s, nullptr, TexturePicturePath(work, board), {}, w, h, false));
    return s;
  }
};

TEST(BuildBoardTexture, LowestPointSetsTheBoardHeight) {
  Fixture f;
  f.Square(0, 100, 200, 300, 383);  // widened, the outline runs on the line's bottom row
  ASSERT_TRUE(f.Build(0, 0, true));
  ASSERT_EQ(f.outlines.lists[0].count, 1);
  EXPECT_EQ(LowestOutlinePoint(f.outlines.lists[0], 512), 383);
  EXPECT_FLOAT_EQ(f.params.board_pos_y[0], -3.52734375f);
  EXPECT_FLOAT_EQ(f.params.board_pos_y[1], -3.52734375f);  // one shared design
  EXPECT_TRUE(f.host.messages.empty());
}

TEST(BuildBoardTexture, BackBoardKeepsItsHeightWithTwoDesigns) {
  Fixture f;
  f.params.design_count = 2;
  f.Square(0, 100, 200, 300, 383);
  f.Build(0, 0, true);
  EXPECT_FLOAT_EQ(f.params.board_pos_y[1], 7.5f);
}

TEST(BuildBoardTexture, TextureIsWhiteWoodWithBlackCutOutsAndHoles) {
  Fixture f;
  f.Square(0, 50, 50, 450, 450);
  f.Square(0, 200, 200, 300, 300);  // the ring between the lines is the wood
  ASSERT_TRUE(f.Build(0, 0, true));
  ASSERT_EQ(f.outlines.lists[0].count, 2);
  const Surface t = f.Texture(0);
  ASSERT_EQ(t.width, 512);
  ASSERT_EQ(t.height, 512);
  EXPECT_EQ(GetPixel(t, 10, 10), kBlack);    // outside the design
  EXPECT_EQ(GetPixel(t, 100, 100), kWhite);  // the ring
  EXPECT_EQ(GetPixel(t, 250, 250), kBlack);  // inside the inner line: a hole
}

TEST(BuildBoardTexture, OutlinesArePaintedInListOrderSoAnIslandInAHoleStaysWood) {
  // A design whose top-left pixel is black is traced by colour: the white areas are the
  // wood. Here a white square holds a black hole, and the hole a white island.
  Fixture f;
  Surface& picture = f.boards.board_pictures[0];
  FillRect(picture, Rect{0, 0, 512, 512}, SolidBrush(kBlack));
  FillRect(picture, Rect{50, 50, 451, 451}, SolidBrush(kWhite));
  FillRect(picture, Rect{150, 150, 351, 351}, SolidBrush(kBlack));
  FillRect(picture, Rect{200, 200, 301, 301}, SolidBrush(kWhite));
  ASSERT_TRUE(f.Build(0, 0, true));
  const OutlineList& list = f.outlines.lists[0];
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.outlines[0].is_outer, 1);
  EXPECT_EQ(list.outlines[1].is_outer, 0);
  EXPECT_EQ(list.outlines[2].is_outer, 1);
  EXPECT_EQ(LowestOutlinePoint(list, 512), 451);  // widened by a pixel
  const Surface t = f.Texture(0);
  EXPECT_EQ(GetPixel(t, 20, 20), kBlack);
  EXPECT_EQ(GetPixel(t, 100, 100), kWhite);
  EXPECT_EQ(GetPixel(t, 170, 250), kBlack);  // the hole, painted over the square
  EXPECT_EQ(GetPixel(t, 250, 250), kWhite);  // the island, painted over the hole
  EXPECT_EQ(GetPixel(t, 330, 250), kBlack);
}

TEST(BuildBoardTexture, NothingTracedLeavesAnEmptyListAndAnAllBlackTexture) {
  Fixture f;
  f.outlines.lists[0].count = 1;  // stale
  f.outlines.lists[0].outlines[0].points = {{0, 0}, {500, 0}, {500, 500}, {0, 0}};
  f.outlines.lists[0].outlines[0].is_outer = 1;
  ASSERT_TRUE(f.Build(0, 0, true));
  EXPECT_EQ(f.outlines.lists[0].count, 0);
  EXPECT_FLOAT_EQ(f.params.board_pos_y[0], 7.5f);
  const Surface t = f.Texture(0);
  EXPECT_EQ(GetPixel(t, 256, 256), kBlack);
}

TEST(BuildBoardTexture, WithoutRecomputingTheExistingListIsDrawnAndKept) {
  Fixture f;
  f.Square(0, 50, 50, 450, 450);
  f.Build(0, 0, true);
  const float height = f.params.board_pos_y[0];
  f.boards.board_pictures[0].pixels.assign(f.boards.board_pictures[0].pixels.size(), PixelWord(kWhite));
  f.params.board_pos_y[0] = 1.0f;
  ASSERT_TRUE(f.Build(0, 0, false));
  EXPECT_EQ(f.outlines.lists[0].count, 1);
  EXPECT_FLOAT_EQ(f.params.board_pos_y[0], 1.0f);
  EXPECT_NE(height, 1.0f);
  EXPECT_EQ(GetPixel(f.Texture(0), 250, 250), kWhite);
}

TEST(BuildBoardTexture, GrainTakesTheWoodAndLeavesTheHolesBlack) {
  Fixture f;
  Surface grain;
  CreateSurface(grain, nullptr, 8, 8);
  FillRect(grain, Rect{0, 0, 8, 8}, SolidBrush(RGB(200, 150, 100)));
  PictureTables tables;
  ASSERT_TRUE(WriteImage(tables, grain, f.grain_folder / "3.bmp", nullptr, 24, 8, 8, f.host));
  f.params.board_grain[0] = 3;
  f.Square(0, 50, 50, 450, 450);
  ASSERT_TRUE(f.Build(0, 0, true));
  const Surface t = f.Texture(0);
  EXPECT_EQ(GetPixel(t, 250, 250), RGB(200, 150, 100));
  EXPECT_EQ(GetPixel(t, 10, 10), kBlack);
  EXPECT_TRUE(f.host.messages.empty());
}

TEST(BuildBoardTexture, GrainIsStretchedOverTheWholeBoardTheRightWayUp) {
  // A 2 x 2 grain of four colours: each quarter of the board takes its quarter's colour.
  Fixture f;
  const COLORREF quarter[2][2] = {{RGB(200, 40, 40), RGB(40, 200, 40)}, {RGB(40, 40, 200), RGB(200, 200, 40)}};
  Surface grain;
  CreateSurface(grain, nullptr, 2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) SetPixel(grain, x, y, quarter[y][x]);
  PictureTables tables;
  ASSERT_TRUE(WriteImage(tables, grain, f.grain_folder / "7.bmp", nullptr, 24, 2, 2, f.host));
  f.params.board_grain[0] = 7;
  f.Square(0, 5, 5, 506, 506);
  ASSERT_TRUE(f.Build(0, 0, true));
  const Surface t = f.Texture(0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(GetPixel(t, 60 + x * 390, 60 + y * 390), quarter[y][x]);
    }
  EXPECT_EQ(GetPixel(t, 2, 2), kBlack);  // outside the design: AND keeps it black
}

TEST(BuildBoardTexture, MissingGrainShowsAMessageAndWritesPlainWood) {
  Fixture f;
  f.params.board_grain[0] = 5;
  f.Square(0, 50, 50, 450, 450);
  ASSERT_TRUE(f.Build(0, 0, true));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotReadTextureImage});
  EXPECT_EQ(GetPixel(f.Texture(0), 250, 250), kWhite);
}

TEST(BuildBoardTexture, UnwritableTextureShowsAMessage) {
  Fixture f;
  f.work.temp_folder = f.dir / "no such folder";
  f.Square(0, 50, 50, 450, 450);
  EXPECT_FALSE(f.Build(0, 0, true));
  EXPECT_EQ(f.host.messages, std::vector<int>{msg::kCannotWriteTextureImage});
  EXPECT_EQ(f.outlines.lists[0].count, 1);  // the outlines are still refreshed
}

TEST(BuildBoardTexture, UseOutsideFlagChangesTheTracedShape) {
  Fixture f;
  f.params.board_flags[0] = 4;
  f.Square(0, 50, 50, 450, 450);
  f.Build(0, 0, true);
  const Surface t = f.Texture(0);
  EXPECT_EQ(GetPixel(t, 10, 10), kWhite);    // the outside is the wood now
  EXPECT_EQ(GetPixel(t, 250, 250), kBlack);  // and the inside is cut away
}

TEST(RefreshBoardTextures, SharedDesignRebuildsTheBackBoardFromTheFront) {
  Fixture f;
  f.Square(0, 100, 200, 300, 383);
  f.Square(1, 10, 10, 40, 40);  // the back picture is not used
  f.Refresh(0);
  ASSERT_EQ(f.outlines.lists[1].count, 1);
  EXPECT_EQ(f.outlines.lists[1].outlines[0].points, f.outlines.lists[0].outlines[0].points);
  EXPECT_FLOAT_EQ(f.params.board_pos_y[1], f.params.board_pos_y[0]);
  EXPECT_TRUE(std::filesystem::exists(TexturePicturePath(f.work, 1)));
  EXPECT_EQ(GetPixel(f.Texture(1), 200, 300), kWhite);

  // Refreshing the back board alone also takes the front picture.
  ClearOutlines(f.outlines.lists[1]);
  f.Refresh(1);
  EXPECT_EQ(f.outlines.lists[1].outlines[0].points, f.outlines.lists[0].outlines[0].points);
}

TEST(RefreshBoardTextures, OwnDesignsStayApart) {
  Fixture f;
  f.params.design_count = 2;
  f.Square(0, 100, 200, 300, 383);
  f.Square(1, 10, 10, 40, 40);
  f.Refresh(0);
  EXPECT_EQ(f.outlines.lists[1].count, 0);
  EXPECT_FALSE(std::filesystem::exists(TexturePicturePath(f.work, 1)));
  f.Refresh(1);
  ASSERT_EQ(f.outlines.lists[1].count, 1);
  EXPECT_EQ(LowestOutlinePoint(f.outlines.lists[1], 512), 40);
}

}  // namespace
