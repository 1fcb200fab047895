// The LED's light past the design boards: through their cut-outs onto the wall and the
// desk, stopped by the wood, with edges as soft as the LED is large.
#include <gtest/gtest.h>

#include <algorithm>

#include "night_fixture.h"

namespace {

constexpr float kWall = 10;
// The faces of the thin board, nearer and farther from the LED.
constexpr float kNear = NightFixture::kBoardZ - NightFixture::kDepth / 2;
constexpr float kFar = NightFixture::kBoardZ + NightFixture::kDepth / 2;

// Where the wall is lit along a line at height y (or, with vertical, a column at x): the
// first and last point passing more than half the light, scanned in steps of 0.005 cm.
std::pair<float, float> LitSpan(const NightScene& n, float fixed, bool vertical, float lo, float hi) {
  float first = 1e9f, last = -1e9f;
  for (float a = lo; a <= hi; a += 0.005f) {
    const Vec3 q = vertical ? Vec3{fixed, a, kWall} : Vec3{a, fixed, kWall};
    if (LightPassing(n, q) > 0.5f) {
      first = std::min(first, a);
      last = std::max(last, a);
    }
  }
  return {first, last};
}

// The central projection of a hole's edges a..b (measured from the LED's own coordinate
// `led`) onto the wall: what both faces of the board let through.
std::pair<float, float> Projected(float a, float b, float led) {
  auto through = [&](float v, float z) { return led + (v - led) * kWall / z; };
  return {std::max(std::min(through(a, kNear), through(b, kNear)), std::min(through(a, kFar), through(b, kFar))),
          std::min(std::max(through(a, kNear), through(b, kNear)), std::max(through(a, kFar), through(b, kFar)))};
}

TEST(NightShadow, SquareHoleLightsItsCentralProjectionOnTheWall) {
  struct Case {
    TexelSquare hole;
  } cases[] = {
      {{24, 24, 40, 40}},  // round the LED's axis
      {{8, 16, 24, 32}},   // left and above it
      {{44, 36, 56, 48}},  // right and below it
  };
  for (const Case& c : cases) {
    NightFixture night;
    night.room.led_radius = 0.01f;
    night.Build({c.hole});
    const NightScene n = night.Scene();
    ASSERT_NEAR(n.led.y, NightFixture::kLedY, 1e-5);
    const auto [x0, x1] = Projected(NightFixture::X(c.hole.x0), NightFixture::X(c.hole.x1), 0);
    const auto [y0, y1] = Projected(NightFixture::Y(c.hole.y1), NightFixture::Y(c.hole.y0), NightFixture::kLedY);
    // Within the board's shadow (beside it the wall is lit anyway).
    const auto [lx0, lx1] = LitSpan(n, (y0 + y1) / 2, false, -35, 35);
    const auto [ly0, ly1] = LitSpan(n, (x0 + x1) / 2, true, -28, 42);
    EXPECT_NEAR(lx0, x0, 0.05) << c.hole.x0;
    EXPECT_NEAR(lx1, x1, 0.05) << c.hole.x0;
    EXPECT_NEAR(ly0, y0, 0.05) << c.hole.x0;
    EXPECT_NEAR(ly1, y1, 0.05) << c.hole.x0;
    // A square hole gives a square patch (the two faces differ by a few per cent).
    EXPECT_NEAR((lx1 - lx0) / (ly1 - ly0), 1.0, 0.06);
  }
}

TEST(NightShadow, WoodStopsTheLight) {
  for (bool plain : {false, true}) {
    NightFixture night;
    night.Build({}, plain);
    const NightScene n = night.Scene();
    for (float x = -30; x <= 30; x += 2.5f)
      for (float y = -2; y <= 30; y += 2.5f) EXPECT_EQ(LightPassing(n, {x, y, kWall}), 0.0f) << x << " " << y << " " << plain;
    // Beside the board the wall is lit.
    EXPECT_GT(Irradiance(n, {45, 7, kWall}, {0, 0, -1}), 0.0f) << plain;
  }
}

TEST(NightShadow, TheDeskGetsThePatternToo) {
  NightFixture night;
  night.room.led_radius = 0.01f;
  night.Build({{8, 40, 24, 56}});  // x -5.25..-1.75, y 5.25..1.75: below the LED, left
  const NightScene n = night.Scene();
  ASSERT_EQ(n.floor_y, -night.f.p.base_depth);
  // From the LED through a board point to the desk's plane.
  auto on_desk = [&](float x, float y) {
    const Vec3 led = n.led, b{x, y, NightFixture::kBoardZ};
    const float t = (n.floor_y - led.y) / (b.y - led.y);
    return led + (b - led) * t;
  };
  const Vec3 lit = on_desk(-3.5f, 5.0f), dark = on_desk(3.5f, 5.0f), edge = on_desk(-3.5f, 5.5f);
  EXPECT_GT(LightPassing(n, lit), 0.99f);
  EXPECT_GT(Irradiance(n, lit, {0, 1, 0}), 0.0f);
  EXPECT_EQ(LightPassing(n, dark), 0.0f);
  EXPECT_EQ(LightPassing(n, edge), 0.0f);  // just above the hole: wood
  // Close under the board the base's top catches it, and the desk behind the base is dark.
  EXPECT_EQ(LightPassing(n, on_desk(-3.5f, 2.0f)), 0.0f);
}

TEST(NightShadow, SoftEdgesWidenWithTheLedsSize) {
  // The width between a tenth and nine tenths of the light across the hole's right edge.
  auto edge_width = [](float radius) {
    NightFixture night;
    night.room.led_radius = radius;
    night.Build({{24, 24, 40, 40}});
    const NightScene n = night.Scene();
    float inner = 0, outer = 0;
    for (float x = 0; x <= 20; x += 0.005f) {
      const float v = LightPassing(n, {x, NightFixture::kLedY, kWall});
      if (v >= 0.9f) inner = x;
      if (v >= 0.1f) outer = x;
    }
    return outer - inner;
  };
  float last = 0;
  for (float r : {0.1f, 0.3f, 0.6f}) {
    const float w = edge_width(r);
    // The LED's disc seen through the edge spreads it over 2 r (wall - board) / board; a
    // tenth to nine tenths of a straight ramp is 0.8 of that.
    const float expected = 0.8f * 2 * r * (kWall - NightFixture::kBoardZ) / NightFixture::kBoardZ;
    EXPECT_NEAR(w, expected, 0.3f * expected) << r;
    EXPECT_GT(w, last) << r;
    last = w;
  }
}

TEST(NightShadow, TheShadeStopsLightAboveItsRim) {
  NightFixture night;
  night.f.p.shade_display = 1;
  night.room.led_height = -1;  // the LED at its own place inside the shade
  night.room.led_radius = 0.01f;
  night.Build({}, true);
  const NightScene n = night.Scene();
  ASSERT_TRUE(n.dome);
  EXPECT_GT(n.led.y, n.dome_centre.y);
  // High on the wall the dome is in the way; just under the line through its rim it is not.
  const float rim_z = n.dome_radius;
  const float slope = (n.dome_centre.y - n.led.y) / rim_z;
  const float under_rim = n.led.y + slope * 30 - 1;
  EXPECT_EQ(LightPassing(n, {0, n.led.y + 5, 30}), 0.0f);
  EXPECT_GT(LightPassing(n, {0, under_rim, 30}), 0.99f);
  // Hidden, the shade stops nothing.
  night.f.p.shade_display = 0;
  EXPECT_GT(LightPassing(night.Scene(), {0, n.led.y + 5, 30}), 0.99f);
}

}  // namespace
