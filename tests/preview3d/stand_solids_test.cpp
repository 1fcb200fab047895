// The base and the square pillar are closed solids for every corner, chamfer and size.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mesh_checks.h"
#include "preview_fixture.h"

namespace {

struct BaseCase {
  int kind;
  float edge_size;  // board_edge_size, the chamfer when ticked
  float corner;     // base_corner
  int faces;
};

// Builds the base of the catalogue stand with the chamfer ticked.
const MeshBuilder& Base(PreviewFixture& f, const BaseCase& c) {
  f.p.base_corner_kind = static_cast<uint8_t>(c.kind);
  f.p.base_chamfer = 1;
  f.p.board_edge_size = c.edge_size;
  f.p.base_corner = c.corner;
  RebuildStand(f.s, f.p, f.src, 2);
  return f.Mesh(2);
}

std::string Describe(const BaseCase& c) {
  return "kind " + std::to_string(c.kind) + " chamfer " + std::to_string(c.edge_size) + " corner " +
         std::to_string(c.corner);
}

TEST(BaseSolid, ChamferOfNoWidthGivesThePlainSlab) {
  // A catalogue edge size of 0, a negative one, or letters (read as not-a-number) makes the
  // plain layout; its face list has to be the plain one too.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BaseCase cases[] = {{0, 0, 1, 6},  {0, -0.5f, 1, 6},  {0, nan, 1, 6},  {1, 0, 1, 10},
                            {1, -1, 1, 10}, {1, nan, 1, 10},  {2, 0, 1, 18},  {2, -0.5f, 1, 18}, {2, nan, 1, 18}};
  for (const BaseCase& c : cases) {
    PreviewFixture f;
    const MeshBuilder& m = Base(f, c);
    EXPECT_EQ(GetFaceCount(m), c.faces) << Describe(c);
    EXPECT_EQ(SolidFaults(m, {0, -f.p.base_depth / 2, 0}), "") << Describe(c);
  }
}

TEST(BaseSolid, ChamfersStayInsideTheOutlineWhateverTheCorners) {
  // Rounded corners from 0 up past the chamfer of 0.5; chamfers deeper than the slab (3) or
  // wider than the room its top has.
  const BaseCase cases[] = {{2, 0.5f, 0, 34},   {2, 0.5f, 0.2f, 34}, {2, 0.5f, 0.4f, 34}, {2, 0.5f, 0.5f, 34},
                            {2, 0.5f, 1.0f, 34}, {2, 0.5f, 7.0f, 34}, {2, 5.0f, 1.0f, 34}, {2, 9.0f, 2.0f, 34},
                            {0, 0.5f, 0, 18},    {1, 0.5f, 1.0f, 18}, {0, 4.0f, 0, 18},    {0, 9.0f, 0, 18},
                            {1, 4.0f, 1.0f, 18}, {1, 3.0f, 5.0f, 18}};
  for (const BaseCase& c : cases) {
    PreviewFixture f;
    const MeshBuilder& m = Base(f, c);
    const float h = f.p.base_size / 2;
    EXPECT_EQ(GetFaceCount(m), c.faces) << Describe(c);
    EXPECT_EQ(SolidFaults(m, {0, -f.p.base_depth / 2, 0}), "") << Describe(c);
    for (Vec3 p : m.points) {
      EXPECT_LE(std::fabs(p.x), h + 1e-5f) << Describe(c);
      EXPECT_LE(std::fabs(p.z), h + 1e-5f) << Describe(c);
      EXPECT_GE(p.y, -f.p.base_depth - 1e-5f) << Describe(c);
      EXPECT_LE(p.y, 1e-5f) << Describe(c);
    }
  }
}

TEST(BaseSolid, WideRadiusKeepsTheChamferedTopOfTheSpecifiedShape) {
  // Where the radius is at least the chamfer the top is the outline of radius r - chamfer
  // about the same corner centres, 0.5 below nothing.
  PreviewFixture f;
  const MeshBuilder& m = Base(f, {2, 0.5f, 2, 34});
  const float h = f.p.base_size / 2;
  EXPECT_NEAR(m.points[16].x, h - 2, 1e-5);
  EXPECT_NEAR(m.points[16].z, 2 - h - 1.5f, 1e-5);
  EXPECT_NEAR(m.points[32].y, -0.5f, 1e-6);
}

TEST(PillarSolid, EveryCornerKindIsClosed) {
  for (int kind : {0, 1, 2}) {
    PreviewFixture f(2);
    f.p.pillar_corner_kind = static_cast<uint8_t>(kind);
    RebuildStand(f.s, f.p, f.src, 3);
    const MeshBuilder& m = f.Mesh(3);
    EXPECT_EQ(SolidFaults(m, {0, -f.p.pillar_height / 2, 0}), "") << kind;
  }
}

}  // namespace
