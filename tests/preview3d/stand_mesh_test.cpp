/*
 * Rebuilds a stand's meshes from its parameters, outlines and texture files, then checks faces,
 * corners, colours and frame positions by index. A test changes the fixture's parameters or
 * sources, calls RebuildStand with a part number, or with -1 for the whole stand, and reads the
 * mesh from that part's frame. Texture files have to be written before the rebuild that is to use
 * them. Since faces and points are addressed by number, a new build order inside a mesh breaks
 * these tests even where the picture stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "preview3d/stand_tables.h"
#include "preview3d/view_control.h"
#include "preview_fixture.h"

namespace {

std::vector<int> TexturedFaces(const MeshBuilder& m) {
  std::vector<int> t;
  for (int i = 0; i < GetFaceCount(m); ++i)
    if (m.faces[i].texture) t.push_back(i);
  return t;
}

// Both ends are included: Range(16, 32) gives 17 numbers. With b below a the result is empty.
std::vector<int> Range(int a, int b) {
  std::vector<int> r;
  for (int i = a; i <= b; ++i) r.push_back(i);
  return r;
}

// The mesh keeps its corners in one list and a face stores where its run begins, so a corner
// number past the face's own count would silently read the next face's corner.
const FaceCorner& Corner(const MeshBuilder& m, int face, int corner) {
  return m.corners[m.faces[face].first_corner + corner];
}

// In each case the two lists together name every face once. Kind 2 has its 16 sides first and the
// top last, which is face 17, or face 33 once the chamfer has added 16 more. Kinds 0 and 1 start
// with the textured face 0 and the coloured face 1, and their sides follow from face 2.
TEST(FinishPrismMesh, GrainTexturesSidesAndTopAndColoursTheRest) {
  struct Case {
    int kind;
    bool chamfer;
    std::vector<int> textured;
    std::vector<int> grain_coloured;
  } cases[] = {
      {2, true, [] { auto v = Range(0, 15); v.push_back(33); return v; }(), [] { auto v = Range(16, 32); return v; }()},
      {2, false, [] { auto v = Range(0, 15); v.push_back(17); return v; }(), {16}},
      {1, false, [] { auto v = Range(0, 0); auto s = Range(2, 9); v.insert(v.end(), s.begin(), s.end()); return v; }(), {1}},
      {0, false, {0, 2, 3, 4, 5}, {1}},
      {0, true, [] { auto v = Range(0, 0); auto s = Range(2, 9); v.insert(v.end(), s.begin(), s.end()); return v; }(),
       [] { auto v = Range(10, 17); v.insert(v.begin(), 1); return v; }()},
  };
  for (const Case& c : cases) {
    PreviewFixture f;
    WriteTexture(f.dir / "3.bmp", 4, 4, [](int, int) { return 0x806040u; });
    f.p.base_grain = 3;
    f.p.base_corner_kind = static_cast<uint8_t>(c.kind);
    f.p.base_chamfer = c.chamfer;
    RebuildStand(f.s, f.p, f.src, 2);
    const MeshBuilder& m = f.Mesh(2);
    EXPECT_EQ(TexturedFaces(m), c.textured) << c.kind << c.chamfer;
    for (int i = 0; i < GetFaceCount(m); ++i) {
      bool coloured = std::find(c.grain_coloured.begin(), c.grain_coloured.end(), i) != c.grain_coloured.end();
      // A textured face keeps the default colour; the grain's own colour goes to the faces that
      // carry no picture.
      EXPECT_EQ(m.faces[i].color, coloured ? ColorRefToArgb(GrainColor(3)) : kDefaultFaceColor)
          << "kind " << c.kind << " face " << i;
    }
  }
}

TEST(FinishPrismMesh, TextureCoordinatesOfSidesAndTops) {
  PreviewFixture f;
  WriteTexture(f.dir / "1.bmp", 2, 2, [](int, int) { return 0xFFFFFFu; });
  f.p.base_grain = 1;
  f.p.base_corner_kind = 2;
  RebuildStand(f.s, f.p, f.src, 2);
  const MeshBuilder& m = f.Mesh(2);
  // The rounded sides take the grain at the top's scale (one picture across base_size): u
  // along the outline, v up the side, continuous from face to face.
  const float size = f.p.base_size;
  float perimeter = 0;
  for (int face = 0; face < 16; ++face) {
    // Corners: top m, bottom m, bottom m + 1, top m + 1.
    const FaceCorner &top0 = Corner(m, face, 0), &bottom0 = Corner(m, face, 1), &bottom1 = Corner(m, face, 2),
                     &top1 = Corner(m, face, 3);
    EXPECT_FLOAT_EQ(top0.v, 1) << face;
    // One picture spans base_size, so a side shows just a strip base_depth / base_size high,
    // measured down from v = 1.
    EXPECT_FLOAT_EQ(bottom0.v, 1 - f.p.base_depth / size) << face;
    EXPECT_EQ(top0.u, bottom0.u) << face;
    EXPECT_EQ(top1.u, bottom1.u) << face;
    const Vec3 a = m.points[bottom0.point], b = m.points[bottom1.point];
    // The straight distance between neighbouring points in the x-z plane, in units of base_size.
    const float step = std::hypot(b.x - a.x, b.z - a.z) / size;
    EXPECT_NEAR(top0.u - top1.u, step, 1e-5) << face;
    if (face > 0) {
      // u falls from corner 0 to corner 3, so corner 3 of a side must carry the very value of
      // corner 0 of the side before; a difference would show as a break in the grain.
      EXPECT_EQ(top1.u, Corner(m, face - 1, 0).u) << "the next side goes on from point m + 1";
    }
    perimeter += step;
  }
  // From point 0 at the front round to the seam face, which ends at point 0 again.
  EXPECT_NEAR(Corner(m, 15, 0).u, perimeter, 1e-4);
  // Point 0 therefore has u = 0 on the first side and the whole perimeter on the last: u is not
  // wrapped back at the seam.
  EXPECT_NEAR(Corner(m, 0, 3).u, 0, 1e-6);
  // The top maps positions from -1..1 to 0..1: -0.38 gives u = 0.31 and -0.92 gives v = 0.04.
  EXPECT_FLOAT_EQ(Corner(m, 17, 1).u, (-0.38f + 1) / 2);
  EXPECT_FLOAT_EQ(Corner(m, 17, 1).v, (-0.92f + 1) / 2);

  // Kind 1 does not use the running scale: on its sides v goes over the picture's full height,
  // from 1 to 0.
  f.p.base_corner_kind = 1;
  RebuildStand(f.s, f.p, f.src, 2);
  const MeshBuilder& o = f.Mesh(2);
  EXPECT_FLOAT_EQ(Corner(o, 0, 2).u, 1);
  EXPECT_FLOAT_EQ(Corner(o, 0, 2).v, 0.3f);
  EXPECT_EQ(Corner(o, 4, 2).v, 0.0f);  // sides: v = (1, 1, 0, 0)
  EXPECT_EQ(Corner(o, 4, 1).v, 1.0f);
}

TEST(FinishPrismMesh, PlainColourOrGrainColourWithoutItsPicture) {
  struct Case {
    int grain;
    uint32_t expected;  // COLORREF
  } cases[] = {
      {0, 0x597EA5},     // the base colour
      {5, 0x1A5999},     // grain picture missing: every face its average colour
      {12, 0x597EA5},    // no such grain: plain
  };
  for (const Case& c : cases) {
    // A new fixture for each case means an empty grain folder, so grain 5 is known but has no
    // picture.
    PreviewFixture f;
    f.p.base_grain = static_cast<uint8_t>(c.grain);
    RebuildStand(f.s, f.p, f.src, 2);
    const MeshBuilder& m = f.Mesh(2);
    EXPECT_TRUE(TexturedFaces(m).empty());
    // Red is the low byte of a COLORREF, so 0x597EA5 becomes 0xFFA57E59.
    for (const Face& face : m.faces) EXPECT_EQ(face.color, ColorRefToArgb(c.expected)) << c.grain;
  }
}

// A 64 x 64 design on a board 14 units wide and high, so one pixel is 14 / 64 = 0.21875 units. The
// position is set away from 0 so that the tests can tell whether a mesh applies it.
class BoardMesh : public ::testing::Test {
 protected:
  PreviewFixture f;
  void SetUp() override {
    f.src.picture_width = 64;
    f.src.picture_height = 64;
    f.p.board_pos_y[0] = -3;
    f.p.board_pos_z[0] = -2;
  }
  // The outer outline covers rows 16 to 64 over the full width; the hole goes from (8, 32) to (24,
  // 48) and runs the opposite way round. MakeOutline repeats the first point, so each outline has
  // 5 points but 4 wall quads.
  void GiveOutlines() {
    OutlineList& l = f.outlines.lists[0];
    l.outlines[0] = MakeOutline({{0, 16}, {64, 16}, {64, 64}, {0, 64}}, true);
    l.outlines[1] = MakeOutline({{8, 32}, {8, 48}, {24, 48}, {24, 32}}, false);
    l.count = 2;
  }
};

TEST_F(BoardMesh, WithoutOutlinesAPlainBoxStandingOnTheBase) {
  RebuildStand(f.s, f.p, f.src, 0);
  const MeshBuilder& m = f.Mesh(0);
  EXPECT_EQ(GetFaceCount(m), 6);
  float lo = 1e9f, hi = -1e9f;
  for (Vec3 p : m.points) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  EXPECT_EQ(lo, 0.0f);  // board_pos_y -3 is not used
  EXPECT_EQ(hi, 14.0f);
  EXPECT_EQ(m.normals.size(), 8u);
  for (const Face& face : m.faces) EXPECT_EQ(face.color, ColorRefToArgb(f.p.board_colors[0]));
}

TEST_F(BoardMesh, OutlinesGiveTexturedFrontAndBackAndWalls) {
  GiveOutlines();
  WriteTexture(f.src.board_texture[0], 64, 64, [](int, int) { return 0xFFFFFFu; });
  RebuildStand(f.s, f.p, f.src, 0);
  const MeshBuilder& m = f.Mesh(0);
  // 2 faces, then 4 + 4 wall quads.
  ASSERT_EQ(GetFaceCount(m), 10);
  EXPECT_EQ(TexturedFaces(m), (std::vector<int>{0, 1}));
  ASSERT_TRUE(m.faces[0].texture);
  EXPECT_TRUE(m.faces[0].texture->decal_transparency);
  // With decal transparency on, texels of this colour, black, are left undrawn.
  EXPECT_EQ(m.faces[0].texture->transparent_color, 0u);
  const float u[4] = {0, 1, 1, 0}, v0[4] = {1, 1, 0, 0}, v1[4] = {0, 0, 1, 1};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(Corner(m, 0, j).u, u[j]);
    EXPECT_EQ(Corner(m, 0, j).v, v0[j]);
    EXPECT_EQ(Corner(m, 1, j).v, v1[j]);
  }
  // The box starts at board_pos_y; the first wall point is pixel (0, 16).
  EXPECT_EQ(m.points[3].y, -3.0f);
  // Points 0 to 7 belong to the box, so the walls' points start at 8. Pixel column 0 lies on the
  // left edge, x = -7.
  EXPECT_FLOAT_EQ(m.points[8].x, -7);
  // Pixel rows count down from the board's top: 16 rows are 3.5 units, so y = -3 + 14 - 3.5 = 7.5.
  EXPECT_FLOAT_EQ(m.points[8].y, -3 + 14 - 16 * 14.0f / 64);
  EXPECT_FLOAT_EQ(m.points[8].z, -2 - 0.75f);
  for (const Face& face : m.faces) EXPECT_EQ(face.color, ColorRefToArgb(f.p.board_colors[0]));
}

TEST_F(BoardMesh, ReversedMirrorsTextureAndWalls) {
  GiveOutlines();
  WriteTexture(f.src.board_texture[0], 64, 64, [](int, int) { return 0xFFFFFFu; });
  f.p.board_flags[0] = 2;
  RebuildStand(f.s, f.p, f.src, 0);
  const MeshBuilder& m = f.Mesh(0);
  const float u[4] = {1, 0, 0, 1};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(Corner(m, 0, j).u, u[j]);
    EXPECT_EQ(Corner(m, 1, j).u, u[j]);
  }
  EXPECT_FLOAT_EQ(m.points[8].x, 7);  // pixel column 0 at the right edge
  // First wall quad of the outer outline (n = 5): (j, j+1, n+j+1, n+j) from point 8 on.
  EXPECT_EQ(Corner(m, 2, 0).point, 8);
  EXPECT_EQ(Corner(m, 2, 1).point, 9);
  // The second ring of wall points starts 5 after the first, because the repeated closing point
  // counts too: 8 + 5 + 1 = 14.
  EXPECT_EQ(Corner(m, 2, 2).point, 8 + 6);
}

TEST_F(BoardMesh, MissingDesignPictureLeavesFacesUntexturedInTheBoardColour) {
  GiveOutlines();
  // No texture file was written, but the outlines alone still give the two faces and the walls.
  RebuildStand(f.s, f.p, f.src, 0);
  const MeshBuilder& m = f.Mesh(0);
  EXPECT_TRUE(TexturedFaces(m).empty());
  for (const Face& face : m.faces) EXPECT_EQ(face.color, ColorRefToArgb(f.p.board_colors[0]));
}

TEST_F(BoardMesh, GrainColoursTheWallsAndTexturesTheFaces) {
  GiveOutlines();
  WriteTexture(f.src.board_texture[0], 64, 64, [](int, int) { return 0xFFFFFFu; });
  f.p.board_grain[0] = 2;
  RebuildStand(f.s, f.p, f.src, 0);
  const MeshBuilder& m = f.Mesh(0);
  // With a grain set, the textured front keeps the default colour instead of taking the board's;
  // the grain colour goes to the walls, from face 2 on.
  EXPECT_EQ(m.faces[0].color, kDefaultFaceColor);
  for (int i = 2; i < GetFaceCount(m); ++i) EXPECT_EQ(m.faces[i].color, ColorRefToArgb(0x4275A9));

  // Without outlines the grain picture itself goes on the box.
  f.outlines.lists[0].count = 0;
  // A count of 0 brings back the plain box although the outline entries are still filled in, so
  // this picture has to be the grain's, not the design's.
  WriteTexture(f.dir / "2.bmp", 2, 2, [](int, int) { return 0x808080u; });
  RebuildStand(f.s, f.p, f.src, 0);
  const MeshBuilder& box = f.Mesh(0);
  EXPECT_EQ(TexturedFaces(box), (std::vector<int>{0, 1}));
  // The grain lies the other way up from a design: the front's first corner has v = 0 here and v =
  // 1 with outlines.
  EXPECT_EQ(Corner(box, 0, 0).v, 0.0f);
  EXPECT_EQ(Corner(box, 1, 0).v, 1.0f);
}

TEST(RebuildStand, FullRebuildResetsEveryFrameSinglePartsKeepTheTurn) {
  PreviewFixture f;
  RebuildStand(f.s, f.p, f.src, -1);
  const Mat4 start = TranslationMatrix({0, f.p.base_pos_y, 0});
  EXPECT_EQ(f.PartFrame(2).transform, start);
  RotateStand(f.s, 30, -20);
  const Mat4 turned = f.PartFrame(2).transform;
  // Without a real turn the comparisons in the loop would hold even if a single-part rebuild reset
  // the frames.
  EXPECT_NE(turned, start);
  for (int part : {0, 1, 2, 3, 4, 6}) {
    RebuildStand(f.s, f.p, f.src, part);
    EXPECT_EQ(f.PartFrame(2).transform, turned) << part;
    EXPECT_EQ(f.PartFrame(5).transform, turned) << part;
  }
  EXPECT_EQ(f.PartFrame(2).visuals.size(), 1u);  // rebuilt, not added to
  RebuildStand(f.s, f.p, f.src, -1);
  // Frame 3 is left out; its start depends on the stand type and is checked in the next test.
  for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(f.PartFrame(i).transform, start) << i;
}

TEST(RebuildStand, PillarAndBulbPartByStandType) {
  PreviewFixture round(1);
  RebuildStand(round.s, round.p, round.src, -1);
  ASSERT_EQ(round.PartFrame(3).visuals.size(), 2u);  // foot plate and pillar, then the cup
  EXPECT_EQ(GetFaceCount(*round.PartFrame(3).visuals[0]), 6 + 18);
  EXPECT_EQ(GetFaceCount(*round.PartFrame(3).visuals[1]), 33);
  EXPECT_EQ(round.PartFrame(3).transform, TranslationMatrix({0, round.p.base_pos_y, 0}));
  // On this stand the pillar's frame stays at base height and the bulb part begins 2.3 above
  // pillar_height. On the square one below, the frame itself is raised by pillar_height and the
  // bulb part begins exactly there.
  EXPECT_FLOAT_EQ(round.Mesh(5).points[0].y, round.p.pillar_height + 2.3f);

  PreviewFixture square(2);
  RebuildStand(square.s, square.p, square.src, -1);
  ASSERT_EQ(square.PartFrame(3).visuals.size(), 1u);
  EXPECT_EQ(square.PartFrame(3).transform,
            TranslationMatrix({0, square.p.pillar_height + square.p.base_pos_y, 0}));
  EXPECT_FLOAT_EQ(square.Mesh(5).points[0].y, square.p.pillar_height);
  // A pillar stand shows no boards.
  EXPECT_TRUE(square.PartFrame(0).visuals.empty());
  EXPECT_TRUE(square.PartFrame(1).visuals.empty());
}

TEST(RebuildStand, HiddenBoardLeavesNothingOfAnEarlierBuild) {
  PreviewFixture f(1);
  RebuildStand(f.s, f.p, f.src, -1);
  // Makes sure there is a back board to remove; otherwise the empty frame below would prove
  // nothing.
  ASSERT_EQ(f.PartFrame(1).visuals.size(), 1u);
  f.p.back_board_shown = 0;
  RebuildStand(f.s, f.p, f.src, -1);
  EXPECT_TRUE(f.PartFrame(1).visuals.empty());
  EXPECT_EQ(f.PartFrame(0).visuals.size(), 1u);
}

TEST(RebuildStand, ShadeDisplayModes) {
  struct Case {
    int mode;
    size_t visuals;
    RenderQuality quality;
  } cases[] = {{0, 0, RenderQuality::gouraud}, {1, 1, RenderQuality::gouraud}, {2, 1, RenderQuality::wireframe}};
  for (const Case& c : cases) {
    PreviewFixture f;
    f.p.shade_display = static_cast<uint8_t>(c.mode);
    RebuildStand(f.s, f.p, f.src, -1);
    ASSERT_EQ(f.PartFrame(4).visuals.size(), c.visuals);
    EXPECT_EQ(f.PartFrame(4).transform, TranslationMatrix({0, f.p.base_pos_y, 0}));
    // Mode 0 leaves the frame empty, and Mesh() would throw from at().
    if (!c.visuals) continue;
    const MeshBuilder& m = f.Mesh(4);
    EXPECT_EQ(m.quality, c.quality);
    // Cap and dome share one mesh, 392 faces each: the cap has faces 0 to 391, and the dome starts
    // at face 392 and point 225.
    ASSERT_EQ(GetFaceCount(m), 784);
    EXPECT_EQ(m.faces[0].color, ColorRefToArgb(f.p.shade_board_color));  // the cap
    EXPECT_EQ(m.faces[392].color, kDefaultFaceColor);                     // the dome
    // The dome's rim: shade_pos_y + shade_offset + led_height + pillar top.
    const float rim = f.p.shade_pos_y + f.p.shade_offset + f.p.led_height + f.p.pillar_height + 2.3f;
    EXPECT_NEAR(m.points[225 + 7].y, rim, 1e-4);
  }
}

TEST(RebuildStand, SwitchesOnlyWithAHeight) {
  PreviewFixture f;
  RebuildStand(f.s, f.p, f.src, -1);
  ASSERT_EQ(f.PartFrame(6).visuals.size(), 1u);
  EXPECT_EQ(GetFaceCount(f.Mesh(6)), 0);  // both heights 0: an empty mesh
  f.p.switch_height[1] = 1.2f;
  f.p.switch_pos_x[1] = 4;
  f.p.switch_size = 0.3f;
  RebuildStand(f.s, f.p, f.src, 6);
  const MeshBuilder& m = f.Mesh(6);
  // 18 faces make one switch: the first still has height 0 and adds none.
  EXPECT_EQ(GetFaceCount(m), 18);
  // The switch stands at x = 4 with radius 0.3, so its outermost point is at 4.3.
  EXPECT_FLOAT_EQ(m.points[12].x, 4.3f);  // switch_size is the radius
  EXPECT_FLOAT_EQ(m.points[16].y, 1.2f);
  EXPECT_EQ(m.faces[0].color, ColorRefToArgb(f.p.switch_color));
}

TEST(RebuildStand, NothingWithoutAScene) {
  StandParams p = CatalogueStand(1);
  PreviewState s;
  StandSources src;
  // The call must return without touching the state, as there are no part frames to fill yet.
  RebuildStand(s, p, src, -1);
  EXPECT_FALSE(SceneExists(s));
}

TEST(ColorFaces, RangeAndZeroMeaningTheLastFace) {
  MeshBuilder m;
  VertexBuffer vb;
  AddFaces(m, std::span<const Vec3>(vb.points.data(), 12), SquarePlainFaces());
  // The last two arguments are the first and last face, both included. A last face of 0 means the
  // mesh's last one, so this colours faces 2 to 5, and COLORREF 0x0000FF is red.
  ColorFaces(m, 0x0000FF, 2, 0);
  EXPECT_EQ(m.faces[1].color, kDefaultFaceColor);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(m.faces[i].color, 0xFFFF0000u);
  // Here the range really ends at face 1, so face 2 must keep the red from the call before.
  ColorFaces(m, 0x00FF00, 0, 1);
  EXPECT_EQ(m.faces[1].color, 0xFF00FF00u);
  EXPECT_EQ(m.faces[2].color, 0xFFFF0000u);
}

}  // namespace
