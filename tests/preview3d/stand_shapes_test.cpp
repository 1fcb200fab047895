// The numbers of every shape generator and face list.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "preview3d/stand_shapes.h"
#include "preview3d/stand_tables.h"

namespace {

// Compares each axis to within 1e-5 and carries on after a miss, so a failing point reports every
// axis that is off.
void ExpectPoint(Vec3 got, Vec3 want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-5) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5) << what;
}

// The faces of a face-data list, each as its corner indices.
std::vector<std::vector<int>> Faces(std::span<const int32_t> data, bool with_normals = false) {
  std::vector<std::vector<int>> faces;
  size_t i = 0;
  // Each face is its corner count followed by its corners, and a count of 0 ends the list: {4, 3,
  // 2, 1, 0, 0} gives the one face {3, 2, 1, 0}. A zero ends the list only in the count's place,
  // since 0 is also a valid corner index.
  while (i < data.size() && data[i] != 0) {
    int n = data[i++];
    std::vector<int> f;
    for (int c = 0; c < n; ++c) {
      f.push_back(data[i]);
      if (with_normals) {
        EXPECT_EQ(data[i + 1], data[i]) << "corner i uses normal i";
      }
      i += with_normals ? 2 : 1;
    }
    faces.push_back(f);
  }
  // i rests on the closing zero here. A list without one stops at i == size and fails, and so does
  // a list with entries after the zero.
  EXPECT_EQ(i + 1, data.size()) << "one 0 ends the list";
  return faces;
}

using F = std::vector<int>;

TEST(FaceLists, CountsAndTheFacesThatDefineThem) {
  auto box = Faces(BoxFacesWithNormals(), true);
  ASSERT_EQ(box.size(), 6u);
  EXPECT_EQ(box[1], (F{7, 6, 5, 4}));
  EXPECT_EQ(box[2], (F{3, 7, 4, 0}));
  EXPECT_EQ(box[5], (F{3, 2, 6, 7}));
  EXPECT_EQ(Faces(BoardFacesWithNormals(), true), (std::vector<F>{{0, 1, 2, 3}, {7, 6, 5, 4}}));

  auto square = Faces(SquarePlainFaces());
  ASSERT_EQ(square.size(), 6u);
  EXPECT_EQ(square[0], (F{3, 2, 1, 0}));
  // The caps use points 0-3 and 8-11, while the sides take 4-7, the second copy of the top ring.
  EXPECT_EQ(square[1], (F{8, 9, 10, 11}));
  EXPECT_EQ(square[5], (F{7, 4, 8, 11}));

  auto octagon = Faces(OctagonPlainFaces());
  ASSERT_EQ(octagon.size(), 10u);
  EXPECT_EQ(octagon[0], (F{7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(octagon[1], (F{16, 17, 18, 19, 20, 21, 22, 23}));
  EXPECT_EQ(octagon[9], (F{15, 8, 16, 23}));

  auto chamfered = Faces(ChamferedPrismFaces());
  // Two caps and two bands of eight quads: 2 + 8 + 8 = 18. One band joins ring 16-23 to the bottom
  // ring 8-15, the other joins it to the top ring 0-7.
  ASSERT_EQ(chamfered.size(), 18u);
  EXPECT_EQ(chamfered[1], (F{8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(chamfered[2], (F{16, 17, 9, 8}));
  EXPECT_EQ(chamfered[17], (F{7, 0, 16, 23}));

  auto rounded = Faces(RoundedPlainFaces());
  // Unlike the square and octagon lists, this one puts its 16 side quads first and its caps last,
  // at 16 and 17.
  ASSERT_EQ(rounded.size(), 18u);
  EXPECT_EQ(rounded[0], (F{31, 15, 0, 16}));  // m = 15 first
  EXPECT_EQ(rounded[15], (F{16, 0, 1, 17}));
  EXPECT_EQ(rounded[16][0], 15);
  EXPECT_EQ(rounded[17][0], 32);
  EXPECT_EQ(rounded[17][15], 47);

  auto round_chamfered = Faces(RoundedChamferedFaces());
  ASSERT_EQ(round_chamfered.size(), 34u);
  EXPECT_EQ(round_chamfered[0], (F{47, 15, 0, 32}));
  EXPECT_EQ(round_chamfered[16], (F{31, 47, 32, 16}));
  EXPECT_EQ(round_chamfered[32], (F{15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(round_chamfered[33][0], 16);

  auto cylinder = Faces(CylinderFaces());
  ASSERT_EQ(cylinder.size(), 18u);
  EXPECT_EQ(cylinder[0], (F{31, 15, 0, 16}));
  EXPECT_EQ(cylinder[17][0], 16);
  EXPECT_EQ(cylinder[17][15], 31);

  auto sphere = Faces(SphereFaces());
  // A grid of 15 x 15 points has 14 x 14 cells of two triangles each, so 392. With a = 15j + k, a
  // cell gives {a, a + 15, a + 1} and {a + 1, a + 15, a + 16}.
  ASSERT_EQ(sphere.size(), 392u);
  EXPECT_EQ(sphere[0], (F{0, 15, 1}));
  EXPECT_EQ(sphere[1], (F{1, 15, 16}));
  EXPECT_EQ(sphere[391], (F{209, 223, 224}));  // j = k = 13: a = 208
}

TEST(UnitSphere, PointsFollowTheFormulaAndMeridian14RepeatsMeridian0) {
  const auto& s = UnitSphere();
  const double pi = std::numbers::pi;
  for (int j = 0; j < 15; ++j)
    for (int k = 0; k < 15; ++k) {
      const Vec3 p = s[j * 15 + k];
      EXPECT_NEAR(p.x, -std::sin(2 * pi * j / 14) * std::sin(pi * k / 14), 5e-6);
      EXPECT_NEAR(p.y, -std::cos(pi * k / 14), 5e-6);
      EXPECT_NEAR(p.z, -std::cos(2 * pi * j / 14) * std::sin(pi * k / 14), 5e-6);
    }
  // Exact equality, not a tolerance: the seam closes only if both meridians hold the same numbers,
  // and a computed sine of 2 pi need not be exactly 0.
  for (int k = 0; k < 15; ++k) EXPECT_EQ(s[14 * 15 + k], s[k]);
}

TEST(Tables, UnitCircleAndGrainColours) {
  EXPECT_EQ(UnitCircle16[0].y, -1.0f);
  EXPECT_EQ(UnitCircle16[1].x, -0.38f);
  EXPECT_EQ(UnitCircle16[12].x, 1.0f);
  EXPECT_EQ(UnitCircle16[15].y, -0.92f);
  EXPECT_EQ(GrainColor(1), 0xAEBAC0u);
  EXPECT_EQ(GrainColor(8), 0x5286AFu);
  // The neighbours just outside 1 to 8 give 0 instead of a colour.
  EXPECT_EQ(GrainColor(0), 0u);
  EXPECT_EQ(GrainColor(9), 0u);
  EXPECT_EQ(ColorRefToArgb(0x5D90B6), 0xFFB6905Du);  // red 182 into bits 16-23
}

TEST(SquarePrism, PlainTwelvePoints) {
  VertexBuffer vb;
  // The position is the centre of the top face: x runs 1 - 2 to 1 + 2, z runs -1 - 2 to -1 + 2,
  // and the height goes down from y = 2 to -1.
  ASSERT_EQ(SquarePrism(vb, 4, 3, 0, 1, 2, -1), 12);
  const Vec3 want[4] = {{-1, 2, -3}, {3, 2, -3}, {3, 2, 1}, {-1, 2, 1}};
  for (int i = 0; i < 4; ++i) {
    ExpectPoint(vb.points[i], want[i]);
    ExpectPoint(vb.points[4 + i], want[i]);
    ExpectPoint(vb.points[8 + i], {want[i].x, -1, want[i].z});
  }
}

TEST(OctagonPrism, CornersCutAndChamferedTopMovedIn) {
  VertexBuffer vb;
  ASSERT_EQ(OctagonPrism(vb, 10, 3, 0, 2, 0, 0, 0), 24);
  const Vec3 ring[8] = {{-3, 0, -5}, {3, 0, -5}, {5, 0, -3}, {5, 0, 3}, {3, 0, 5}, {-3, 0, 5}, {-5, 0, 3}, {-5, 0, -3}};
  for (int i = 0; i < 8; ++i) {
    ExpectPoint(vb.points[i], ring[i]);
    ExpectPoint(vb.points[8 + i], ring[i]);
    ExpectPoint(vb.points[16 + i], {ring[i].x, -3, ring[i].z});
  }
  // Chamfer 0.5: 0-7 moved in by it at the top, 8-15 bottom, 16-23 at -chamfer.
  ASSERT_EQ(OctagonPrism(vb, 10, 3, 0.5f, 2, 0, 0, 0), 24);
  // Both layouts return 24 points, so the count does not tell them apart: 8-15 is a second top
  // ring without a chamfer and the bottom ring with one. A face list has to match the layout.
  ExpectPoint(vb.points[0], {-2.5f, 0, -4.5f});
  ExpectPoint(vb.points[2], {4.5f, 0, -2.5f});
  ExpectPoint(vb.points[8], {-3, -3, -5});
  ExpectPoint(vb.points[16], {-3, -0.5f, -5});
}

TEST(SquarePrism, ChamferedIsAnOctagonCutByTheChamfer) {
  VertexBuffer vb;
  ASSERT_EQ(SquarePrism(vb, 14, 3, 0.5f, 0, 0, 0), 24);
  ExpectPoint(vb.points[0], {-7 + 0.5f + 0.5f, 0, -7 + 0.5f});  // (x0-h+cut+chamfer, z0-h+chamfer)
  ExpectPoint(vb.points[9], {6.5f, -3, -7});
  ExpectPoint(vb.points[23], {-7, -0.5f, -6.5f});
}

TEST(RoundedPrism, CornersOfFourThreeFourAndFivePoints) {
  VertexBuffer vb;
  const float h = 5, r = 2;
  ASSERT_EQ(RoundedPrism(vb, 2 * h, 3, 0, r), 48);
  // Which corner centre each outline point uses, told by its distance from the centres.
  auto corner_of = [&](Vec3 p) {
    for (int c = 0; c < 4; ++c) {
      float cx = (c == 0 || c == 3) ? h - r : r - h, cz = c < 2 ? r - h : h - r;
      // The circle table is rounded to two decimals, so a point such as (0.38, 0.92) times 2 lies
      // 1.991 from its centre, not 2. The centres are 6 apart and the radius is 2, so a point
      // cannot match two of them.
      if (std::fabs(std::hypot(p.x - cx, p.z - cz) - r) < 0.02f) return c;
    }
    return -1;
  };
  // Counted from point 0 on: (+x,-z) 13-15 and 0; (-x,-z) 1-3; (-x,+z) 4-7; (+x,+z) 8-12.
  const int expected_corner[16] = {0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 0, 0, 0};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(corner_of(vb.points[i]), expected_corner[i]) << i;
  ExpectPoint(vb.points[0], {h - r, -3, r - h - r});  // (0, -1) belongs to the +x corner
  ExpectPoint(vb.points[4], {r - h - r, -3, h - r});  // (-1, 0) to the +z corner
  // Without a chamfer, rings 16-31 and 32-47 coincide at the top; with one, 16-31 is the smaller
  // top and 32-47 the full outline just below it.
  ExpectPoint(vb.points[16], {h - r, 0, -h});
  ExpectPoint(vb.points[32], {h - r, 0, -h});

  ASSERT_EQ(RoundedPrism(vb, 2 * h, 3, 0.5f, r), 48);
  ExpectPoint(vb.points[16], {h - r, 0, r - h - (r - 0.5f)});  // same centre, smaller radius
  ExpectPoint(vb.points[32], {h - r, -0.5f, -h});
  ExpectPoint(vb.points[8], {h - r, -3, h});
}

TEST(BoxAndCylinder, Points) {
  VertexBuffer vb;
  ASSERT_EQ(BoxMesh(vb, 4, 2, 6, 1, -1, 10), 8);
  // The box is centred on x and z but stands on y: 1 - 2 = -1, -1 + 2 = 1 and 10 - 3 = 7. The
  // cylinder below also rises from its y, while the prisms hang down from theirs.
  ExpectPoint(vb.points[0], {-1, 1, 7});
  ExpectPoint(vb.points[2], {3, -1, 7});
  ExpectPoint(vb.points[6], {3, -1, 13});
  ASSERT_EQ(CylinderMesh(vb, 16, 2, 5, 1, 3, -1), 32);
  ExpectPoint(vb.points[0], {1, 3, -3});
  ExpectPoint(vb.points[4], {-1, 3, -1});
  ExpectPoint(vb.points[16 + 9], {1 + 2 * 0.38f, 8, -1 + 2 * 0.92f});
}

TEST(BulbCup, ThreeFixedRingsAndAnOpenTop) {
  VertexBuffer vb;
  std::vector<int32_t> faces;
  ASSERT_EQ(BulbCupMesh(vb, faces, 0, 15, 0), 48);
  ExpectPoint(vb.points[0], {0, 15, -1});
  ExpectPoint(vb.points[16 + 4], {-2.25f, 16.5f, 0});
  ExpectPoint(vb.points[32 + 8], {0, 17.3f, 2.25f});
  auto f = Faces(faces);
  // Two bands of 16 quads and one cap on the lowest ring make 33; the ring at 17.3 has no cap.
  ASSERT_EQ(f.size(), 33u);
  EXPECT_EQ(f[0], (F{31, 15, 0, 16}));
  EXPECT_EQ(f[16], (F{47, 31, 16, 32}));
  EXPECT_EQ(f[32].size(), 16u);
  EXPECT_EQ(f[32][0], 15);
  EXPECT_LE(faces.size() * sizeof(int32_t), 960u);
  for (const auto& face : f)
    for (int i : face) EXPECT_LT(i, 48);
}

StandParams ShadeParams() {
  // The braces give every field not set below a fixed value, so the shade tests depend on these
  // five alone.
  StandParams p{};
  p.shade_size = 21.2f;
  p.shade_pos_y = -4.5f;
  p.shade_board_size = 5.5f;
  p.shade_board_height = 2;
  p.shade_board_pos_y = 5.7f;
  return p;
}

TEST(ShadeDome, LowerHalfFoldedOntoTheUpper) {
  VertexBuffer vb;
  const StandParams p = ShadeParams();
  ASSERT_EQ(ShadeDomeMesh(vb, p, 19.3f), 225);
  const float rim = -4.5f + 19.3f, r = 10.6f;
  for (int j = 0; j < 15; ++j)
    for (int k = 0; k < 15; ++k) {
      const Vec3 a = vb.points[j * 15 + k], b = vb.points[j * 15 + 14 - k];
      EXPECT_NEAR(a.y, b.y, 1e-4);  // folded: k and 14 - k at the same height
      EXPECT_GE(a.y, rim - 1e-4);
    }
  // Folding mirrors heights below the rim: the pole at 14.8 - 10.6 goes to 14.8 + 10.6 = 25.4,
  // where point 14 already lies.
  ExpectPoint(vb.points[0], {0, rim + r, 0});  // the bottom pole folded to the top
  ExpectPoint(vb.points[7], {0, rim, -r});     // the equator is the rim
  ExpectPoint(vb.points[14], {0, rim + r, 0});
}

TEST(ShadeCap, FlatBottomAndHalfEllipsoidTop) {
  VertexBuffer vb;
  const StandParams p = ShadeParams();
  ASSERT_EQ(ShadeCapMesh(vb, p, 19.3f), 225);
  const float bottom = 5.7f + 19.3f;
  for (int j = 0; j < 15; ++j)
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(vb.points[j * 15 + k].y, bottom, 1e-5);
  ExpectPoint(vb.points[14], {0, bottom + 2, 0});
  ExpectPoint(vb.points[3], {0, bottom, -2.75f * std::sin(3 * std::numbers::pi_v<float> / 14)});
  // The upper half is scaled by the board height of 2: -cos(10 pi / 14) is about 0.623, so the
  // point is 1.247 above the bottom at 25.
  EXPECT_NEAR(vb.points[10].y, bottom + 2 * -std::cos(10 * std::numbers::pi_v<float> / 14), 1e-5);
}

TEST(OutlineWall, PointsAndQuadsWithAndWithoutReversal) {
  Outline o;
  // The last point repeats the first, so the quads between neighbours close the loop without a
  // special case: 4 points give 3 quads.
  o.points = {{0, 0}, {64, 0}, {64, 32}, {0, 0}};
  o.point_count = 4;
  std::vector<Vec3> pts;
  std::vector<int32_t> faces;
  // A 14 cm board of a 128 x 128 picture at (1, 2, 3), 1.5 deep.
  ASSERT_EQ(OutlineWallMesh(14, 14, 1, 2, 3, o, false, 1.5f, 128, 128, pts, faces), 8);
  ExpectPoint(pts[0], {1 - 7, 16, 2.25f});
  ExpectPoint(pts[1], {1, 16, 2.25f});
  // One picture pixel is 14 / 128 cm and picture rows run downwards, so (64, 32) becomes x = 1 - 7
  // + 7 = 1 and y = 2 + 14 - 3.5 = 12.5. The depth of 1.5 is split evenly about z = 3.
  ExpectPoint(pts[2], {1, 12.5f, 2.25f});
  ExpectPoint(pts[4 + 2], {1, 12.5f, 3.75f});
  EXPECT_EQ(Faces(faces), (std::vector<F>{{4, 5, 1, 0}, {5, 6, 2, 1}, {6, 7, 3, 2}}));

  ASSERT_EQ(OutlineWallMesh(14, 14, 1, 2, 3, o, true, 1.5f, 128, 128, pts, faces), 8);
  ExpectPoint(pts[0], {1 + 7, 16, 2.25f});  // mirrored about the board's centre line
  ExpectPoint(pts[1], {1, 16, 2.25f});
  // Mirroring x turns the winding round, so the corners are listed in the opposite order to keep
  // the walls facing the same side of the outline.
  EXPECT_EQ(Faces(faces), (std::vector<F>{{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}}));
  EXPECT_LE(faces.size(), 5u * 4);
}

}  // namespace
