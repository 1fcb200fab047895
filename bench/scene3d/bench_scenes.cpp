/*
 * Builds a complete stand scene for the render benchmarks without any user files. Hole outlines
 * are generated on a grid, painted into matching BMP textures in a scratch folder, and handed with
 * the catalogue's default stand to the preview's scene set-up. The outlines and the textures must
 * both exist before the stand is rebuilt from them. The returned scene owns the outlines its
 * sources point to, and deletes the scratch folder when it goes.
 */
#include "bench_scenes.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "files/bmp_codec.h"
#include "model/catalogue.h"
#include "preview3d/scene_setup.h"

namespace {

constexpr int kPicture = 512;

// Found through Linux's /proc, so the catalogue is located whatever the working directory is.
std::filesystem::path ExecutableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// Holes on a grid: circles traced one point per boundary pixel, counter-clockwise on screen
// as holes are; the outer edge is the board's square, one point per pixel, clockwise.
void MakeDesign(OutlineList& list, int holes, int points_per_hole) {
  // Resetting the count does not empty the point vectors, so the list must come in fresh; points
  // are only appended below.
  list.count = 0;
  Outline& outer = list.outlines[list.count++];
  outer.is_outer = 1;
  // The four runs give 512 + 512 + 512 + 513 = 2049 points. The last repeats (0, 0), which closes
  // the outline.
  for (int x = 0; x < kPicture; ++x) outer.points.push_back({x, 0});
  for (int y = 0; y < kPicture; ++y) outer.points.push_back({kPicture, y});
  for (int x = kPicture; x > 0; --x) outer.points.push_back({x, kPicture});
  for (int y = kPicture; y >= 0; --y) outer.points.push_back({0, y});
  outer.point_count = static_cast<int32_t>(outer.points.size());
  const int per_row = static_cast<int>(std::ceil(std::sqrt(holes)));
  const float cell = static_cast<float>(kPicture) / per_row;
  // A circle whose circumference equals the point count gets about one point per pixel, and the
  // cap of 0.35 cell keeps neighbours apart. With 39 holes of 90 points there are 7 to a row,
  // cells of 73.1 and a radius of 14.3; with 98 holes of 184 points the cap applies, giving 17.9.
  const float radius = std::min(cell * 0.35f, points_per_hole / (2 * std::numbers::pi_v<float>));
  for (int h = 0; h < holes && list.count < OutlineList::kMaxCount; ++h) {
    Outline& o = list.outlines[list.count++];
    o.is_outer = 0;
    const float cx = (h % per_row + 0.5f) * cell, cy = (h / per_row + 0.5f) * cell;
    for (int i = 0; i < points_per_hole; ++i) {
      const float a = -2 * std::numbers::pi_v<float> * i / points_per_hole;
      o.points.push_back({static_cast<int32_t>(std::lround(cx + radius * std::cos(a))),
                          static_cast<int32_t>(std::lround(cy + radius * std::sin(a)))});
    }
    // Closes the hole as the outer edge is closed, so point_count is points_per_hole + 1.
    o.points.push_back(o.points.front());
    o.point_count = static_cast<int32_t>(o.points.size());
  }
}

// The board texture: white wood, the holes black.
void WriteDesignTexture(const std::filesystem::path& path, const OutlineList& list) {
  const size_t stride = DibStride(kPicture, 24);
  std::vector<uint8_t> px(stride * kPicture, 0xFF);
  // Index 0 is the board's outer edge, which must stay white.
  for (int i = 1; i < list.count; ++i) {
    const auto& pts = list.outlines[i].points;
    int x0 = kPicture, x1 = 0, y0 = kPicture, y1 = 0;
    for (auto p : pts) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    // The circle is recovered from the bounding box of its rounded points, so the black disc
    // follows the outline to about a pixel.
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f, r = (x1 - x0) / 2.0f;
    // Pixels are tested at their centres. BMP rows are stored bottom-up, so picture row 0 is
    // written to row 511 of the buffer.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) < r) std::memset(px.data() + (kPicture - 1 - y) * stride + 3 * x, 0, 3);
  }
  BitmapInfoHeader info;
  info.width = kPicture;
  info.height = kPicture;
  info.bit_count = 24;
  info.image_size = static_cast<uint32_t>(px.size());
  const auto bytes = EncodeBmp(info, {}, px);
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

}  // namespace

BenchScene::~BenchScene() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

std::unique_ptr<BenchScene> MakeStandScene(int holes_per_board, int points_per_hole, bool board_only) {
  auto s = std::make_unique<BenchScene>();
  std::string pattern = (std::filesystem::temp_directory_path() / "pelfin-bench-XXXXXX").string();
  s->folder = mkdtemp(pattern.data());
  StandParams& p = s->params;
  std::memset(&p, 0, sizeof p);
  p.stand_type = 1;
  p.view_width = 800;
  p.view_height = 600;
  p.background_color = 0x808000;
  LoadNewStand(p, LoadIni(ExecutableFolder() / ".." / "bin" / kCatalogueFileName));
  // A board size still at zero shows that the first place gave no stand, so the catalogue is tried
  // beside the executable.
  if (p.board_size <= 0) LoadNewStand(p, LoadIni(ExecutableFolder() / kCatalogueFileName));
  p.board_pos_z[0] = -2.5f;  // the boards either side of the pillar
  p.board_pos_z[1] = 2.5f;
  s->sources.outlines = s->outlines.get();
  s->sources.grain_folder = s->folder;
  for (int b = 0; b < 2; ++b) {
    MakeDesign(s->outlines->lists[b], holes_per_board, points_per_hole);
    s->sources.board_texture[b] = s->folder / ("Pelfin_temp_" + std::to_string(b + 1) + ".bmp");
    WriteDesignTexture(s->sources.board_texture[b], s->outlines->lists[b]);
  }
  SetupReport report;
  CreateScene(s->state, p, report);
  RebuildStand(s->state, p, s->sources, -1);
  if (board_only)
    for (int i = 1; i < kPartFrameCount; ++i) ClearFrame(*s->state.part_frames[i], false);
  return s;
}

void CountScene(const BenchScene& s, long& faces, long& triangles) {
  faces = triangles = 0;
  for (Frame* f : s.state.part_frames)
    for (const auto& m : f->visuals)
      for (const Face& face : m->faces) {
        ++faces;
        // A face of n corners makes a fan of n - 2 triangles, so a quad counts as 2.
        triangles += face.corner_count - 2;
      }
}
