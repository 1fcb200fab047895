#pragma once
// A mesh builder: points, optional normals and faces with their own colour, texture and
// corner texture coordinates.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "scene3d/math3d.h"
#include "scene3d/texture.h"

enum class RenderQuality { gouraud, wireframe };

inline constexpr uint32_t kDefaultFaceColor = 0xFFFFFFFF;  // opaque white, 0xAARRGGBB

// FaceCorner::plain_normal when the plain look takes the corner's `normal` as it is.
inline constexpr int32_t kPlainAsNormal = -2;

struct FaceCorner {
  int32_t point = 0;
  int32_t normal = -1;  // -1: the face's own normal
  float u = 0, v = 0;
  // What the plain (classic) look shades the corner by, where smoothing normals for the smooth
  // look replaced the corner's own: its normal before them (-1: the face's own normal), or
  // kPlainAsNormal for a corner without them.
  int32_t plain_normal = kPlainAsNormal;
};

// The normal index the plain look shades a corner by (-1: the face's own normal).
inline int32_t PlainNormal(const FaceCorner& c) {
  return c.plain_normal == kPlainAsNormal ? c.normal : c.plain_normal;
}

struct Face {
  int32_t first_corner = 0;  // into MeshBuilder::corners
  int32_t corner_count = 0;
  uint32_t color = kDefaultFaceColor;  // 0xAARRGGBB
  std::shared_ptr<const Texture> texture;
};

struct MeshBuilder {
  std::vector<Vec3> points;
  std::vector<Vec3> normals;
  std::vector<FaceCorner> corners;
  std::vector<Face> faces;
  RenderQuality quality = RenderQuality::gouraud;
};

// Adds points, normals and faces from the face-data format: for each face its corner count
// and that many point indices (with normals: that many pairs of point and normal index),
// ended by a 0. Indices count from this call's first point and normal. A face with fewer
// than 3 corners or an index outside the given arrays ends the list there; the faces read
// so far stay. Returns the number of faces added.
int AddFaces(MeshBuilder& mesh, std::span<const Vec3> points, std::span<const Vec3> normals,
             std::span<const int32_t> face_data);
inline int AddFaces(MeshBuilder& mesh, std::span<const Vec3> points,
                    std::span<const int32_t> face_data) {
  return AddFaces(mesh, points, {}, face_data);
}

// The colour of every face added so far; later faces keep the default.
void SetColor(MeshBuilder& mesh, uint32_t argb);
inline void SetQuality(MeshBuilder& mesh, RenderQuality q) { mesh.quality = q; }
inline int GetFaceCount(const MeshBuilder& mesh) { return static_cast<int>(mesh.faces.size()); }
// The faces of the mesh, to change one by one.
inline std::span<Face> GetFaces(MeshBuilder& mesh) { return mesh.faces; }

void SetFaceColor(MeshBuilder& mesh, int face, uint32_t argb);
void SetFaceTexture(MeshBuilder& mesh, int face, std::shared_ptr<const Texture> texture);
// The texture coordinates of corner `corner` (in the face's own corner order) of `face`.
void SetFaceTextureCoordinates(MeshBuilder& mesh, int face, int corner, float u, float v);
