// The default (smooth) look against the plain one: antialiased edges, filtered textures that
// never show a decal's transparent colour, unclipped lighting and smooth round parts; and
// the plain look unchanged to the byte.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "classic_scene.h"
#include "scene3d/lighting.h"

namespace {

constexpr uint32_t kBackground = 0x000080;

int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }

// A scene lit by a white ambient light of 1 alone: a white face shows its texels at the
// same brightness everywhere.
struct EvenlyLit : SmallScene {
  EvenlyLit(int w, int h) : SmallScene(w, h, false) {
    AddLight(root, {LightKind::ambient, 1, 1, 1});
  }
};

TEST(PlainLook, PicturesStayTheClassicOnesToTheByte) {
  // The checksum of the classic renderer's picture of this scene, taken before the smooth
  // look was added.
  SmallScene s(160, 120);
  s.Plain();
  BuildClassicScene(s);
  s.Render(kBackground);
  EXPECT_EQ(PictureChecksum(s.device.surface), 0x17c87c15675c591dull);
  // The smooth look of the same scene is another picture, and switching back gives the
  // classic one again (nothing of the smooth render stays behind).
  s.device.options.plain = false;
  s.Render(kBackground);
  EXPECT_NE(PictureChecksum(s.device.surface), 0x17c87c15675c591dull);
  s.Plain();
  s.Render(kBackground);
  EXPECT_EQ(PictureChecksum(s.device.surface), 0x17c87c15675c591dull);
}

TEST(Antialiasing, AnEdgeInsideAPixelCoversItByItsShareOfFourSamples) {
  // A white face whose left edge lies a quarter step further right each time: the pixel it
  // crosses takes 4, 3, 2, 1 of its 4 samples; the plain look has no such steps.
  struct Case {
    float edge;  // the left edge, in pixels from the pixel's left side
    int samples;
  } cases[] = {{0.0f, 4}, {0.25f, 3}, {0.5f, 2}, {0.75f, 1}};
  for (const Case& c : cases) {
    for (bool plain : {false, true}) {
      EvenlyLit s(40, 30);
      if (plain) s.Plain();
      const float upp = s.UnitsPerPixel();
      // Pixel column 10 spans x = -10 .. -9 pixels from the view's centre.
      auto m = std::make_shared<MeshBuilder>();
      const float left = (-10 + c.edge) * upp, right = 5 * upp, top = 8 * upp, bottom = -8 * upp;
      Vec3 pts[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
      const int32_t data[] = {4, 0, 1, 2, 3, 0};
      AddFaces(*m, pts, data);
      AddVisual(*s.part, m);
      s.Render(0);
      const int face = Red(s.Pixel(20, 15));
      const int edge = Red(s.Pixel(10, 15));
      if (plain) {
        EXPECT_TRUE(edge == 0 || edge == face) << c.edge;
      } else {
        EXPECT_NEAR(edge, face * c.samples / 4.0, 1.0) << c.edge;
        EXPECT_EQ(Red(s.Pixel(9, 15)), 0) << c.edge;
      }
    }
  }
}

TEST(Antialiasing, ASlantedEdgeBlendsFaceAndBackground) {
  for (bool plain : {false, true}) {
    EvenlyLit s(40, 30);
    if (plain) s.Plain();
    AddVisual(*s.part, Quad(16 * s.UnitsPerPixel(), 0));
    AddRotation(*s.part, Combine::replace, {0, 0, 1}, 0.35f);
    s.Render(0);
    const int face = Red(s.Pixel(20, 15));
    int between = 0;
    for (uint32_t p : s.device.surface.pixels) between += Red(p) > 0 && Red(p) < face;
    if (plain)
      EXPECT_EQ(between, 0);
    else
      EXPECT_GT(between, 40) << "every edge row has a blended pixel";
  }
}

TEST(Filtering, AMagnifiedTextureRampsBetweenItsTexels) {
  // Two texels, black and white, across 32 pixels: a ramp, not two blocks.
  for (bool plain : {false, true}) {
    EvenlyLit s(40, 30);
    if (plain) s.Plain();
    auto q = Quad(32 * s.UnitsPerPixel(), 0);
    MapWholeTexture(*q, 0,
                    MakeTexture(2, 1, [](int x, int) -> uint32_t { return x ? 0xFFFFFFu : 0u; }));
    AddVisual(*s.part, q);
    s.Render();
    std::set<int> levels;
    int previous = -1;
    bool rising = true;
    for (int x = 4; x < 36; ++x) {
      const int v = Red(s.Pixel(x, 15));
      levels.insert(v);
      rising = rising && v >= previous;
      previous = v;
    }
    if (plain) {
      EXPECT_EQ(levels.size(), 2u);
    } else {
      EXPECT_TRUE(rising);
      EXPECT_GE(levels.size(), 12u) << "a gradient between the two texels";
    }
  }
}

TEST(Filtering, AMinifiedCheckerboardAveragesToGrey) {
  // 128 x 128 texels of a one-texel checkerboard on 16 x 16 pixels, face on and turned away.
  struct Case {
    float turn;
  } cases[] = {{0.0f}, {1.0f}};
  for (const Case& c : cases) {
    for (bool plain : {false, true}) {
      EvenlyLit s(40, 30);
      if (plain) s.Plain();
      auto q = Quad(16 * s.UnitsPerPixel(), 0);
      MapWholeTexture(*q, 0, MakeTexture(128, 128, [](int x, int y) -> uint32_t {
        return (x + y) % 2 ? 0xFFFFFFu : 0u;
      }));
      AddVisual(*s.part, q);
      AddRotation(*s.part, Combine::replace, {0, 1, 0}, c.turn);
      s.Render();
      const float grey = 127.5f * (plain ? 1.0f : ToneCurve(1, 1));
      int far_off = 0, inside = 0;
      for (int y = 10; y < 20; ++y)
        for (int x = 17; x < 23; ++x) {
          ++inside;
          far_off += std::abs(Red(s.Pixel(x, y)) - grey) > 12;
        }
      if (plain)
        EXPECT_GT(far_off, inside / 2) << c.turn;
      else
        EXPECT_EQ(far_off, 0) << c.turn;
    }
  }
}

TEST(Filtering, ADecalsTransparentColourIsNeverMixedIntoTheWood) {
  // Grey wood with magenta holes (a disc and single texels) over a blue background: wood and
  // background have red = green, any mix with the key would have more red than green.
  auto tex = MakeTexture(32, 32, [](int x, int y) -> uint32_t {
    const int dx = x - 12, dy = y - 14;
    const bool hole = dx * dx + dy * dy < 40 || (x % 7 == 3 && y % 5 == 1);
    return hole ? 0xFF00FFu : 0x8A8A8Au;
  });
  SetDecalTransparency(*tex, true);
  SetDecalTransparentColor(*tex, 0xFF00FF);
  struct Case {
    float side;  // pixels
    float turn_y, turn_z;
  } cases[] = {{60, 0, 0}, {60, 0.9f, 0.3f}, {14, 0, 0}, {7, 0.5f, 0}, {40, 1.3f, 0.2f}};
  for (const Case& c : cases) {
    SmallScene s(80, 80);
    auto q = Quad(c.side * s.UnitsPerPixel(), 0);
    MapWholeTexture(*q, 0, tex);
    AddVisual(*s.part, q);
    AddRotation(*s.part, Combine::replace, {0, 1, 0}, c.turn_y);
    AddRotation(*s.part, Combine::after, {0, 0, 1}, c.turn_z);
    s.Render(kBackground);
    int mixed = 0, wood = 0;
    for (uint32_t p : s.device.surface.pixels) {
      mixed += std::abs(Red(p) - Green(p)) > 1;
      wood += Red(p) > 0x30;
    }
    EXPECT_EQ(mixed, 0) << c.side << " " << c.turn_y;
    EXPECT_GT(wood, 0) << c.side << " " << c.turn_y;
  }
  // Face on and magnified, the middle of the disc shows the background itself.
  SmallScene s(80, 80);
  auto q = Quad(64 * s.UnitsPerPixel(), 0);
  MapWholeTexture(*q, 0, tex);
  AddVisual(*s.part, q);
  s.Render(kBackground);
  EXPECT_EQ(s.Pixel(8 + 12 * 2 + 1, 8 + 14 * 2 + 1), kBackground);
}

TEST(Lighting, AWhiteFaceUnderTheSceneLightsIsNeverClippedAndDimsWithItsAngle) {
  // The preview's lights (ambient 0.7, directional 1.0 along the view) on a white face
  // turned further and further from the light, 5 degrees a step.
  std::vector<int> shades;
  for (int degrees = 0; degrees <= 85; degrees += 5) {
    for (bool plain : {false, true}) {
      SmallScene s(40, 30);
      if (plain) s.Plain();
      AddVisual(*s.part, Quad(30 * s.UnitsPerPixel(), 0));
      AddRotation(*s.part, Combine::replace, {0, 1, 0}, degrees * std::numbers::pi_v<float> / 180);
      s.Render(0);
      const uint32_t p = s.Pixel(20, 15);
      if (plain) {
        // The classic sum clips: 0.7 + cos a reaches 1 up to about 72 degrees.
        if (degrees <= 70) {
          EXPECT_EQ(p, 0xFFFFFFu) << degrees;
        }
        continue;
      }
      EXPECT_EQ(Red(p), Green(p));
      EXPECT_EQ(Red(p), Blue(p));
      EXPECT_LT(Red(p), 255) << degrees;
      shades.push_back(Red(p));
    }
  }
  // Never brighter further from the light, and visibly darker every 30 degrees (near the
  // light's own direction the cosine itself hardly changes).
  for (size_t i = 1; i < shades.size(); ++i) EXPECT_LE(shades[i], shades[i - 1]) << i * 5;
  for (size_t i = 6; i < shades.size(); ++i) EXPECT_LT(shades[i], shades[i - 6]) << i * 5;
  // Faces along the light still get some of it: brighter than the ambient light alone.
  EXPECT_GT(shades.back(), static_cast<int>(255 * ToneCurve(0.7f, 1.7f)) + 10);
}

// A sphere of `rings` x `segments` quads, with its corners' normals pointing outwards or
// with none (each face lit by its own normal).
std::shared_ptr<MeshBuilder> Sphere(float radius, int rings, int segments, bool corner_normals) {
  auto m = std::make_shared<MeshBuilder>();
  std::vector<Vec3> pts, normals;
  for (int i = 0; i <= rings; ++i) {
    const float lat = std::numbers::pi_v<float> * (static_cast<float>(i) / rings - 0.5f);
    for (int j = 0; j < segments; ++j) {
      const float lon = 2 * std::numbers::pi_v<float> * j / segments;
      const Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      pts.push_back(n * radius);
      normals.push_back(n);
    }
  }
  std::vector<int32_t> data;
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const int a = i * segments + j, b = i * segments + (j + 1) % segments;
      const int c = b + segments, d = a + segments;
      if (corner_normals)
        data.insert(data.end(), {4, a, a, b, b, c, c, d, d});
      else
        data.insert(data.end(), {4, a, b, c, d});
    }
  data.push_back(0);
  AddFaces(*m, pts, corner_normals ? std::span<const Vec3>(normals) : std::span<const Vec3>(),
           data);
  SetColor(*m, 0xFFE0C0A0);
  return m;
}

TEST(Shading, ASphereWithCornerNormalsShadesWithoutFacetSteps) {
  // Along the middle row, from rim to rim: lit by face normals the shade steps from facet to
  // facet, with corner normals it changes little from pixel to pixel.
  for (bool smooth : {true, false}) {
    SmallScene s(80, 80);
    AddVisual(*s.part, Sphere(30 * s.UnitsPerPixel(), 10, 16, smooth));
    AddRotation(*s.part, Combine::replace, {0, 1, 0}, 0.1f);
    s.Render(0);
    int largest = 0, drawn = 0;
    for (int x = 14; x < 66; ++x) {
      drawn += s.Pixel(x, 40) != 0;
      largest = std::max(largest, std::abs(Red(s.Pixel(x + 1, 40)) - Red(s.Pixel(x, 40))));
    }
    EXPECT_EQ(drawn, 52) << smooth;
    if (smooth)
      EXPECT_LE(largest, 6);
    else
      EXPECT_GT(largest, 12) << "facets show";
  }
}

TEST(MipCache, OneChainPerTextureRebuiltWhenItsDecalSettingChanges) {
  SmallScene s(40, 30);
  auto tex =
      MakeTexture(8, 8, [](int x, int) -> uint32_t { return x < 4 ? 0x000000u : 0xC0C0C0u; });
  SetDecalTransparency(*tex, true);
  for (float cx : {-8.0f, 8.0f}) {
    auto q = Quad(14 * s.UnitsPerPixel(), 0, true, cx * s.UnitsPerPixel());
    MapWholeTexture(*q, 0, tex);
    AddVisual(*s.part, q);
  }
  s.Render();
  s.Render();
  EXPECT_EQ(s.device.mips.size(), 1u);
  EXPECT_EQ(s.Pixel(10, 15), kBackground);  // the left half of each face is a hole
  // The same texture object with decal transparency off: its black is drawn now.
  tex->decal_transparency = false;
  s.Render();
  EXPECT_EQ(s.device.mips.size(), 1u);
  EXPECT_EQ(s.Pixel(10, 15), 0u);
  // A released texture's chain goes with it.
  s.part->visuals.clear();
  tex.reset();
  s.Render();
  EXPECT_EQ(s.device.mips.size(), 0u);
}

TEST(MipChain, LevelsHalveDownToOneTexelAndAverageOnlyDrawnTexels) {
  Texture t;
  t.width = 6;
  t.height = 3;
  for (int i = 0; i < 18; ++i) t.texels.push_back(i % 2 ? 0xFF00FFu : 0x204060u);
  SetDecalTransparency(t, true);
  SetDecalTransparentColor(t, 0xFF00FF);
  const MipChain chain = BuildMipChain(t);
  ASSERT_EQ(chain.levels.size(), 3u);  // 6 x 3, 3 x 1, 1 x 1
  EXPECT_EQ(chain.levels[1].width, 3);
  EXPECT_EQ(chain.levels[1].height, 1);
  for (float lod : {0.0f, 0.5f, 1.0f, 1.7f, 5.0f}) {
    const uint32_t texel = SampleMip(chain, 0.4f, 0.6f, lod);
    EXPECT_GT(texel >> 24, 0u) << lod;
    const uint32_t colour = Unpremultiplied(texel);
    EXPECT_NEAR(Red(colour), 0x20, 1) << lod;
    EXPECT_NEAR(Green(colour), 0x40, 1) << lod;
    EXPECT_NEAR(Blue(colour), 0x60, 1) << lod;
  }
}

}  // namespace
