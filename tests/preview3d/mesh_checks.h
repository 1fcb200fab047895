#pragma once
// Checks on the shape of a built mesh: closed, facing outwards, faces flat and untwisted.

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "scene3d/mesh_builder.h"

// The corner points of face f.
inline std::vector<Vec3> FacePoints(const MeshBuilder& m, int f) {
  std::vector<Vec3> pts;
  const Face& face = m.faces[f];
  for (int c = 0; c < face.corner_count; ++c) pts.push_back(m.points[m.corners[face.first_corner + c].point]);
  return pts;
}

// The face's normal by its corner order as the renderer takes it (outwards for a front face).
inline Vec3 OrderNormal(const std::vector<Vec3>& pts) {
  Vec3 n{};
  for (size_t i = 1; i + 1 < pts.size(); ++i) n = n + Cross(pts[i] - pts[0], pts[i + 1] - pts[0]);
  return n;
}

// What is wrong with the mesh as a closed solid round `centre` (empty when nothing): every
// edge met by exactly one edge running the other way (by position), every face turned away
// from the centre (faces without area aside), and every face convex and untwisted (its corners all turn the same way).
inline std::string SolidFaults(const MeshBuilder& m, Vec3 centre) {
  auto key = [](Vec3 p) {
    return std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
  };
  using Key = decltype(key(Vec3{}));
  std::map<std::pair<Key, Key>, int> edges;
  std::string faults;
  for (int f = 0; f < GetFaceCount(m); ++f) {
    std::vector<Vec3> pts;
    for (Vec3 p : FacePoints(m, f))
      if (pts.empty() || key(p) != key(pts.back())) pts.push_back(p);
    while (pts.size() > 1 && key(pts.front()) == key(pts.back())) pts.pop_back();
    const Vec3 n = OrderNormal(pts);
    // A face whose corners coincide (a corner of radius 0) has no area and no edges that
    // count: its neighbours meet each other across it.
    if (pts.size() < 3 || Length(n) < 1e-6f) continue;
    Vec3 mid{};
    for (Vec3 p : pts) mid = mid + p * (1.0f / pts.size());
    if (!(Dot(n, mid - centre) > 0)) faults += "face " + std::to_string(f) + " faces inwards; ";
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec3 a = pts[i], b = pts[(i + 1) % pts.size()], c = pts[(i + 2) % pts.size()];
      if (Dot(Cross(b - a, c - b), n) < -1e-6f * Length(n)) {
        faults += "face " + std::to_string(f) + " is twisted; ";
        break;
      }
    }
    for (size_t i = 0; i < pts.size(); ++i) ++edges[{key(pts[i]), key(pts[(i + 1) % pts.size()])}];
  }
  int open = 0;
  for (const auto& [e, count] : edges) {
    auto back = edges.find({e.second, e.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++open;
  }
  if (open) faults += std::to_string(open) + " edges not closed; ";
  return faults;
}
