#include "preview3d/stand_mesh.h"

#include <algorithm>
#include <string>

#include "preview3d/stand_normals.h"
#include "preview3d/stand_shapes.h"
#include "preview3d/stand_tables.h"
#include "preview3d/texture_file.h"

namespace {

// How far along a cut wall (in design pixels) its facets are averaged into one direction:
// enough to smooth the pixel steps of a traced slope, short against the design's curves.
constexpr float kWallWindowTexels = 12;

constexpr int kFrontBoard = 0, kBase = 2, kPillar = 3, kShade = 4, kBulbPart = 5, kSwitches = 6;

void AddPoints(MeshBuilder& mesh, const VertexBuffer& vb, int count, std::span<const int32_t> faces,
               std::span<const Vec3> normals = {}) {
  AddFaces(mesh, std::span<const Vec3>(vb.points.data(), count), normals, faces);
}

// A cylinder's faces with smooth sides (the caps stay flat).
void AddCylinder(MeshBuilder& mesh, const VertexBuffer& vb, int count) {
  const int first_face = GetFaceCount(mesh), point_base = static_cast<int>(mesh.points.size());
  AddPoints(mesh, vb, count, CylinderFaces());
  SmoothCylinderSides(mesh, first_face, point_base);
}

void SetCorners(MeshBuilder& mesh, int face, std::span<const float> u, std::span<const float> v) {
  for (size_t j = 0; j < u.size(); ++j) SetFaceTextureCoordinates(mesh, face, static_cast<int>(j), u[j], v[j]);
}

// Hands the mesh to the frame and, on a full rebuild, lifts the frame by dy.
void Place(Frame& frame, std::shared_ptr<MeshBuilder> mesh, bool reset, float dy) {
  AddVisual(frame, std::move(mesh));
  if (reset) AddTranslation(frame, Combine::after, 0, dy, 0);
}

// The rounded prism's sides take the grain picture at the scale of its top (one picture
// across the prism's size): u runs along the outline, v up the side, so the grain follows
// the side round the corners.
void GrainAlongRoundSides(MeshBuilder& mesh, int first_face, int point_base, float size) {
  if (!(size > 0)) return;
  // The outline (points 0-15 at the bottom) measured from point 0 on; u grows with x on the
  // front side, as on the top.
  float along[17] = {0};
  for (int i = 0; i < 16; ++i) {
    const Vec3 a = mesh.points[point_base + i], b = mesh.points[point_base + (i + 1) % 16];
    along[i + 1] = along[i] + Length({b.x - a.x, 0, b.z - a.z});
  }
  for (int f = first_face; f < first_face + 16 && f < GetFaceCount(mesh); ++f) {
    const Face& face = mesh.faces[f];
    // Corners (top m, bottom m, bottom m+1, top m+1); the first face is m = 15, whose m + 1
    // is point 0 again at the end of the outline.
    for (int c = 0; c < face.corner_count; ++c) {
      const FaceCorner& fc = mesh.corners[face.first_corner + c];
      int i = (fc.point - point_base) % 16;
      if (i == 0 && f == first_face) i = 16;  // the face from point 15 back to 0
      const float y = mesh.points[fc.point].y;
      SetFaceTextureCoordinates(mesh, f, c, (along[16] - along[i]) / size, 1 + y / size);
    }
  }
}

bool ValidGrain(int n) { return n >= 1 && n <= 8; }

bool BaseChamfered(const StandParams& p) { return p.base_chamfer != 0 && MakesChamfer(p.board_edge_size); }

void BuildBase(PreviewState& s, const StandParams& p, const StandSources& src, bool reset) {
  Frame& frame = *s.part_frames[kBase];
  ClearFrame(frame, reset);
  auto mesh = std::make_shared<MeshBuilder>();
  const float chamfer = p.base_chamfer ? p.board_edge_size : 0;
  // A chamfer that is not positive makes the plain layout, so it takes the plain face list.
  const bool chamfered = BaseChamfered(p);
  VertexBuffer& vb = s.vertex_buffer;
  int n;
  std::span<const int32_t> faces;
  if (p.base_corner_kind == 2) {
    n = RoundedPrism(vb, p.base_size, p.base_depth, chamfer, p.base_corner);
    faces = chamfered ? RoundedChamferedFaces() : RoundedPlainFaces();
  } else if (p.base_corner_kind == 1) {
    n = OctagonPrism(vb, p.base_size, p.base_depth, chamfer, p.base_corner, 0, 0, 0);
    faces = chamfered ? ChamferedPrismFaces() : OctagonPlainFaces();
  } else {
    n = SquarePrism(vb, p.base_size, p.base_depth, chamfer, 0, 0, 0);
    faces = chamfered ? ChamferedPrismFaces() : SquarePlainFaces();
  }
  FinishPrismMesh(*mesh, vb, n, faces, PrismOf::base, p, src);
  Place(frame, mesh, reset, p.base_pos_y);
}

void BuildPillar(PreviewState& s, const StandParams& p, const StandSources& src, bool reset) {
  Frame& frame = *s.part_frames[kPillar];
  ClearFrame(frame, reset);
  VertexBuffer& vb = s.vertex_buffer;
  auto mesh = std::make_shared<MeshBuilder>();
  if (p.stand_type == 1) {
    int n = BoxMesh(vb, 2.5f, 0.3f, 2.5f, 0, 0, 0);
    AddPoints(*mesh, vb, n, BoxFacesWithNormals(), BoxNormals);
    n = CylinderMesh(vb, 16, p.pillar_size / 2, p.pillar_height, 0, 0, 0);
    AddCylinder(*mesh, vb, n);
    SetColor(*mesh, ColorRefToArgb(p.pillar_color));
    AddVisual(frame, mesh);
    mesh = std::make_shared<MeshBuilder>();
    std::vector<int32_t> cup_faces;
    n = BulbCupMesh(vb, cup_faces, 0, p.pillar_height, 0);
    AddPoints(*mesh, vb, n, cup_faces);
    SmoothBulbCup(*mesh, 0, 0);
    SetColor(*mesh, ColorRefToArgb(p.pillar_color));
  } else {
    int n;
    std::span<const int32_t> faces;
    if (p.pillar_corner_kind == 2) {
      n = RoundedPrism(vb, p.pillar_size, p.pillar_height, 0, p.pillar_corner);
      faces = RoundedPlainFaces();
    } else if (p.pillar_corner_kind == 1) {
      n = OctagonPrism(vb, p.pillar_size, p.pillar_height, 0, p.pillar_corner, 0, 0, 0);
      faces = OctagonPlainFaces();
    } else {
      n = SquarePrism(vb, p.pillar_size, p.pillar_height, 0, 0, 0, 0);
      faces = SquarePlainFaces();
    }
    FinishPrismMesh(*mesh, vb, n, faces, PrismOf::pillar, p, src);
  }
  // The square prism is built below y = 0 and lifted onto the base.
  const float lift = p.stand_type == 2 ? p.pillar_height : 0;
  Place(frame, mesh, reset, lift + p.base_pos_y);
}

// The top of the pillar, where the part round the bulb starts.
float PillarTop(const StandParams& p) { return p.pillar_height + (p.stand_type == 1 ? 2.3f : 0.0f); }

void BuildBulbPart(PreviewState& s, const StandParams& p, bool reset) {
  Frame& frame = *s.part_frames[kBulbPart];
  ClearFrame(frame, reset);
  auto mesh = std::make_shared<MeshBuilder>();
  int n = CylinderMesh(s.vertex_buffer, 16, p.led_size / 2, p.led_height, 0, PillarTop(p), 0);
  AddCylinder(*mesh, s.vertex_buffer, n);
  SetColor(*mesh, ColorRefToArgb(p.led_color));
  Place(frame, mesh, reset, p.base_pos_y);
}

void BuildShade(PreviewState& s, const StandParams& p, bool reset) {
  Frame& frame = *s.part_frames[kShade];
  ClearFrame(frame, reset);
  if (p.shade_display != 0) {
    auto mesh = std::make_shared<MeshBuilder>();
    const float y_offset = p.shade_offset + p.led_height + PillarTop(p);
    int n = ShadeCapMesh(s.vertex_buffer, p, y_offset);
    AddPoints(*mesh, s.vertex_buffer, n, SphereFaces());
    SmoothShadeCap(*mesh, p, 0, 0);
    SetColor(*mesh, ColorRefToArgb(p.shade_board_color));
    // The dome's faces come after the colour and keep the default white.
    const int dome_face = GetFaceCount(*mesh), dome_point = static_cast<int>(mesh->points.size());
    n = ShadeDomeMesh(s.vertex_buffer, p, y_offset);
    AddPoints(*mesh, s.vertex_buffer, n, SphereFaces());
    SmoothShadeDome(*mesh, dome_face, dome_point);
    if (p.shade_display == 2) SetQuality(*mesh, RenderQuality::wireframe);
    AddVisual(frame, mesh);
  }
  if (reset) AddTranslation(frame, Combine::after, 0, p.base_pos_y, 0);
}

void BuildSwitches(PreviewState& s, const StandParams& p, bool reset) {
  Frame& frame = *s.part_frames[kSwitches];
  ClearFrame(frame, reset);
  auto mesh = std::make_shared<MeshBuilder>();
  for (int i = 0; i < 2; ++i) {
    if (!(p.switch_height[i] > 0)) continue;
    // switch_size is the radius.
    int n = CylinderMesh(s.vertex_buffer, 16, p.switch_size, p.switch_height[i], p.switch_pos_x[i], 0,
                         p.switch_pos_z[i]);
    AddCylinder(*mesh, s.vertex_buffer, n);
  }
  SetColor(*mesh, ColorRefToArgb(p.switch_color));
  Place(frame, mesh, reset, p.base_pos_y);
}

}  // namespace

std::filesystem::path GrainTexturePath(const StandSources& src, int pattern) {
  return src.grain_folder / (std::to_string(pattern) + ".bmp");
}

void ColorFaces(MeshBuilder& mesh, uint32_t colorref, int first, int last) {
  const int count = GetFaceCount(mesh);
  if (last == 0) last = count - 1;
  const uint32_t argb = ColorRefToArgb(colorref);
  for (int i = std::max(0, first); i <= last && i < count; ++i) SetFaceColor(mesh, i, argb);
}

void ClearFrame(Frame& frame, bool reset_transform) {
  if (reset_transform) AddRotation(frame, Combine::replace, {1, 1, 1}, 0);
  while (!GetVisuals(frame).empty()) DeleteVisual(frame, GetVisuals(frame).back().get());
}

void FinishPrismMesh(MeshBuilder& mesh, const VertexBuffer& vb, int point_count, std::span<const int32_t> faces,
                     PrismOf part, const StandParams& p, const StandSources& src) {
  const bool base = part == PrismOf::base;
  const int grain = base ? p.base_grain : p.pillar_grain;
  const int kind = base ? p.base_corner_kind : p.pillar_corner_kind;
  const bool chamfered = base && BaseChamfered(p);
  const bool grained = ValidGrain(grain);
  const uint32_t colour = grained ? GrainColor(grain) : (base ? p.base_color : p.pillar_color);
  const int first_face = GetFaceCount(mesh), point_base = static_cast<int>(mesh.points.size());
  AddPoints(mesh, vb, point_count, faces);
  const float size = base ? p.base_size : p.pillar_size;
  if (kind == 2)
    SmoothRoundedSides(mesh, first_face, point_base, size, base ? p.base_corner : p.pillar_corner, chamfered);
  if (!grained) {
    SetColor(mesh, ColorRefToArgb(colour));
    return;
  }
  auto tex = LoadTexture(GrainTexturePath(src, grain));
  if (!tex) {
    // Without its picture the grain shows as its average colour, not as bare white faces.
    SetColor(mesh, ColorRefToArgb(colour));
    return;
  }
  {
    int first_side = 2, last_side = 9;
    if (kind == 2) {
      first_side = 0;
      last_side = 15;
    } else if (kind == 0 && !chamfered) {
      last_side = 5;
    }
    static const float side_u[4] = {0, 1, 1, 0};
    static const float side_v_round[4] = {1, 0, 0, 1}, side_v[4] = {1, 1, 0, 0};
    for (int f = first_side; f <= last_side; ++f) {
      SetFaceTexture(mesh, f, tex);
      SetCorners(mesh, f, side_u, kind == 2 ? side_v_round : side_v);
    }
    if (kind == 2) GrainAlongRoundSides(mesh, first_face, point_base, size);
    const int top = kind == 2 ? (chamfered ? 33 : 17) : 0;
    SetFaceTexture(mesh, top, tex);
    if (kind == 2) {
      for (int i = 0; i < 16; ++i)
        SetFaceTextureCoordinates(mesh, top, i, (UnitCircle16[i].x + 1) / 2, (UnitCircle16[i].y + 1) / 2);
    } else if (kind == 1) {
      static const float u[8] = {0.3f, 0.7f, 1, 1, 0.7f, 0.3f, 0, 0}, v[8] = {0, 0, 0.3f, 0.7f, 1, 1, 0.7f, 0.3f};
      SetCorners(mesh, top, u, v);
    } else if (chamfered) {
      static const float u[8] = {0.036f, 0.964f, 1, 1, 0.964f, 0.036f, 0, 0};
      static const float v[8] = {0, 0, 0.036f, 0.964f, 1, 1, 0.964f, 0.036f};
      SetCorners(mesh, top, u, v);
    } else {
      static const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
      SetCorners(mesh, top, u, v);
    }
  }
  if (chamfered) {
    if (kind == 2)
      ColorFaces(mesh, colour, 16, 31);
    else
      ColorFaces(mesh, colour, 10, 17);
  }
  if (base) {
    const int bottom = kind == 2 ? (chamfered ? 32 : 16) : 1;
    ColorFaces(mesh, colour, bottom, bottom);
  }
}

void BuildBoardMesh(PreviewState& s, const StandParams& p, const StandSources& src, int board, bool reversed,
                    bool reset_transform) {
  const int grain = p.board_grain[board];
  const bool grained = ValidGrain(grain);
  const uint32_t colour = grained ? GrainColor(grain) : p.board_colors[board];
  Frame& frame = *s.part_frames[board];
  ClearFrame(frame, reset_transform);
  auto mesh = std::make_shared<MeshBuilder>();
  const float size = p.board_size;
  const OutlineList* list = src.outlines ? &src.outlines->lists[board] : nullptr;
  VertexBuffer& vb = s.vertex_buffer;
  static const float u[4] = {0, 1, 1, 0}, u_mirrored[4] = {1, 0, 0, 1};
  static const float v_top_first[4] = {1, 1, 0, 0}, v_bottom_first[4] = {0, 0, 1, 1};
  if (list && list->count > 0) {
    int n = BoxMesh(vb, size, size, p.board_depth, p.board_pos_x[board], p.board_pos_y[board], p.board_pos_z[board]);
    AddPoints(*mesh, vb, n, BoardFacesWithNormals(), BoxNormals);
    auto tex = src.board_picture[board] ? src.board_picture[board] : LoadTexture(src.board_texture[board]);
    if (!tex) {
      if (grained) ColorFaces(*mesh, colour, 0, 1);  // no design picture: plain grain colour
    } else {
      // Black texels are the cut-away wood: not drawn, so the holes show through.
      SetDecalTransparency(*tex, true);
      SetDecalTransparentColor(*tex, 0);
      const float* uu = reversed ? u_mirrored : u;
      SetFaceTexture(*mesh, 0, tex);
      SetFaceTexture(*mesh, 1, tex);
      SetCorners(*mesh, 0, {uu, 4}, v_top_first);
      SetCorners(*mesh, 1, {uu, 4}, v_bottom_first);
    }
    std::vector<Vec3> wall_points, wall_normals;
    std::vector<int32_t> wall_faces;
    const int count = std::min(list->count, OutlineList::kMaxCount);
    for (int i = 0; i < count; ++i) {
      // The wall follows the texture's pixel borders, shaded as the smooth cut it stands for.
      Outline wall = list->outlines[i];
      wall.points = TexelOutline(wall.points);
      wall.point_count = static_cast<int32_t>(wall.points.size());
      OutlineWallMesh(size, size, p.board_pos_x[board], p.board_pos_y[board], p.board_pos_z[board], wall, reversed,
                      p.board_depth, src.picture_width, src.picture_height, wall_points, wall_faces);
      const float texel = src.picture_width > 0 ? size / static_cast<float>(src.picture_width) : 0;
      const std::vector<int32_t> smooth = JoinFlatRuns(
          wall_points, wall_normals, SmoothWall(wall_points, wall_faces, kWallWindowTexels * texel, wall_normals));
      const size_t first_corner = mesh->corners.size();
      AddFaces(*mesh, wall_points, wall_normals, smooth);
      MarkSmoothingNormals(*mesh, first_corner);
    }
  } else {
    // A board without outlines is a plain box standing on the base whatever its height.
    int n = BoxMesh(vb, size, size, p.board_depth, p.board_pos_x[board], 0, p.board_pos_z[board]);
    AddPoints(*mesh, vb, n, BoxFacesWithNormals(), BoxNormals);
    if (grained) {
      if (auto tex = LoadTexture(GrainTexturePath(src, grain)); !tex) {
        ColorFaces(*mesh, colour, 0, 1);
      } else {
        SetFaceTexture(*mesh, 0, tex);
        SetFaceTexture(*mesh, 1, tex);
        SetCorners(*mesh, 0, u, v_bottom_first);
        SetCorners(*mesh, 1, u, v_top_first);
      }
    }
  }
  if (grained)
    ColorFaces(*mesh, colour, 2, 0);
  else
    SetColor(*mesh, ColorRefToArgb(colour));
  Place(frame, mesh, reset_transform, p.base_pos_y);
}

void RebuildStand(PreviewState& s, const StandParams& p, const StandSources& src, int part) {
  if (!SceneExists(s)) return;
  for (Frame* f : s.part_frames)
    if (!f) return;
  const bool reset = part == -1;
  if (reset || part == kBase) BuildBase(s, p, src, reset);
  for (int board : {kFrontBoard, kFrontBoard + 1}) {
    if (!(reset || part == board)) continue;
    const bool shown = board == 0 ? p.front_board_shown : p.back_board_shown;
    if (shown)
      BuildBoardMesh(s, p, src, board, (p.board_flags[board] & 2) != 0, reset);
    else
      ClearFrame(*s.part_frames[board], reset);  // a hidden board shows nothing of an earlier stand
  }
  if (reset || part == kPillar) {
    BuildPillar(s, p, src, reset);
    BuildBulbPart(s, p, reset);
  }
  if (reset || part == kShade) BuildShade(s, p, reset);
  if (reset || part == kSwitches) BuildSwitches(s, p, reset);
}
