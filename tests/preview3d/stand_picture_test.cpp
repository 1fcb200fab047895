// What the rendered stand looks like, on small views.
#include <gtest/gtest.h>

#include "preview3d/preview_render.h"
#include "preview3d/view_control.h"
#include "preview_fixture.h"

namespace {

std::vector<uint32_t> Picture(PreviewState& s) {
  RenderPreview(s);
  return s.device.surface.pixels;
}

TEST(StandPicture, FullRebuildAfterATurnGivesTheFrontPictureAgain) {
  PreviewFixture f(1, 160, 120);
  RebuildStand(f.s, f.p, f.src, -1);
  const auto front = Picture(f.s);
  RotateStand(f.s, 35, -15);
  const auto turned = Picture(f.s);
  EXPECT_NE(turned, front);
  RebuildStand(f.s, f.p, f.src, 2);  // one part: the turn stays
  EXPECT_EQ(Picture(f.s), turned);
  RebuildStand(f.s, f.p, f.src, -1);
  EXPECT_EQ(Picture(f.s), front);
}

// Only the front board, 14 cm on a 64 x 64 design: the whole square is wood except a hole
// over pixels 8..23 x 32..47 (left of the pillar).
class BoardPicture : public ::testing::Test {
 protected:
  PreviewFixture f{1, 320, 240};
  uint32_t background = 0;
  void SetUp() override {
    f.src.picture_width = 64;
    f.src.picture_height = 64;
    f.p.back_board_shown = 0;
    f.p.shade_display = 0;
    f.p.board_pos_z[0] = -3;
    f.p.base_pos_y = -7;  // the board's centre at the eye's height
    OutlineList& l = f.outlines.lists[0];
    // Outer edges run clockwise on screen, holes the other way, as traced.
    l.outlines[0] = MakeOutline({{0, 0}, {64, 0}, {64, 64}, {0, 64}}, true);
    l.outlines[1] = MakeOutline({{8, 32}, {8, 48}, {24, 48}, {24, 32}}, false);
    l.count = 2;
    // A red frame one texel wide round the hole marks the texture's edge.
    WriteTexture(f.src.board_texture[0], 64, 64, [](int x, int y) {
      if (x >= 8 && x < 24 && y >= 32 && y < 48) return 0x000000u;
      if (x >= 7 && x < 25 && y >= 31 && y < 49) return 0xFF0000u;
      return 0xFFFFFFu;
    });
    background = f.s.background & 0xFFFFFF;
    // Texels and edges checked to the pixel: the classic look, without filtering or blending.
    SetPlainLook(f.s, true);
    RebuildStand(f.s, f.p, f.src, -1);
    // Nothing but the board: empty the other parts.
    for (int i = 2; i < kPartFrameCount; ++i) ClearFrame(f.PartFrame(i), false);
  }
  // The screen position of a board point given in design pixels, on the front face (or
  // the back face).
  QPointF Screen(float px, float py, bool back = false) {
    const float x = -7 + px * 14 / 64, y = 14 - py * 14 / 64, z = -3 + (back ? 0.75f : -0.75f);  // board_pos_y 0
    const Vec3 w = TransformPoint({x, y, z}, f.PartFrame(0).transform);
    const float scale = 160 / 0.5f / (w.z + 50);  // the field is half the 320 px width
    return {160 + w.x * scale, 120 - w.y * scale};
  }
  uint32_t At(QPointF p) { return f.s.device.surface.pixels[int(p.y()) * 320 + int(p.x())]; }
};

bool IsRed(uint32_t p) { return (p & 0xFFFF) == 0 && (p >> 16) > 0x40; }

TEST_F(BoardPicture, HoleShowsTheBackgroundAndTheWoodStaysAround) {
  RenderPreview(f.s);
  EXPECT_EQ(At(Screen(16, 40)), background);
  const uint32_t wood = At(Screen(40, 20));
  EXPECT_NE(wood, background);
  EXPECT_EQ(At(Screen(4, 40)), wood);
  EXPECT_EQ(At(Screen(16, 52)), wood);
  EXPECT_EQ(At(Screen(16, 28)), wood);
}

TEST_F(BoardPicture, ReversedDesignShowsTheHoleMirrored) {
  f.p.board_flags[0] = 2;
  RebuildStand(f.s, f.p, f.src, 0);
  RenderPreview(f.s);
  EXPECT_EQ(At(Screen(64 - 16, 40)), background);  // column 16 now counts from the right
  EXPECT_NE(At(Screen(16, 40)), background);
  // Texture and walls agree: the hole's edges sit at the mirrored columns 40 and 56.
  const int row = static_cast<int>(Screen(48, 40).y());
  const uint32_t* px = f.s.device.surface.pixels.data() + row * 320;
  int x = static_cast<int>(Screen(48, 40).x());
  while (x > 0 && px[x - 1] == background) --x;
  EXPECT_LE(std::abs(x - Screen(40, 40).x()), 1.0);
}

TEST_F(BoardPicture, SeenFromBehindTheBackFaceHoleMeetsTheWalls) {
  RotateStand(f.s, 180, 0);
  RenderPreview(f.s);
  // Through the back face the hole is where the walls put it, wood all round it.
  EXPECT_EQ(At(Screen(16, 40, true)), background);
  EXPECT_NE(At(Screen(40, 20, true)), background);
  EXPECT_NE(At(Screen(4, 40, true)), background);
  const QPointF middle = Screen(16, 40, true);
  const uint32_t* px = f.s.device.surface.pixels.data() + static_cast<int>(middle.y()) * 320;
  // The hole now lies right of the eye: design column 24 is its left edge, where the red
  // frame texels of the back face start at once; column 8 is its right edge, where the
  // far wall shows first and the red texels start at the column.
  for (float column : {24.0f, 8.0f}) {
    const QPointF edge = Screen(column, 40, true);
    const int step = edge.x() > middle.x() ? 1 : -1;
    int x = static_cast<int>(middle.x());
    while (x > 0 && x < 319 && px[x] == background) x += step;
    int walls = 0;
    for (; x > 0 && x < 319 && !IsRed(px[x]); x += step) {
      EXPECT_NE(px[x], background) << "no gap between the wall and the face";
      ++walls;
    }
    EXPECT_EQ(walls > 0, column == 8.0f) << column;
    // The first red pixel's near side lies on the edge.
    EXPECT_LE(std::abs((step > 0 ? x : x + 1) - edge.x()), 1.0) << column;
  }
}

TEST_F(BoardPicture, HoleWallLinesUpWithTheTextureEdge) {
  // Turned so that the stand's right comes nearer: through the hole the left wall (at
  // design column 8) shows, the right wall (column 24) faces away.
  RotateStand(f.s, 25, 0);
  RenderPreview(f.s);
  const QPointF middle = Screen(16, 40);
  const int row = static_cast<int>(middle.y());
  const uint32_t* px = f.s.device.surface.pixels.data() + row * 320;
  // Leftwards from the middle of the hole: background, the lit wall, then the red texels
  // of the front face, which start where the texture's hole ends.
  int x = static_cast<int>(middle.x());
  ASSERT_EQ(px[x], background);
  while (x > 0 && px[x] == background) --x;
  const int wall_end = x;
  while (x > 0 && !IsRed(px[x])) {
    EXPECT_NE(px[x], background) << "no gap between the wall and the face";
    --x;
  }
  EXPECT_GE(wall_end - x, 2) << "the wall shows through the hole";
  EXPECT_LE(std::abs(x + 1 - Screen(8, 40).x()), 1.0);
  // Rightwards: the face's red edge starts straight after the hole at column 24.
  x = static_cast<int>(middle.x());
  while (x < 319 && px[x] == background) ++x;
  EXPECT_TRUE(IsRed(px[x])) << std::hex << px[x];
  EXPECT_LE(std::abs(x - Screen(24, 40).x()), 1.0);
}

TEST_F(BoardPicture, WireframeShadeDrawsEdgesOnly) {
  f.p.shade_display = 2;
  ClearFrame(f.PartFrame(0), false);
  RebuildStand(f.s, f.p, f.src, 4);
  RenderPreview(f.s);
  const auto wire = f.s.device.surface.pixels;
  f.p.shade_display = 1;
  RebuildStand(f.s, f.p, f.src, 4);
  RenderPreview(f.s);
  const auto& solid = f.s.device.surface.pixels;
  // Inside the solid shade's outline the wireframe leaves gaps between its edges, and it
  // draws nothing outside that outline.
  int inside = 0, gaps = 0, outside = 0;
  for (size_t i = 0; i < solid.size(); ++i) {
    if (solid[i] != background) {
      ++inside;
      gaps += wire[i] == background;
    } else {
      outside += wire[i] != background;
    }
  }
  EXPECT_GT(inside, 1000);
  EXPECT_GT(gaps * 5, inside) << "more than a fifth of the shade's area is open";
  EXPECT_LT(gaps, inside - 200) << "and its edges are drawn";
  EXPECT_LT(outside * 20, inside) << "outside the outline at most a stray pixel of its rim";
}

}  // namespace
