#pragma once
// A scene that exercises every rule of the classic look at once: lit faces at several
// angles (clipped and unclipped), a face in front of another, a decal texture seen at an
// angle, a magnified texture modulated by its face colour, a face cut by the front plane and
// a wireframe square. Its picture's checksum pins the classic look down to the byte.

#include <cstdint>
#include <memory>
#include <vector>

#include "scene_fixture.h"

inline std::shared_ptr<Texture> MakeTexture(int w, int h, uint32_t (*texel)(int x, int y)) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->texels.push_back(texel(x, y));
  return t;
}

// Texture coordinates of a quad made by Quad(): its top-left corner shows the picture's
// top-left texel.
inline void MapWholeTexture(MeshBuilder& m, int face, std::shared_ptr<const Texture> t) {
  SetFaceTexture(m, face, std::move(t));
  const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
  for (int j = 0; j < 4; ++j) SetFaceTextureCoordinates(m, face, j, u[j], v[j]);
}

inline void BuildClassicScene(SmallScene& s) {
  const float upp = s.UnitsPerPixel();
  struct Tile {
    float cx, cy, turn_y, turn_x;
    uint32_t colour;
  } tiles[] = {{-50, 30, 0, 0, 0xFFFFFFFF},
               {-25, 30, 0.5f, 0, 0xFF408000},
               {0, 30, 1.2f, 0, 0xFF4080C0},
               {25, 30, 0, 0.9f, 0xFFC08040},
               {50, 30, -1.4f, 0.3f, 0xFF20E060}};
  for (const Tile& t : tiles) {
    Frame* f = CreateFrame(*s.part);
    auto q = Quad(18 * upp, 0);
    SetColor(*q, t.colour);
    AddVisual(*f, q);
    AddRotation(*f, Combine::replace, {0, 1, 0}, t.turn_y);
    AddRotation(*f, Combine::after, {1, 0, 0}, t.turn_x);
    AddTranslation(*f, Combine::after, t.cx * upp, t.cy * upp, 0);
  }
  // A decal board turned away, with a wall-coloured face behind it.
  auto holes = MakeTexture(16, 16, [](int x, int y) -> uint32_t {
    const int dx = x - 8, dy = y - 8;
    return dx * dx + dy * dy < 20 ? 0x000000u : ((x / 4 + y / 4) % 2 ? 0xC09060u : 0x806040u);
  });
  SetDecalTransparency(*holes, true);
  SetDecalTransparentColor(*holes, 0);
  {
    Frame* f = CreateFrame(*s.part);
    auto board = Quad(40 * upp, 0);
    MapWholeTexture(*board, 0, holes);
    AddVisual(*f, board);
    AddRotation(*f, Combine::replace, {0, 1, 0}, 0.7f);
    AddRotation(*f, Combine::after, {1, 0, 0}, -0.4f);
    AddTranslation(*f, Combine::after, -35 * upp, -20 * upp, 0);
    auto behind = Quad(30 * upp, 8, true, -35 * upp, -20 * upp);
    SetColor(*behind, 0xFF3050A0);
    AddVisual(*s.part, behind);
  }
  // A magnified 3 x 2 texture on a grey face, partly in front of the board.
  auto small = MakeTexture(3, 2, [](int x, int y) -> uint32_t {
    static const uint32_t c[6] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFFFFFF};
    return c[y * 3 + x];
  });
  {
    auto q = Quad(30 * upp, -3, true, 10 * upp, -20 * upp);
    SetColor(*q, 0xFF909090);
    MapWholeTexture(*q, 0, small);
    AddVisual(*s.part, q);
  }
  // A floor running from behind the camera into the distance.
  {
    auto m = std::make_shared<MeshBuilder>();
    Vec3 pts[4] = {{35 * upp, -45 * upp, -80},
                   {35 * upp, -45 * upp, 300},
                   {75 * upp, -45 * upp, 300},
                   {75 * upp, -45 * upp, -80}};
    const int32_t up[] = {4, 0, 1, 2, 3, 0};
    AddFaces(*m, pts, up);
    SetColor(*m, 0xFFA0A0A0);
    AddVisual(*s.part, m);
  }
  // A wireframe square over everything.
  {
    auto w = Quad(24 * upp, -6, true, 45 * upp, -10 * upp);
    SetQuality(*w, RenderQuality::wireframe);
    SetColor(*w, 0xFFFF80FF);
    AddVisual(*s.part, w);
  }
}

// FNV-1a over the picture's pixels.
inline uint64_t PictureChecksum(const BackSurface& b) {
  uint64_t h = 1469598103934665603ull;
  for (uint32_t p : b.pixels)
    for (int i = 0; i < 4; ++i) {
      h ^= (p >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  return h;
}
