#include <gtest/gtest.h>

#include <cmath>

#include "scene3d/lighting.h"
#include "scene3d/texture.h"
#include "scene_fixture.h"

namespace {

constexpr uint32_t kBackground = 0x000080;

int CountNot(const SmallScene& s, uint32_t colour) {
  int n = 0;
  for (uint32_t p : s.device.surface.pixels) n += p != colour;
  return n;
}

TEST(Culling, ClockwiseQuadIsDrawnAndTheOtherWindingCulled) {
  SmallScene s;
  s.Plain();
  float side = 10 * s.UnitsPerPixel();  // 10 x 10 pixels
  AddVisual(*s.part, Quad(side, 0, true));
  s.Render(kBackground);
  EXPECT_EQ(CountNot(s, kBackground), 100);
  EXPECT_EQ(s.Pixel(20, 15), 0xFFFFFFu);  // white, lit beyond full by 0.7 + 1.0

  SmallScene back;
  back.Plain();
  AddVisual(*back.part, Quad(side, 0, false));
  back.Render(kBackground);
  EXPECT_EQ(CountNot(back, kBackground), 0);

  // Turned half round about y, the culled quad faces the camera.
  AddRotation(*back.part, Combine::after, {0, 1, 0}, 3.14159265f);
  back.Render(kBackground);
  EXPECT_EQ(CountNot(back, kBackground), 100);
}

TEST(Lighting, AmbientPlusDirectionalByTheFaceAngle) {
  struct Case {
    uint32_t colour;
    float turn;  // about y, radians
    uint32_t expected;
  } cases[] = {
      // 0x40 * (0.7 + 1.0) = 108.8; 0x80 * 1.7 = 217.6.
      {0xFF408000, 0, 0x6CD900},
      // Turned by 60 degrees the directional part is cos 60 = 0.5: 0x40 * 1.2 = 76.8.
      {0xFF408000, 1.04719755f, 0x4C9900},
  };
  for (const Case& c : cases) {
    SmallScene s;
    s.Plain();
    auto q = Quad(12 * s.UnitsPerPixel(), 0);
    SetColor(*q, c.colour);
    AddVisual(*s.part, q);
    AddRotation(*s.part, Combine::replace, {0, 1, 0}, c.turn);
    s.Render();
    EXPECT_EQ(s.Pixel(20, 15), c.expected) << std::hex << c.colour;
  }
}

TEST(Lighting, CornerNormalsShadeSmoothly) {
  // Corner normals tilted left and right give a brightness ramp across the face, in the
  // plain look by the lights' clipped sum, in the smooth look by the scaled lights.
  for (bool plain : {true, false}) {
    SmallScene s(40, 30);
    if (plain) s.Plain();
    auto m = std::make_shared<MeshBuilder>();
    float h = 15 * s.UnitsPerPixel();
    Vec3 pts[4] = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
    Vec3 normals[2] = {{-1, 0, -1}, {0, 0, -1}};
    const int32_t data[] = {4, 0, 0, 1, 1, 2, 1, 3, 0, 0};
    AddFaces(*m, pts, normals, data);
    SetColor(*m, 0xFF404040);
    AddVisual(*s.part, m);
    s.Render();
    const int left = s.Pixel(6, 15) & 0xFF, mid = s.Pixel(20, 15) & 0xFF, right = s.Pixel(33, 15) & 0xFF;
    EXPECT_LT(left, mid);
    EXPECT_LT(mid, right);
    if (plain) {
      EXPECT_NEAR(right, 108, 2);                           // 0x40 * 1.7
      EXPECT_NEAR(left, static_cast<int>(64 * 1.407), 3);  // 0.7 + cos 45
    } else {
      // The directional light wrapped by a quarter; a dark grey stays below the tone
      // curve's knee, so it is lit as in the plain look apart from the wrap.
      const auto lit = [](float cosine) { return 255 * ToneCurve(64 / 255.0f * (0.7f + (cosine + 0.25f) / 1.25f), 1.7f); };
      EXPECT_NEAR(right, lit(1), 1.5);
      EXPECT_NEAR(left, lit(std::sqrt(0.5f)), 2.5);
    }
  }
}

TEST(DepthBuffer, NearerFaceWinsWhateverTheOrder) {
  for (bool near_first : {true, false}) {
    SmallScene s;
    s.Plain();
    auto near = Quad(10 * s.UnitsPerPixel(), -5), far = Quad(20 * s.UnitsPerPixel(), 5);
    SetColor(*near, 0xFFFF0000);
    SetColor(*far, 0xFF0000FF);
    AddVisual(*s.part, near_first ? near : far);
    AddVisual(*s.part, near_first ? far : near);
    s.Render();
    EXPECT_EQ(s.Pixel(20, 15), 0xFF0000u);
    EXPECT_EQ(s.Pixel(20, 8), 0x0000FFu);
  }
}

TEST(Clipping, FacesBehindTheFrontPlaneOrBeyondTheBackPlaneAreCut) {
  // A floor strip running from behind the camera to beyond the back plane: only the part
  // between the planes is drawn, and nothing crashes on the corners behind the camera.
  SmallScene s;
  s.viewport.back = 100;
  auto m = std::make_shared<MeshBuilder>();
  Vec3 pts[4] = {{-5, -3, -80}, {-5, -3, 500}, {5, -3, 500}, {5, -3, -80}};
  const int32_t up[] = {4, 0, 1, 2, 3, 0};  // clockwise seen from above
  AddFaces(*m, pts, up);
  AddVisual(*s.part, m);
  AddRotation(*s.part, Combine::replace, {1, 0, 0}, 0.0f);
  s.Render();
  // The strip lies below the eye: it is seen from above only when turned; from the camera
  // its top side faces up, so it is visible in the lower half.
  int drawn = CountNot(s, kBackground);
  EXPECT_GT(drawn, 0);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(s.Pixel(x, 0), kBackground);
  // The far end (z = 100 from the camera, 50 from the origin) stops short of the horizon row.
  EXPECT_EQ(s.Pixel(20, 15), kBackground);
}

TEST(Clipping, AFaceLargerThanTheViewFillsItExactly) {
  SmallScene s;
  AddVisual(*s.part, Quad(1000, 0));
  s.Render();
  EXPECT_EQ(CountNot(s, kBackground), 40 * 30);
}

TEST(Projection, TheFieldSpansHalfTheLongerSideAtDistanceOne) {
  // At 50 in front of the camera the field 0.5 covers 25 units either side along the
  // longer side of the view, 100 px: a square of 20 units shows 40 x 40 px, centred,
  // whichever way the view is turned.
  struct Case {
    int w, h;
  } cases[] = {{100, 60}, {60, 100}};
  for (const Case& c : cases) {
    SmallScene s(c.w, c.h);
    AddVisual(*s.part, Quad(20, 0));
    s.Render();
    int left = c.w, right = -1, top = c.h, bottom = -1;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (s.Pixel(x, y) != kBackground) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    EXPECT_EQ(right - left + 1, 40) << c.w << "x" << c.h;
    EXPECT_EQ(bottom - top + 1, 40) << c.w << "x" << c.h;
    EXPECT_EQ(left, (c.w - 40) / 2) << c.w << "x" << c.h;
    EXPECT_EQ(top, (c.h - 40) / 2) << c.w << "x" << c.h;
  }
}

std::shared_ptr<Texture> Checker(int w, int h, uint32_t (*texel)(int x, int y)) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->texels.push_back(texel(x, y));
  return t;
}

void TextureQuad(MeshBuilder& m, std::shared_ptr<Texture> t) {
  SetFaceTexture(m, 0, t);
  // Top-left corner (v = 1) shows the picture's top-left texel.
  const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
  for (int j = 0; j < 4; ++j) SetFaceTextureCoordinates(m, 0, j, u[j], v[j]);
}

TEST(Texturing, DecalHoleShowsTheBackgroundAndWoodAround) {
  SmallScene s;
  s.Plain();
  // A 4 x 4 texture with a black 2 x 2 hole in the middle, on a 16 x 16 pixel quad.
  auto tex = Checker(4, 4, [](int x, int y) -> uint32_t {
    return (x == 1 || x == 2) && (y == 1 || y == 2) ? 0x000000 : 0x808080;
  });
  SetDecalTransparency(*tex, true);
  SetDecalTransparentColor(*tex, 0);
  auto q = Quad(16 * s.UnitsPerPixel(), 0);
  TextureQuad(*q, tex);
  auto behind = Quad(30 * s.UnitsPerPixel(), 10);
  SetColor(*behind, 0xFF0000FF);
  AddVisual(*s.part, q);
  AddVisual(*s.part, behind);
  s.Render();
  // The quad covers x 12..27, y 7..22; the hole texels cover the middle 8 x 8 pixels.
  EXPECT_EQ(s.Pixel(20, 15), 0x0000FFu);  // through the hole: the face behind
  EXPECT_EQ(s.Pixel(13, 8), 0x808080u);   // wood: a white face lit beyond full keeps the texel
  int hole = 0;
  for (int y = 7; y < 23; ++y)
    for (int x = 12; x < 28; ++x) hole += s.Pixel(x, y) == 0x0000FF;
  EXPECT_EQ(hole, 64);

  // Without decal transparency the black texels are drawn.
  tex->decal_transparency = false;
  s.Render();
  EXPECT_EQ(s.Pixel(20, 15), 0x000000u);
}

TEST(Texturing, TopRowOfThePictureAtTheTopAndModulatedByFaceColour) {
  SmallScene s;
  s.Plain();
  auto tex = Checker(1, 2, [](int, int y) -> uint32_t { return y == 0 ? 0xFF0000 : 0x00FF00; });
  auto q = Quad(10 * s.UnitsPerPixel(), 0);
  SetColor(*q, 0xFF808080);
  TextureQuad(*q, tex);
  AddVisual(*s.part, q);
  s.Render();
  EXPECT_EQ(s.Pixel(20, 11), 0xD90000u);  // top half red, times grey 0x80 lit by 1.7
  EXPECT_EQ(s.Pixel(20, 18), 0x00D900u);
}

TEST(Texturing, PerspectiveCorrectOnAFaceSeenAtAnAngle) {
  // A floor-like quad tilted away: the texture's halves meet where the 3D midpoint
  // projects, not at the middle of the quad's screen height.
  SmallScene s(64, 64, false);
  s.Plain();
  AddLight(s.root, {LightKind::ambient, 1, 1, 1});
  auto m = std::make_shared<MeshBuilder>();
  Vec3 pts[4] = {{-20, 5, 40}, {20, 5, 40}, {20, -5, -40}, {-20, -5, -40}};
  const int32_t data[] = {4, 0, 1, 2, 3, 0};
  AddFaces(*m, pts, data);
  auto tex = Checker(1, 2, [](int, int y) -> uint32_t { return y == 0 ? 0xFF0000 : 0x0000FF; });
  TextureQuad(*m, tex);
  AddVisual(*s.part, m);
  s.Render();
  // The 3D midpoint (0, 0, 0) projects to the screen centre row 32.
  int boundary = -1;
  for (int y = 1; y < 64; ++y)
    if (s.Pixel(32, y - 1) == 0xFF0000 && s.Pixel(32, y) == 0x0000FF) boundary = y;
  EXPECT_NEAR(boundary, 32, 1);
  // Affine interpolation would put it at the middle of the quad's rows instead.
  int top = 0, bottom = 63;
  while (s.Pixel(32, top) == kBackground) ++top;
  while (s.Pixel(32, bottom) == kBackground) --bottom;
  EXPECT_GT(std::abs((top + bottom) / 2 - 32), 4);
}

TEST(Wireframe, DrawsEdgesOnly) {
  SmallScene s;
  auto q = Quad(16 * s.UnitsPerPixel(), 0);
  SetQuality(*q, RenderQuality::wireframe);
  AddVisual(*s.part, q);
  s.Render();
  EXPECT_EQ(s.Pixel(20, 15), kBackground);
  int edge = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) edge += s.Pixel(x, y) != kBackground;
  EXPECT_GE(edge, 4 * 15);
  EXPECT_LE(edge, 4 * 18);
  // Every drawn pixel lies on the quad's border, within a pixel.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (s.Pixel(x, y) != kBackground) {
        bool on_border = std::abs(x - 12) <= 1 || std::abs(x - 28) <= 1 || std::abs(y - 7) <= 1 ||
                         std::abs(y - 23) <= 1;
        EXPECT_TRUE(on_border) << x << "," << y;
      }
}

TEST(Wireframe, EdgesHideBehindSolidFaces) {
  SmallScene s;
  s.Plain();
  auto wire = Quad(20 * s.UnitsPerPixel(), 5);
  SetQuality(*wire, RenderQuality::wireframe);
  auto solid = Quad(30 * s.UnitsPerPixel(), -5);
  SetColor(*solid, 0xFF00FF00);
  AddVisual(*s.part, solid);
  AddVisual(*s.part, wire);
  s.Render();
  for (uint32_t p : s.device.surface.pixels) EXPECT_TRUE(p == kBackground || p == 0x00FF00) << std::hex << p;
}

TEST(Device, SizesOutsideTheLimitAreRefused) {
  Device d;
  EXPECT_TRUE(CreateDevice(d, 800, 600));
  EXPECT_EQ(d.surface.pixels.size(), 800u * 600u);
  for (auto [w, h] : {std::pair{0, 600}, {800, -1}, {kMaxDeviceSide + 1, 10}}) {
    EXPECT_FALSE(CreateDevice(d, w, h));
    EXPECT_TRUE(d.surface.pixels.empty());
  }
}

TEST(SharedEdges, TwoTrianglesOfAQuadCoverEachPixelOnce) {
  // With a decal-free translucent check impossible, count instead: a quad split along its
  // diagonal covers exactly the pixels of the same quad drawn whole.
  SmallScene s(40, 30, false);
  AddLight(s.root, {LightKind::ambient, 1, 1, 1});
  auto m = std::make_shared<MeshBuilder>();
  float u = s.UnitsPerPixel();
  Vec3 pts[4] = {{-7.3f * u, 6.1f * u, 0}, {8.2f * u, 5.7f * u, 0}, {6.9f * u, -7.6f * u, 0}, {-8.1f * u, -6.4f * u, 0}};
  const int32_t whole[] = {4, 0, 1, 2, 3, 0};
  const int32_t split[] = {3, 0, 1, 2, 3, 0, 2, 3, 0};
  AddFaces(*m, pts, whole);
  AddVisual(*s.part, m);
  s.Render(0);
  int area = CountNot(s, 0);

  SmallScene t(40, 30, false);
  AddLight(t.root, {LightKind::ambient, 1, 1, 1});
  auto n = std::make_shared<MeshBuilder>();
  AddFaces(*n, pts, split);
  AddVisual(*t.part, n);
  t.Render(0);
  EXPECT_EQ(CountNot(t, 0), area);
  EXPECT_GT(area, 150);
}

}  // namespace
