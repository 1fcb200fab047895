/*
 * Checks how face lists become faces and corners in a mesh, how far property setters reach, and
 * how a frame drops a visual. A face list holds a corner count followed by that many corners,
 * repeated until a count of 0. Faces refer to their corners through first_corner, so the tests go
 * from a face to its corners and from there to a point.
 */
#include <gtest/gtest.h>

#include "scene3d/frame.h"
#include "scene3d/mesh_builder.h"

namespace {

const Vec3 kPoints[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(AddFaces, IndicesCountFromEachCallsFirstPoint) {
  MeshBuilder m;
  const int32_t tri_quad[] = {3, 0, 1, 2, 4, 3, 2, 1, 0, 0};
  EXPECT_EQ(AddFaces(m, kPoints, tri_quad), 2);
  EXPECT_EQ(AddFaces(m, kPoints, tri_quad), 2);
  ASSERT_EQ(GetFaceCount(m), 4);
  EXPECT_EQ(m.points.size(), 8u);
  const Face& third = m.faces[2];
  EXPECT_EQ(third.corner_count, 3);
  // The second call's points are stored from index 4 on, so its index 0 becomes 4 and, in the next
  // face, 3 becomes 7.
  EXPECT_EQ(m.corners[third.first_corner].point, 4);
  EXPECT_EQ(m.corners[m.faces[3].first_corner].point, 7);
  EXPECT_EQ(m.corners[third.first_corner].normal, -1);
}

TEST(AddFaces, PairsOfPointAndNormalWithNormals) {
  MeshBuilder m;
  const Vec3 normals[2] = {{0, 0, -1}, {0, 0, 1}};
  // With normals, a corner takes two numbers, point then normal: the second face reads 3/1, 2/1,
  // 1/1, 0/1.
  const int32_t data[] = {4, 0, 0, 1, 0, 2, 0, 3, 0, 4, 3, 1, 2, 1, 1, 1, 0, 1, 0};
  ASSERT_EQ(AddFaces(m, kPoints, normals, data), 2);
  const FaceCorner* c = &m.corners[m.faces[1].first_corner];
  EXPECT_EQ(c[0].point, 3);
  EXPECT_EQ(c[0].normal, 1);
  EXPECT_EQ(c[3].point, 0);
}

// Reading stops at the first bad face, and the faces before it are kept. A good face after the bad
// one is not reached, as the two-corner case shows.
TEST(AddFaces, BadFaceDataEndsTheList) {
  struct Case {
    std::vector<int32_t> data;
    int faces;
  } cases[] = {
      {{3, 0, 1, 2, 3, 0, 1, 9, 0}, 1},  // point index outside the points
      {{3, 0, 1, 2, 4, 0, 1}, 1},        // list cut short
      {{2, 0, 1, 3, 0, 1, 2, 0}, 0},     // a two-corner face
      {{3, 0, -1, 2, 0}, 0},
      {{}, 0},
  };
  for (const Case& c : cases) {
    MeshBuilder m;
    EXPECT_EQ(AddFaces(m, kPoints, c.data), c.faces);
    EXPECT_EQ(GetFaceCount(m), c.faces);
  }
}

TEST(FaceProperties, MeshColourReachesOnlyFacesAddedBefore) {
  MeshBuilder m;
  const int32_t quad[] = {4, 0, 1, 2, 3, 0};
  AddFaces(m, kPoints, quad);
  SetColor(m, 0xFF102030);
  AddFaces(m, kPoints, quad);
  EXPECT_EQ(m.faces[0].color, 0xFF102030u);
  EXPECT_EQ(m.faces[1].color, kDefaultFaceColor);

  SetFaceTextureCoordinates(m, 1, 2, 0.25f, 0.75f);
  SetFaceTextureCoordinates(m, 1, 4, 9, 9);  // no such corner: ignored
  SetFaceColor(m, 7, 0);                     // no such face: ignored
  const FaceCorner& c = m.corners[m.faces[1].first_corner + 2];
  EXPECT_EQ(c.u, 0.25f);
  EXPECT_EQ(c.v, 0.75f);
  EXPECT_EQ(m.corners[m.faces[0].first_corner + 2].u, 0.0f);  // corners are per face
}

TEST(Visuals, DeleteRemovesOnlyThatMesh) {
  Frame f;
  // Both meshes are empty, so they can be told apart only by address. The local pointers keep them
  // alive, which leaves a.get() valid for the second delete.
  auto a = std::make_shared<MeshBuilder>(), b = std::make_shared<MeshBuilder>();
  AddVisual(f, a);
  AddVisual(f, b);
  EXPECT_TRUE(DeleteVisual(f, a.get()));
  EXPECT_FALSE(DeleteVisual(f, a.get()));
  ASSERT_EQ(GetVisuals(f).size(), 1u);
  EXPECT_EQ(GetVisuals(f)[0], b);
}

}  // namespace
