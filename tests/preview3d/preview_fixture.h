#pragma once
// A stand from the catalogue beside the tests, a created scene for it, and small texture
// pictures written as BMP files.

#include <cstring>
#include <functional>

#include "files/bmp_codec.h"
#include "model/catalogue.h"
#include "preview3d/scene_setup.h"
#include "preview3d/stand_mesh.h"
#include "test_support/run_program.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

inline StandParams CatalogueStand(int type, int view_width = 160, int view_height = 120) {
  return ShippedStand(type, StandView{view_width, view_height});
}

// A 24-bit BMP of w x h whose texel (x, y) (y from the top) is rgb(x, y) as 0x00RRGGBB.
inline void WriteTexture(const std::filesystem::path& path, int w, int h,
                         const std::function<uint32_t(int, int)>& rgb) {
  const size_t stride = DibStride(w, 24);
  std::vector<uint8_t> px(stride * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = rgb(x, y);
      uint8_t* d = px.data() + static_cast<size_t>(h - 1 - y) * stride + 3 * x;
      d[0] = c & 0xFF;
      d[1] = (c >> 8) & 0xFF;
      d[2] = (c >> 16) & 0xFF;
    }
  BitmapInfoHeader info;
  info.width = w;
  info.height = h;
  info.bit_count = 24;
  info.image_size = static_cast<uint32_t>(px.size());
  const std::vector<uint8_t> bytes = EncodeBmp(info, {}, px);
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// A scene made for the stand, with sources in a fresh folder (no textures unless written).
struct PreviewFixture {
  TempDir dir;
  StandParams p;
  BoardOutlines outlines;
  StandSources src;
  PreviewState s;

  explicit PreviewFixture(int type = 1, int w = 160, int h = 120) : p(CatalogueStand(type, w, h)) {
    src.outlines = &outlines;
    src.grain_folder = dir.path();
    src.board_texture[0] = dir / "Pelfin_temp_1.bmp";
    src.board_texture[1] = dir / "Pelfin_temp_2.bmp";
    SetupReport report;
    CreateScene(s, p, report);
  }
  Frame& PartFrame(int i) { return *s.part_frames[i]; }
  MeshBuilder& Mesh(int frame, int visual = 0) { return *PartFrame(frame).visuals.at(visual); }
};

// An outline from pixel points (the last equal to the first is added).
inline Outline MakeOutline(std::vector<OutlinePoint> pts, bool outer) {
  pts.push_back(pts.front());
  Outline o;
  o.points = pts;
  o.point_count = static_cast<int32_t>(pts.size());
  o.is_outer = outer ? 1 : 0;
  return o;
}
