/*
 * Appends polygons to a mesh's shared arrays and edits them by face number. A face stores only a
 * range of `corners`, and each corner indexes `points` and `normals`, so AddFaces shifts the
 * caller's indices to mesh-wide ones. The setters leave the mesh unchanged when a face or corner
 * number is out of range.
 */
#include "scene3d/mesh_builder.h"

int AddFaces(MeshBuilder& mesh, std::span<const Vec3> points, std::span<const Vec3> normals,
             std::span<const int32_t> face_data) {
  // Taken before the inserts: with 8 points already present, the caller's index 2 becomes 10.
  const int32_t point_base = static_cast<int32_t>(mesh.points.size());
  const int32_t normal_base = static_cast<int32_t>(mesh.normals.size());
  mesh.points.insert(mesh.points.end(), points.begin(), points.end());
  mesh.normals.insert(mesh.normals.end(), normals.begin(), normals.end());
  const bool with_normals = !normals.empty();
  const size_t stride = with_normals ? 2 : 1;
  int added = 0;
  size_t i = 0;
  while (i < face_data.size()) {
    int32_t n = face_data[i];
    // Stops at the closing 0 and at a face cut short by the end of the data. Testing n < 3 first
    // keeps a negative count out of the unsigned sum.
    if (n < 3 || i + 1 + n * stride > face_data.size()) break;
    bool valid = true;
    // The whole face is checked before a corner is stored, so a bad index leaves no partial face
    // behind; the points and normals added above stay.
    for (int32_t c = 0; c < n && valid; ++c) {
      int32_t p = face_data[i + 1 + c * stride];
      valid = p >= 0 && p < static_cast<int32_t>(points.size());
      if (with_normals) {
        int32_t q = face_data[i + 2 + c * stride];
        valid = valid && q >= 0 && q < static_cast<int32_t>(normals.size());
      }
    }
    if (!valid) break;
    Face f;
    f.first_corner = static_cast<int32_t>(mesh.corners.size());
    f.corner_count = n;
    for (int32_t c = 0; c < n; ++c) {
      FaceCorner fc;
      fc.point = point_base + face_data[i + 1 + c * stride];
      if (with_normals) fc.normal = normal_base + face_data[i + 2 + c * stride];
      mesh.corners.push_back(fc);
    }
    mesh.faces.push_back(f);
    ++added;
    // For {3, 0, 1, 2, 0} without normals, i goes from 0 to 4, where the 0 ends the loop with one
    // face added.
    i += 1 + n * stride;
  }
  return added;
}

void SetColor(MeshBuilder& mesh, uint32_t argb) {
  for (Face& f : mesh.faces) f.color = argb;
}

void SetFaceColor(MeshBuilder& mesh, int face, uint32_t argb) {
  if (face >= 0 && face < GetFaceCount(mesh)) mesh.faces[face].color = argb;
}

void SetFaceTexture(MeshBuilder& mesh, int face, std::shared_ptr<const Texture> texture) {
  if (face >= 0 && face < GetFaceCount(mesh)) mesh.faces[face].texture = std::move(texture);
}

void SetFaceTextureCoordinates(MeshBuilder& mesh, int face, int corner, float u, float v) {
  if (face < 0 || face >= GetFaceCount(mesh)) return;
  const Face& f = mesh.faces[face];
  if (corner < 0 || corner >= f.corner_count) return;
  // `corner` counts within the face: corner 2 of a face starting at 4 is entry 6.
  FaceCorner& fc = mesh.corners[f.first_corner + corner];
  fc.u = u;
  fc.v = v;
}
