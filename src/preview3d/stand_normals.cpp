#include "preview3d/stand_normals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "preview3d/stand_tables.h"

namespace {

int LocalPoint(const MeshBuilder& mesh, int face, int corner, int point_base) {
  return mesh.corners[mesh.faces[face].first_corner + corner].point - point_base;
}

// The outward normal of a polygon by its corner order, as the renderer takes it (the length
// grows with the area).
Vec3 FaceNormal(std::span<const Vec3> points, std::span<const int32_t> corners) {
  Vec3 n{};
  const Vec3 p0 = points[corners[0]];
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    n = n + Cross(points[corners[i]] - p0, points[corners[i + 1]] - p0);
  return n;
}

Vec3 Radial(int i) { return {UnitCircle16[i % 16].x, 0, UnitCircle16[i % 16].y}; }

// Where quad q goes on from the last edge of `run` (the run's corners e, e + 1 are q's k + 1,
// k, the faces coplanar), along the same line onwards: moves that edge of the run to q's far
// edge, so the run covers both. False where q does not go on from it.
template <class Quad>
bool JoinOnto(std::span<const Vec3> points, Quad& run, const Quad& q) {
  for (int e = 0; e < 4; ++e) {
    const int e1 = (e + 1) % 4;
    for (int k = 0; k < 4; ++k) {
      const int k1 = (k + 1) % 4;
      if (run[e].point != q[k1].point || run[e1].point != q[k].point) continue;
      const auto far_e = q[(k1 + 1) % 4], far_e1 = q[(k + 3) % 4];
      const Vec3 along = points[far_e.point] - points[run[e].point];
      const Vec3 back = points[run[e].point] - points[run[(e + 3) % 4].point];
      // Onwards (not folding back) and on the line of the run's side.
      if (!(Dot(along, back) > 0) || Length(Cross(back, along)) > 1e-5f * Length(back) * Length(along)) return false;
      run[e] = far_e;
      run[e1] = far_e1;
      return true;
    }
  }
  return false;
}

}  // namespace

void SetCornerNormal(MeshBuilder& mesh, int face, int corner, Vec3 normal) {
  if (face < 0 || face >= GetFaceCount(mesh)) return;
  const Face& f = mesh.faces[face];
  if (corner < 0 || corner >= f.corner_count) return;
  FaceCorner& c = mesh.corners[f.first_corner + corner];
  if (c.plain_normal == kPlainAsNormal) c.plain_normal = c.normal;
  c.normal = static_cast<int32_t>(mesh.normals.size());
  mesh.normals.push_back(normal);
}

void MarkSmoothingNormals(MeshBuilder& mesh, size_t first_corner) {
  for (size_t i = first_corner; i < mesh.corners.size(); ++i)
    if (mesh.corners[i].plain_normal == kPlainAsNormal) mesh.corners[i].plain_normal = -1;
}

void SmoothCylinderSides(MeshBuilder& mesh, int first_face, int point_base) {
  for (int f = first_face; f < first_face + 16 && f < GetFaceCount(mesh); ++f)
    for (int c = 0; c < mesh.faces[f].corner_count; ++c)
      SetCornerNormal(mesh, f, c, Normalized(Radial(LocalPoint(mesh, f, c, point_base))));
}

void SmoothBulbCup(MeshBuilder& mesh, int first_face, int point_base) {
  // Ring radii 1, 2.25, 2.25 at heights 0, 1.5, 2.3: the lower band flares out (its outside
  // faces down and out), the upper one is upright.
  const float grow = 2.25f - 1.0f, rise = 1.5f;
  for (int band = 0; band < 2; ++band)
    for (int f = first_face + 16 * band; f < first_face + 16 * (band + 1) && f < GetFaceCount(mesh); ++f)
      for (int c = 0; c < mesh.faces[f].corner_count; ++c) {
        const Vec3 r = Radial(LocalPoint(mesh, f, c, point_base));
        const Vec3 n = band == 0 ? Vec3{r.x * rise, -grow, r.z * rise} : r;
        SetCornerNormal(mesh, f, c, Normalized(n));
      }
}

void SmoothShadeDome(MeshBuilder& mesh, int first_face, int point_base) {
  const auto& s = UnitSphere();
  for (int t = 0; t < 392 && first_face + t < GetFaceCount(mesh); ++t) {
    // Triangles of rows k < 7 come from the lower half, folded up into the inner skin.
    const bool inner = (t % 28) / 2 < 7;
    for (int c = 0; c < 3; ++c) {
      const int i = LocalPoint(mesh, first_face + t, c, point_base);
      if (i < 0 || i >= 225) continue;
      const Vec3 u = {s[i].x, std::fabs(s[i].y), s[i].z};
      SetCornerNormal(mesh, first_face + t, c, inner ? u * -1.0f : u);
    }
  }
}

void SmoothShadeCap(MeshBuilder& mesh, const StandParams& p, int first_face, int point_base) {
  const auto& s = UnitSphere();
  // The upper half is the unit sphere scaled by (r, height, r): its normals are the sphere's
  // carried by the cofactors of that scaling (true for any signs of r and height).
  const float r = p.shade_board_size / 2, hgt = p.shade_board_height;
  for (int t = 0; t < 392 && first_face + t < GetFaceCount(mesh); ++t) {
    if ((t % 28) / 2 < 7) continue;  // the flat bottom
    for (int c = 0; c < 3; ++c) {
      const int i = LocalPoint(mesh, first_face + t, c, point_base);
      if (i < 0 || i >= 225) continue;
      const Vec3 n = Normalized({s[i].x * hgt * r, s[i].y * r * r, s[i].z * r * hgt});
      if (Length(n) > 0.5f) SetCornerNormal(mesh, first_face + t, c, n);
    }
  }
}

void SmoothRoundedSides(MeshBuilder& mesh, int first_face, int point_base, float size, float radius,
                        bool chamfered) {
  // Two outline points share a corner when their circle points' signs pick the same corner
  // centre, or when the centres coincide (a radius of half the size: a round slab).
  const bool one_centre = std::fabs(size / 2 - radius) < 1e-6f;
  auto corner_of = [](int i) { return (UnitCircle16[i].x < 0 ? 1 : 0) + (UnitCircle16[i].y < 0 ? 2 : 0); };
  auto in_one_corner = [&](int f) {
    int first = -1;
    for (int c = 0; c < mesh.faces[f].corner_count; ++c) {
      const int i = LocalPoint(mesh, f, c, point_base) % 16;
      if (first < 0) first = corner_of(i);
      if (corner_of(i) != first) return one_centre;
    }
    return true;
  };
  for (int f = first_face; f < first_face + 16 && f < GetFaceCount(mesh); ++f) {
    if (!in_one_corner(f)) continue;
    for (int c = 0; c < mesh.faces[f].corner_count; ++c)
      SetCornerNormal(mesh, f, c, Normalized(Radial(LocalPoint(mesh, f, c, point_base))));
  }
  if (!chamfered) return;
  // The chamfer round a corner: at outline point i it slopes from the full outline (point
  // 32 + i) up to the top's (16 + i); its normal is square to that slope and to the outline.
  for (int f = first_face + 16; f < first_face + 32 && f < GetFaceCount(mesh); ++f) {
    if (!in_one_corner(f)) continue;
    for (int c = 0; c < mesh.faces[f].corner_count; ++c) {
      const int i = LocalPoint(mesh, f, c, point_base) % 16;
      const Vec3 slope = mesh.points[point_base + 16 + i] - mesh.points[point_base + 32 + i];
      const Vec3 r = Radial(i), along = {-r.z, 0, r.x};
      Vec3 n = Normalized(Cross(slope, along));
      if (Dot(n, r) + n.y < 0) n = n * -1.0f;
      if (Length(n) > 0.5f) SetCornerNormal(mesh, f, c, n);
    }
  }
}

std::vector<int32_t> SmoothWall(std::span<const Vec3> points, std::span<const int32_t> faces, float window,
                                std::vector<Vec3>& normals) {
  normals.clear();
  std::vector<int32_t> out;
  const int n = static_cast<int>(points.size() / 2);
  // The quads, one per outline step j (between front points j and j + 1).
  std::vector<std::span<const int32_t>> quads;
  for (size_t i = 0; i < faces.size() && faces[i] > 0 && i + 1 + faces[i] <= faces.size(); i += 1 + faces[i])
    quads.push_back(faces.subspan(i + 1, faces[i]));
  const int m = static_cast<int>(quads.size());
  if (m == 0 || m != n - 1) {
    out.push_back(0);
    return out;
  }
  std::vector<Vec3> unit(m);
  std::vector<float> length(m);
  for (int j = 0; j < m; ++j) {
    unit[j] = Normalized(FaceNormal(points, quads[j]));
    length[j] = Length(points[j + 1] - points[j]);
  }
  const bool closed = n >= 3 && points[0] == points[n - 1];
  const int vertices = closed ? n - 1 : n;  // a closed wall's last point is its first
  // The facets after vertex v are v, v+1, ...; before it v-1, v-2, ...
  std::vector<char> corner(vertices, 0);
  // The facets' normals from vertex v on along the wall up to `reach` away, each weighted by
  // its length under a weight falling from 1 at the vertex to 0 at the reach, so that where
  // the reach ends (inside a pixel step or between two) hardly matters.
  auto sum = [&](int v, int dir, float reach, bool stop_at_corners) {
    Vec3 s{};
    float done = 0;
    int f = dir > 0 ? v : v - 1;
    for (int steps = 0; steps < m && done < reach; ++steps) {
      if (closed) f = (f % m + m) % m;
      if (f < 0 || f >= m) break;
      const float d0 = done, d1 = std::min(done + length[f], reach);
      s = s + unit[f] * ((d1 - d0) - (d1 * d1 - d0 * d0) / (2 * reach));
      done += length[f];
      const int next_vertex = dir > 0 ? f + 1 : f;
      const int nv = closed ? next_vertex % m : next_vertex;
      if (stop_at_corners && nv >= 0 && nv < vertices && corner[nv]) break;
      f += dir;
    }
    return s;
  };
  // True corners: the direction over the window before and after turns by more than the
  // crease angle; of neighbouring such points the sharpest one.
  const float cos_crease = std::cos(kCreaseDegrees * std::numbers::pi_v<float> / 180);
  std::vector<float> turn(vertices, 1);
  for (int v = 0; v < vertices; ++v) {
    if (!closed && (v == 0 || v == vertices - 1)) continue;
    turn[v] = Dot(Normalized(sum(v, -1, window, false)), Normalized(sum(v, 1, window, false)));
  }
  // Sharpest first; a point within the reach of a sharper corner is part of that corner.
  std::vector<float> at(vertices + 1, 0);
  for (int v = 0; v < vertices; ++v) at[v + 1] = at[v] + length[std::min(v, m - 1)];
  const float around = at[vertices];
  std::vector<int> candidates;
  for (int v = 0; v < vertices; ++v)
    if (turn[v] < cos_crease) candidates.push_back(v);
  std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) { return turn[a] < turn[b]; });
  std::vector<int> corners;
  for (int v : candidates) {
    bool near = false;
    for (int c : corners) {
      float d = std::fabs(at[v] - at[c]);
      if (closed) d = std::min(d, around - d);
      near = near || d < window;
    }
    if (near) continue;
    corners.push_back(v);
    corner[v] = 1;
  }
  // Two normals per vertex: for the facet before it and for the facet after it.
  normals.resize(2 * static_cast<size_t>(vertices));
  for (int v = 0; v < vertices; ++v) {
    const Vec3 before = sum(v, -1, window, true), after = sum(v, 1, window, true);
    const int f_before = closed ? (v + m - 1) % m : std::max(v - 1, 0), f_after = std::min(v, m - 1);
    auto pick = [](Vec3 s, Vec3 fallback) { return Length(s) > 0 ? Normalized(s) : fallback; };
    if (corner[v]) {
      normals[2 * v] = pick(before, unit[f_before]);
      normals[2 * v + 1] = pick(after, unit[f_after]);
    } else {
      normals[2 * v] = normals[2 * v + 1] = pick(before + after, unit[f_after]);
    }
  }
  for (int j = 0; j < m; ++j) {
    const int v0 = j, v1 = closed ? (j + 1) % vertices : j + 1;
    out.push_back(static_cast<int32_t>(quads[j].size()));
    for (int32_t p : quads[j]) {
      const int along = p % n;  // front and back points share the outline point's normal
      const int normal = along == j ? 2 * v0 + 1 : 2 * v1;
      out.push_back(p);
      out.push_back(normal);
    }
  }
  out.push_back(0);
  return out;
}

std::vector<int32_t> JoinFlatRuns(std::span<const Vec3> points, std::span<const Vec3> normals,
                                  std::span<const int32_t> faces) {
  struct Corner {
    int32_t point, normal;
  };
  using Quad = std::array<Corner, 4>;
  std::vector<int32_t> out;
  auto valid = [&](Corner c) {
    return c.point >= 0 && static_cast<size_t>(c.point) < points.size() && c.normal >= 0 &&
           static_cast<size_t>(c.normal) < normals.size();
  };
  auto unit_of = [&](const Quad& q) {
    const int32_t c[4] = {q[0].point, q[1].point, q[2].point, q[3].point};
    return Normalized(FaceNormal(points, c));
  };
  // Alike within float rounding: the lit colours of the corners are then the same.
  auto same = [](Vec3 a, Vec3 b) { return Dot(a, b) > 1 - 1e-6f; };
  auto emit = [&](const Quad& q) {
    out.push_back(4);
    for (Corner c : q) out.insert(out.end(), {c.point, c.normal});
  };
  bool have = false;
  Quad run{};
  Vec3 run_unit{};
  size_t i = 0;
  for (; i < faces.size() && faces[i] > 0; i += 1 + 2 * static_cast<size_t>(faces[i])) {
    const int32_t count = faces[i];
    if (i + 1 + 2 * static_cast<size_t>(count) > faces.size()) break;
    bool quad = count == 4;
    Quad q{};
    for (int c = 0; c < 4 && quad; ++c) {
      q[c] = {faces[i + 1 + 2 * c], faces[i + 2 + 2 * c]};
      quad = valid(q[c]);
    }
    if (!quad) {  // anything but a quad goes on as it is
      if (have) emit(run);
      have = false;
      out.insert(out.end(), faces.begin() + static_cast<std::ptrdiff_t>(i),
                 faces.begin() + static_cast<std::ptrdiff_t>(i + 1 + 2 * static_cast<size_t>(count)));
      continue;
    }
    const Vec3 unit = unit_of(q);
    if (have && same(unit, run_unit)) {
      // q goes on from the run's last edge: two neighbouring corners of the run (its end)
      // are two neighbouring corners of q the other way round, each with the same normal.
      bool joins = true;  // every corner shaded alike
      const Vec3 n0 = normals[run[0].normal];
      for (Corner c : run) joins = joins && same(normals[c.normal], n0);
      for (Corner c : q) joins = joins && same(normals[c.normal], n0);
      if (joins && JoinOnto(points, run, q)) continue;
    }
    if (have) emit(run);
    run = q;
    run_unit = unit;
    have = true;
  }
  if (have) emit(run);
  out.push_back(0);
  return out;
}
