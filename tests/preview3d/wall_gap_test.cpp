// A cut design board seen from many sides: where the texture leaves the wood out, the walls
// close the wood off, so no ray through a see-through texel runs on through the wood.
#include <gtest/gtest.h>

#include <cmath>

#include "files/image_io.h"
#include "files/work_paths.h"
#include "preview3d/board_texture.h"
#include "preview3d/preview_render.h"
#include "preview3d/view_control.h"
#include "preview_fixture.h"
#include "raster/polygon.h"
#include "raster/shapes.h"
#include "test_support/fake_host.h"

namespace {

constexpr int kSide = 512, kViewW = 640, kViewH = 480;

// The front board alone, its design a black frame round the wood, a square hole turned by
// 27 degrees and a ring drawn round a disc (the disc goes with the cut: a round hole),
// traced and textured as the program does it.
class CutBoard : public ::testing::Test {
 protected:
  PreviewFixture f{1, kViewW, kViewH};
  BoardState boards;
  WorkFileState work;
  FakeHost host;
  Surface texture;
  uint32_t background = 0;

  void SetUp() override {
    InitBoardState(boards);
    NewBoards(boards, f.outlines);
    Surface& design = boards.board_pictures[0];
    const Brush black = kBlackBrush, white = kWhiteBrush;
    FillRect(design, {8, 8, 504, 12}, black);
    FillRect(design, {8, 500, 504, 504}, black);
    FillRect(design, {8, 8, 12, 504}, black);
    FillRect(design, {500, 8, 504, 504}, black);
    std::vector<Point> square;
    for (int k = 0; k < 4; ++k) {
      const double a = (27 + 90 * k) * std::acos(-1.0) / 180;
      square.push_back({static_cast<int32_t>(std::lround(140 + 78 * std::cos(a))),
                        static_cast<int32_t>(std::lround(260 + 78 * std::sin(a)))});
    }
    Polygon(design, kNullPen, black, square);
    Ellipse(design, kNullPen, black, 308, 198, 432, 322);
    Ellipse(design, kNullPen, white, 335, 225, 405, 295);
    work.temp_folder = f.dir.path();
    f.p.design_count = 1;
    ASSERT_TRUE(BuildBoardTexture(0, 0, true, boards, f.outlines, f.p, work, f.dir.path(), host))
        << host.messages.size();
    ASSERT_GE(f.outlines.lists[0].count, 3);
    f.src.board_texture[0] = TexturePicturePath(work, 0);
    int32_t w = 0, h = 0;
    PictureTables tables;
    ASSERT_TRUE(ReadImage(tables, texture, nullptr, f.src.board_texture[0], {}, w, h, false));
    f.p.back_board_shown = 0;
    f.p.shade_display = 0;
    background = f.s.background & 0xFFFFFF;
  }

  // The front board in the front view, then turned.
  void Show(int yaw, int pitch) {
    RebuildStand(f.s, f.p, f.src, -1);
    for (int i = 1; i < kPartFrameCount; ++i) ClearFrame(f.PartFrame(i), false);
    RotateStand(f.s, yaw, pitch);
    RenderPreview(f.s);
  }

  bool Wood(int x, int y) const { return (GetPixel(texture, x, y) & 0xFFFFFF) != 0; }

  // Background pixels whose ray crosses the board's slab through wood: a point of the ray
  // inside the slab that lies well inside a texel the texture keeps. `seen` counts the
  // background pixels that look through the board at all.
  int SeeThroughWood(int& seen) {
    const Mat4 m = WorldTransform(f.PartFrame(0));
    // The frame is turned and moved only: its inverse is the transposed turn.
    auto to_local = [&](Vec3 p, bool direction) {
      if (!direction) p = p - Vec3{m.m[3][0], m.m[3][1], m.m[3][2]};
      return Vec3{p.x * m.m[0][0] + p.y * m.m[0][1] + p.z * m.m[0][2],
                  p.x * m.m[1][0] + p.y * m.m[1][1] + p.z * m.m[1][2],
                  p.x * m.m[2][0] + p.y * m.m[2][1] + p.z * m.m[2][2]};
    };
    const float size = f.p.board_size, half_depth = f.p.board_depth / 2;
    const float left = f.p.board_pos_x[0] - size / 2, bottom = f.p.board_pos_y[0];
    const float z0 = f.p.board_pos_z[0];
    const float scale = std::max(kViewW, kViewH) * 0.5f / f.s.viewport.field;
    const Vec3 eye = to_local({0, 0, -50}, false);
    int faults = 0;
    seen = 0;
    for (int sy = 0; sy < kViewH; ++sy)
      for (int sx = 0; sx < kViewW; ++sx) {
        if ((f.s.device.surface.pixels[sy * kViewW + sx] & 0xFFFFFF) != background) continue;
        const Vec3 d = to_local({(sx + 0.5f - kViewW / 2.0f) / scale, -(sy + 0.5f - kViewH / 2.0f) / scale, 1}, true);
        // The ray's stretch inside the board's box.
        float t0 = 0, t1 = 1e9f;
        const float lo[3] = {left, bottom, z0 - half_depth}, hi[3] = {left + size, bottom + size, z0 + half_depth};
        const float o[3] = {eye.x, eye.y, eye.z}, v[3] = {d.x, d.y, d.z};
        for (int a = 0; a < 3 && t0 < t1; ++a) {
          if (std::fabs(v[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) t1 = -1;
            continue;
          }
          float ta = (lo[a] - o[a]) / v[a], tb = (hi[a] - o[a]) / v[a];
          if (ta > tb) std::swap(ta, tb);
          t0 = std::max(t0, ta);
          t1 = std::min(t1, tb);
        }
        if (!(t0 < t1)) continue;
        ++seen;
        // Samples a fifth of a texel apart; a sample within a tenth of a texel of a texel's
        // border is not counted (the picture is sampled at pixel centres).
        const Vec3 a = eye + d * t0, b = eye + d * t1;
        const float texels = Length(b - a) * kSide / size;
        const int steps = std::max(2, static_cast<int>(texels * 5));
        bool wood = false;
        for (int i = 0; i <= steps && !wood; ++i) {
          const Vec3 p = a + (b - a) * (static_cast<float>(i) / steps);
          const float px = (p.x - left) * kSide / size, py = (bottom + size - p.y) * kSide / size;
          const float fx = px - std::floor(px), fy = py - std::floor(py);
          if (fx < 0.1f || fx > 0.9f || fy < 0.1f || fy > 0.9f) continue;
          wood = Wood(static_cast<int>(px), static_cast<int>(py));
        }
        faults += wood;
      }
    return faults;
  }
};

TEST_F(CutBoard, NoRayThroughASeeThroughTexelRunsOnThroughTheWood) {
  struct View {
    int yaw, pitch;
  } views[] = {{0, 0}, {27, 0}, {-35, 0}, {0, 30}, {0, -25}, {40, 20}, {-50, -15}, {63, 0}, {180, 0}, {90, 0}, {0, 90}};
  for (const View& v : views) {
    Show(v.yaw, v.pitch);
    int seen = 0;
    EXPECT_EQ(SeeThroughWood(seen), 0) << "yaw " << v.yaw << " pitch " << v.pitch;
    if (v.yaw == 0 && v.pitch == 0) {
      EXPECT_GT(seen, 2000) << "the holes show";
    }
  }
}

}  // namespace
