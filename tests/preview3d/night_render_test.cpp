// The night view's picture: the wall's lit square where the camera sees the LED's
// projection of a hole, the lights put back after drawing, and pelfin-cli render --night.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "night_fixture.h"
#include "preview3d/preview_render.h"

namespace {

int Green(uint32_t c) { return (c >> 8) & 0xFF; }

TEST(NightRender, TheLitSquareLiesWhereTheCameraSeesTheHolesProjection) {
  NightFixture night;
  night.room.led_radius = 0.01f;
  const TexelSquare hole{8, 16, 24, 32};
  night.Build({hole});
  const std::vector<Light> lights = night.f.s.scene->lights;
  RenderNightPreview(night.f.s, night.f.p, night.room);
  EXPECT_EQ(night.f.s.scene->lights.size(), lights.size());  // the day's lights are back
  const BackSurface& b = night.f.s.device.surface;
  ASSERT_EQ(b.width, 800);

  // The hole's projection through the farther face limits the patch on every side but the
  // one on the LED's own height (both faces project that edge to the same place).
  const float far = NightFixture::kBoardZ + NightFixture::kDepth / 2;
  const float near = NightFixture::kBoardZ - NightFixture::kDepth / 2;
  const float wall = night.room.wall_distance, led_y = NightFixture::kLedY;
  const float x0 = NightFixture::X(hole.x0) * wall / far, x1 = NightFixture::X(hole.x1) * wall / near;
  const float y_top = led_y + (NightFixture::Y(hole.y0) - led_y) * wall / far;
  const float y_bottom = led_y + (NightFixture::Y(hole.y1) - led_y) * wall / far;
  // The camera at z = -50 looks along +z; the stand stands base_pos_y lower; 800 pixels a
  // unit at distance 1 (field 0.5 on the 800-pixel side).
  const float depth = wall + 50, scale = 800;
  auto sx = [&](float x) { return 400 + x / depth * scale; };
  auto sy = [&](float y) { return 300 - (y + night.f.p.base_pos_y) / depth * scale; };

  const int mid_x = static_cast<int>((sx(x0) + sx(x1)) / 2), mid_y = static_cast<int>((sy(y_top) + sy(y_bottom)) / 2);
  const int lit = Green(b.pixels[static_cast<size_t>(mid_y) * b.width + mid_x]);
  ASSERT_GT(lit, 50);
  auto green = [&](int x, int y) { return Green(b.pixels[static_cast<size_t>(y) * b.width + x]); };
  // Each edge where the wall falls to half the light it gets a little inside the edge (the
  // light fades across the patch with the distance to the LED).
  auto edge = [&](int x, int y, int step_x, int step_y) {
    const int ref = green(x - 6 * step_x, y - 6 * step_y);
    x -= 10 * step_x;
    y -= 10 * step_y;
    while (x + step_x >= 0 && x + step_x < b.width && y + step_y >= 0 && y + step_y < b.height &&
           green(x + step_x, y + step_y) > ref / 2) {
      x += step_x;
      y += step_y;
    }
    return step_x ? x : y;
  };
  const int left = edge(static_cast<int>(sx(x0)), mid_y, -1, 0);
  const int right = edge(static_cast<int>(sx(x1)), mid_y, 1, 0);
  const int top = edge(mid_x, static_cast<int>(sy(y_top)), 0, -1);
  const int bottom = edge(mid_x, static_cast<int>(sy(y_bottom)), 0, 1);
  // Pixel centres at +0.5: the last lit pixel's centre lies within half a pixel of the edge.
  EXPECT_NEAR(left + 0.5, sx(x0), 1.5);
  EXPECT_NEAR(right + 0.5, sx(x1), 1.5);
  EXPECT_NEAR(top + 0.5, sy(y_top), 1.5);
  EXPECT_NEAR(bottom + 0.5, sy(y_bottom), 1.5);
  // Outside the patch the board's wood keeps the wall dark.
  EXPECT_LT(Green(b.pixels[static_cast<size_t>(mid_y) * b.width + right + 20]), 20);
}

TEST(NightRender, AFittedViewportShowsTheSameNightSmaller) {
  NightFixture night;
  night.room.led_radius = 0.01f;
  night.Build({{24, 24, 40, 40}});  // round the LED's axis: a lit square round the wall's middle
  RenderNightPreview(night.f.s, night.f.p, night.room);
  Device small;
  RenderNight(night.f.s, night.f.p, night.room, FittedViewport(night.f.s.viewport, 400, 300), small);
  ASSERT_EQ(small.surface.width, 400);
  ASSERT_EQ(small.surface.height, 300);
  const BackSurface& big = night.f.s.device.surface;
  // Pixel by pixel at half the size, away from the patch's edges, the two pictures agree.
  int compared = 0;
  for (int y = 20; y < 300; y += 20)
    for (int x = 20; x < 400; x += 20) {
      const int a = Green(small.surface.pixels[static_cast<size_t>(y) * 400 + x]);
      const int b = Green(big.pixels[static_cast<size_t>(2 * y) * 800 + 2 * x]);
      const int b2 = Green(big.pixels[static_cast<size_t>(2 * y + 1) * 800 + 2 * x + 1]);
      if (std::abs(b - b2) > 4) continue;  // at an edge
      EXPECT_NEAR(a, b, 6) << x << " " << y;
      ++compared;
    }
  EXPECT_GT(compared, 200);
  // Through the hole in the board, beside the pillar in front of its middle, the lit wall
  // shows: the hole is round the LED's height, 3 cm below the camera's, 23 pixels below the
  // middle at half the size, and reaches 13 pixels to the right, the pillar 8.
  EXPECT_GT(Green(small.surface.pixels[173 * 400 + 210]), 50);
}

TEST(NightRender, WithoutASceneNothingIsDrawn) {
  PreviewState s;
  StandParams p{};
  Device target;
  RenderNight(s, p, {}, target);
  EXPECT_TRUE(target.surface.pixels.empty());
}

class CliNight : public ::testing::Test {
 protected:
  TempDir dir;
  std::string work = (dir / "stand.idd").string();
  void SetUp() override { ASSERT_EQ(RunProgram("pelfin-cli", {"new", "--type", "1", "-o", work}).exit_code, 0); }
  std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(CliNight, WritesTheSameNightPictureEveryTime) {
  // A board with a hole, so the LED's light has something to pass.
  WriteTexture(dir / "stand_1.bmp", 512, 512, [](int x, int y) {
    const bool hole = x > 100 && x < 200 && y > 150 && y < 250;
    const bool edge = x < 8 || x >= 504 || y < 8 || y >= 504;
    return hole || edge ? 0u : 0xFFFFFFu;
  });
  const std::vector<std::string> night = {"--night", "--led-height", "7", "--wall-distance", "9", "--floor", "0"};
  auto render = [&](const std::string& name, std::vector<std::string> options) {
    std::vector<std::string> args = {"render", work, "-o", (dir / name).string()};
    args.insert(args.end(), options.begin(), options.end());
    ProgramResult r = RunProgram("pelfin-cli", args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return Bytes(dir / name);
  };
  const std::string a = render("a.bmp", night), b = render("b.bmp", night), day = render("day.bmp", {});
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, day);
  // The room's settings change the picture.
  std::vector<std::string> no_wall = night;
  no_wall[4] = "off";
  EXPECT_NE(render("c.bmp", no_wall), a);
  QImage picture(QString::fromStdString((dir / "a.bmp").string()));
  EXPECT_EQ(picture.width(), 800);
  EXPECT_EQ(picture.height(), 600);
}

TEST_F(CliNight, RefusesBadRoomSettings) {
  const std::string out = (dir / "x.png").string();
  for (std::vector<std::string> extra : std::vector<std::vector<std::string>>{
           {"--wall-distance", "10"},  // without --night
           {"--night", "--wall-distance", "0"},
           {"--night", "--wall-distance", "near"},
           {"--night", "--floor", "-1"},
           {"--night", "--led-height", "off"},
       }) {
    std::vector<std::string> args = {"render", work, "-o", out};
    args.insert(args.end(), extra.begin(), extra.end());
    ProgramResult r = RunProgram("pelfin-cli", args);
    EXPECT_NE(r.exit_code, 0) << extra.back();
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
