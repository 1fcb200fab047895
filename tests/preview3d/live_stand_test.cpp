// The stand built live from boards being drawn: the same stand the saved textures give, the
// holes of a ring showing through, and nothing written anywhere.
#include "preview3d/live_stand.h"

#include <gtest/gtest.h>

#include <map>

#include "preview3d/board_texture.h"
#include "preview3d/preview_render.h"
#include "preview3d/scene_setup.h"
#include "preview3d/stand_mesh.h"
#include "preview3d/view_control.h"
#include "raster/shapes.h"
#include "test_support/fake_host.h"
#include "test_support/run_program.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace {

constexpr int kW = 200, kH = 150;

// Two white 512 x 512 boards and the shipped grains.
struct Boards {
  BoardState state;
  BoardOutlines outlines;
  StandParams params = ShippedStand(1, StandView{kW, kH});
  std::filesystem::path grains = BuiltProgram("Pelfin_texture");

  Boards() {
    InitBoardState(state);
    NewBoards(state, outlines);
  }
  // A ring: a disc of radius `outer` round (cx, cy) with a circle of radius `inner` inside,
  // as drawn with the ellipse tool (black lines on white: the ring's inside is a hole).
  void Ring(int board, int cx, int cy, int outer, int inner) {
    Surface& s = state.board_pictures[static_cast<size_t>(board)];
    Ellipse(s, SolidPen(3, RGB(0, 0, 0)), kNullBrush, cx - outer, cy - outer, cx + outer,
            cy + outer);
    Ellipse(s, SolidPen(3, RGB(0, 0, 0)), kNullBrush, cx - inner, cy - inner, cx + inner,
            cy + inner);
  }
  LiveBoards Live() const {
    LiveBoards b;
    b.params = params;
    b.pictures = state.board_pictures;
    b.width = state.board_width;
    b.height = state.board_height;
    b.tables = state.tables;
    return b;
  }
};

// The stand as "保存終了" leaves it: textures written to files, the meshes built from them.
struct SavedStand {
  TempDir dir;
  BoardOutlines outlines;
  StandParams params;
  PreviewState s;
  Device picture;

  explicit SavedStand(const Boards& from) : params(from.params) {
    BoardState boards = from.state;
    WorkFileState work;
    work.temp_folder = dir.path();
    FakeHost host;
    for (int n = 0; n < 2; ++n)
      RefreshBoardTextures(n, boards, outlines, params, work, from.grains, host);
    StandSources src;
    src.outlines = &outlines;
    src.grain_folder = from.grains;
    for (int n = 0; n < 2; ++n) src.board_texture[n] = TexturePicturePath(work, n);
    src.picture_width = boards.board_width;
    src.picture_height = boards.board_height;
    SetupReport report;
    EXPECT_TRUE(CreateScene(s, params, report));
    RebuildStand(s, params, src, -1);
  }
  const BackSurface& Render() {
    RenderPreviewFitted(s, picture, kW, kH);
    return picture.surface;
  }
};

void ExpectSameBoardMesh(const PreviewState& a, const PreviewState& b, int board) {
  const auto& va = GetVisuals(*a.part_frames[board]);
  const auto& vb = GetVisuals(*b.part_frames[board]);
  ASSERT_EQ(va.size(), vb.size());
  for (size_t m = 0; m < va.size(); ++m) {
    const MeshBuilder &x = *va[m], &y = *vb[m];
    ASSERT_EQ(x.faces.size(), y.faces.size());
    EXPECT_EQ(x.points, y.points);
    for (size_t f = 0; f < x.faces.size(); ++f) {
      SCOPED_TRACE(testing::Message() << "board " << board << " face " << f);
      EXPECT_EQ(x.faces[f].color, y.faces[f].color);
      ASSERT_EQ(x.faces[f].texture == nullptr, y.faces[f].texture == nullptr);
      if (const Texture* t = x.faces[f].texture.get()) {
        const Texture& u = *y.faces[f].texture;
        EXPECT_EQ(t->texels, u.texels);
        EXPECT_EQ(t->decal_transparency, u.decal_transparency);
        EXPECT_EQ(t->transparent_color, u.transparent_color);
      }
      for (int c = 0; c < x.faces[f].corner_count; ++c) {
        const FaceCorner &p = x.corners[x.faces[f].first_corner + c],
                         &q = y.corners[y.faces[f].first_corner + c];
        EXPECT_EQ(p.u, q.u);
        EXPECT_EQ(p.v, q.v);
      }
    }
  }
}

struct SameStandCase {
  const char* name;
  int grain;         // the boards' wood grain (0: plain colour)
  uint8_t flags;     // the back board's flags (2 reversed)
  int design_count;  // 1: the back board takes the front's design
};

class LiveMatchesSaved : public testing::TestWithParam<SameStandCase> {};

TEST_P(LiveMatchesSaved, BoardsMeshesTexturesAndPictureAreTheSavedOnes) {
  const SameStandCase& c = GetParam();
  Boards b;
  b.params.board_grain[0] = b.params.board_grain[1] = static_cast<uint8_t>(c.grain);
  b.params.board_flags[1] = c.flags;
  b.params.design_count = c.design_count;
  b.Ring(0, 200, 300, 150, 60);  // off centre, so a mirrored board differs
  b.Ring(1, 300, 250, 120, 40);
  SavedStand saved(b);

  LiveStand live;
  ASSERT_TRUE(live.Open(b.params, b.grains));
  live.Update(b.Live());
  for (int n = 0; n < 2; ++n) {
    EXPECT_EQ(live.Params().board_pos_y[n], saved.params.board_pos_y[n]) << "board " << n;
    ExpectSameBoardMesh(live.State(), saved.s, n);
  }
  const BackSurface& picture = live.Render(kW, kH);
  EXPECT_EQ(picture.pixels, saved.Render().pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveMatchesSaved,
                         testing::Values(SameStandCase{"plain", 0, 0, 2},
                                         SameStandCase{"grained", 3, 0, 2},
                                         SameStandCase{"reversed_back", 0, 2, 2},
                                         SameStandCase{"shared_design_grained", 3, 0, 1},
                                         SameStandCase{"shared_design_grained_reversed", 5, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixels where `behind` (the stand without its front board) shows through the board:
// the same as there, with the board's own pixels left, right, above and below them.
int SeenThrough(const BackSurface& picture, const BackSurface& behind) {
  const int w = picture.width, h = picture.height;
  auto board = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * w + x;
    return picture.pixels[i] != behind.pixels[i];
  };
  int count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (board(x, y)) continue;
      bool l = false, r = false, u = false, d = false;
      for (int i = 0; i < x && !l; ++i) l = board(i, y);
      for (int i = x + 1; i < w && !r; ++i) r = board(i, y);
      for (int j = 0; j < y && !u; ++j) u = board(x, j);
      for (int j = y + 1; j < h && !d; ++j) d = board(x, j);
      count += l && r && u && d;
    }
  return count;
}

TEST(LiveStandRing, TheHoleAppearsWhenTheRingIsDrawnAndGoesWithUndo) {
  // The front board alone in front of the rest of the stand, seen from the front.
  Boards b;
  b.params.back_board_shown = 0;
  b.params.shade_display = 0;
  Boards without = b;
  without.params.front_board_shown = 0;
  LiveStand behind_stand;
  ASSERT_TRUE(behind_stand.Open(without.params, without.grains));
  behind_stand.Update(without.Live());
  const BackSurface behind = behind_stand.Render(kW, kH);

  LiveStand live;
  ASSERT_TRUE(live.Open(b.params, b.grains));
  live.Update(b.Live());
  EXPECT_EQ(SeenThrough(live.Render(kW, kH), behind), 0) << "a blank board has no hole";

  Boards ring = b;
  ring.Ring(0, 256, 140, 120, 50);
  live.Update(ring.Live());
  // The inner circle's 100 of the board's 512 pixels: some 5 pixels across at this size.
  const int hole = SeenThrough(live.Render(kW, kH), behind);
  EXPECT_GE(hole, 12) << "the stand behind shows through the ring's inside";

  // Undone: no hole; drawn again: the same hole.
  live.Update(b.Live());
  EXPECT_EQ(SeenThrough(live.Render(kW, kH), behind), 0);
  live.Update(ring.Live());
  EXPECT_EQ(SeenThrough(live.Render(kW, kH), behind), hole);
}

TEST(LiveStandRing, AnUpdateKeepsTheStandsTurn) {
  Boards b;
  b.Ring(0, 256, 140, 120, 50);
  LiveStand live;
  ASSERT_TRUE(live.Open(b.params, b.grains));
  live.Update(b.Live());
  live.Turn(30, -10);
  const auto turned = live.Render(kW, kH).pixels;
  live.Update(b.Live());  // nothing changed: nothing rebuilt
  EXPECT_EQ(live.Render(kW, kH).pixels, turned);
  b.Ring(0, 256, 380, 60, 20);
  live.Update(b.Live());  // the board rebuilt, the turn kept
  const auto redrawn = live.Render(kW, kH).pixels;
  EXPECT_NE(redrawn, turned);
  LiveStand fresh;
  ASSERT_TRUE(fresh.Open(b.params, b.grains));
  fresh.Update(b.Live());
  fresh.Turn(30, -10);
  EXPECT_EQ(fresh.Render(kW, kH).pixels, redrawn);
}

// Every file under a folder with its size and time of change.
std::map<std::filesystem::path, std::pair<uintmax_t, std::filesystem::file_time_type>> Files(
    const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::pair<uintmax_t, std::filesystem::file_time_type>> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out[e.path()] = {e.file_size(), e.last_write_time()};
  return out;
}

TEST(LiveStandFiles, UpdatesWriteNothingAndLeaveTheSavedTexturesAlone) {
  Boards b;
  b.Ring(0, 256, 140, 120, 50);
  SavedStand saved(b);  // the work's temporary folder with the textures of the saved design
  const auto before = Files(saved.dir.path());
  ASSERT_EQ(before.size(), 2u);
  const auto grains_before = Files(b.grains);
  LiveStand live;
  ASSERT_TRUE(live.Open(b.params, b.grains));
  for (int i = 0; i < 3; ++i) {
    b.Ring(0, 256, 380, 40 + 10 * i, 10);
    live.Update(b.Live());
    live.Render(kW, kH);
  }
  EXPECT_EQ(Files(saved.dir.path()), before);
  EXPECT_EQ(Files(b.grains), grains_before);
}

TEST(LiveStand, NothingBeforeOpenAndNoPictureOfABadSize) {
  Boards b;
  LiveStand live;
  live.Update(b.Live());
  live.Turn(10, 10);
  EXPECT_TRUE(live.Render(kW, kH).pixels.empty());
  ASSERT_TRUE(live.Open(b.params, b.grains));
  live.Update(b.Live());
  EXPECT_EQ(live.Render(kW, kH).pixels.size(), size_t{kW} * kH);
  EXPECT_TRUE(live.Render(0, kH).pixels.empty());
  EXPECT_TRUE(live.Render(kW, kMaxDeviceSide + 1).pixels.empty());
}

}  // namespace
