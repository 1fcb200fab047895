/*
 * Supplies the fixed geometry of the stand's shapes as point arrays and flat integer lists. The
 * sphere and the face lists are built on first use in function-local statics, so the returned
 * references and spans stay valid until the program ends and callers share one copy. Small helpers
 * append the faces, and each list is closed by a single 0. The indices are right only for points
 * written in the matching ring order, so a plain list must not be paired with chamfered points.
 */
#include "preview3d/stand_tables.h"

#include <cmath>
#include <numbers>
#include <vector>

const std::array<CirclePoint, 16> UnitCircle16 = {{{0, -1},       {-0.38f, -0.92f}, {-0.71f, -0.71f},
                                                   {-0.92f, -0.38f}, {-1, 0},         {-0.92f, 0.38f},
                                                   {-0.71f, 0.71f},  {-0.38f, 0.92f}, {0, 1},
                                                   {0.38f, 0.92f},   {0.71f, 0.71f},  {0.92f, 0.38f},
                                                   {1, 0},           {0.92f, -0.38f}, {0.71f, -0.71f},
                                                   {0.38f, -0.92f}}};

const std::array<Vec3, 8> BoxNormals = {{{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
                                         {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}};

const std::array<Vec3, 225>& UnitSphere() {
  static const std::array<Vec3, 225> points = [] {
    std::array<Vec3, 225> p{};
    const double pi = std::numbers::pi;
    for (int j = 0; j < 15; ++j)
      for (int k = 0; k < 15; ++k) {
        // Meridian 14 repeats meridian 0 exactly.
        const double lon = 2 * pi * (j % 14) / 14, lat = pi * k / 14;
        // j = 0, k = 7 gives lon 0 and lat pi/2, the equator point (0, 0, -1) up to rounding.
        // Without the remainder above, sin(2 * pi) would not be exactly 0 and the seam's two
        // meridians could differ slightly.
        p[j * 15 + k] = {static_cast<float>(-std::sin(lon) * std::sin(lat)), static_cast<float>(-std::cos(lat)),
                         static_cast<float>(-std::cos(lon) * std::sin(lat))};
      }
    return p;
  }();
  return points;
}

// The range check keeps the index inside the nine entries: 9 or -1 gives 0.
uint32_t GrainColor(int pattern) { return pattern >= 1 && pattern <= 8 ? GrainColors[pattern] : 0; }

namespace {

using List = std::vector<int32_t>;

void Face(List& l, std::initializer_list<int32_t> corners) {
  l.push_back(static_cast<int32_t>(corners.size()));
  l.insert(l.end(), corners);
}

// A step of -1 lists a ring backwards and so turns the face the other way: first 7, count 8 gives
// 8, 7, 6, ..., 0.
void Run(List& l, int first, int count, int step) {  // one face of `count` corners
  l.push_back(count);
  for (int i = 0; i < count; ++i) l.push_back(first + i * step);
}

List WithNormals(std::initializer_list<std::initializer_list<int32_t>> faces) {
  List l;
  for (auto f : faces) {
    // The count is of corners, not of integers: {0, 1, 2, 3} becomes 4, 0, 0, 1, 1, 2, 2, 3, 3.
    l.push_back(static_cast<int32_t>(f.size()));
    for (int32_t i : f) {
      l.push_back(i);
      l.push_back(i);
    }
  }
  l.push_back(0);
  return l;
}

// The 16 side quads (a + m, b + m, b + (m+1) mod 16, a + (m+1) mod 16) for m = 15 down to 0.
void RoundSides(List& l, int a, int b) {
  // The remainder closes the ring: with a = 16 and b = 0, m = 15 gives 31, 15, 0, 16.
  for (int m = 15; m >= 0; --m) Face(l, {a + m, b + m, b + (m + 1) % 16, a + (m + 1) % 16});
}

}  // namespace

std::span<const int32_t> SphereFaces() {
  static const List l = [] {
    List r;
    for (int j = 0; j < 14; ++j)
      for (int k = 0; k < 14; ++k) {
        // Both loops stop at 13 because a cell reaches to the next meridian and the next point up;
        // the last cell has a = 208 and a + 16 = 224, the last point. At the poles one triangle of
        // each cell collapses to no area.
        int a = 15 * j + k;
        Face(r, {a, a + 15, a + 1});
        Face(r, {a + 1, a + 15, a + 16});
      }
    r.push_back(0);
    return r;
  }();
  return l;
}

std::span<const int32_t> BoxFacesWithNormals() {
  static const List l = WithNormals({{0, 1, 2, 3}, {7, 6, 5, 4}, {3, 7, 4, 0}, {1, 5, 6, 2}, {0, 4, 5, 1}, {3, 2, 6, 7}});
  return l;
}

std::span<const int32_t> BoardFacesWithNormals() {
  static const List l = WithNormals({{0, 1, 2, 3}, {7, 6, 5, 4}});
  return l;
}

std::span<const int32_t> SquarePlainFaces() {
  static const List l = [] {
    List r;
    Face(r, {3, 2, 1, 0});
    Face(r, {8, 9, 10, 11});
    // The sides start from 4-7, a second set of points, so they share none with the top face 0-3.
    // i = 3 wraps to 7, 4, 8, 11.
    for (int i = 0; i < 4; ++i) Face(r, {4 + i, 4 + (i + 1) % 4, 8 + (i + 1) % 4, 8 + i});
    r.push_back(0);
    return r;
  }();
  return l;
}

std::span<const int32_t> OctagonPlainFaces() {
  static const List l = [] {
    List r;
    Run(r, 7, 8, -1);
    Run(r, 16, 8, 1);
    for (int i = 0; i < 8; ++i) Face(r, {8 + i, 8 + (i + 1) % 8, 16 + (i + 1) % 8, 16 + i});
    r.push_back(0);
    return r;
  }();
  return l;
}

std::span<const int32_t> ChamferedPrismFaces() {
  static const List l = [] {
    List r;
    // Here the bottom is 8-15 and the ring between side and chamfer is 16-23, whereas the plain
    // octagon has its bottom at 16-23.
    Run(r, 7, 8, -1);
    Run(r, 8, 8, 1);
    for (int i = 0; i < 8; ++i) Face(r, {16 + i, 16 + (i + 1) % 8, 8 + (i + 1) % 8, 8 + i});
    for (int i = 0; i < 8; ++i) Face(r, {i, (i + 1) % 8, 16 + (i + 1) % 8, 16 + i});
    r.push_back(0);
    return r;
  }();
  return l;
}

std::span<const int32_t> RoundedPlainFaces() {
  static const List l = [] {
    List r;
    RoundSides(r, 16, 0);
    Run(r, 15, 16, -1);
    Run(r, 32, 16, 1);
    r.push_back(0);
    return r;
  }();
  return l;
}

std::span<const int32_t> RoundedChamferedFaces() {
  static const List l = [] {
    List r;
    // The sides end at ring 32-47, where the chamfers take over up to the top at 16-31; in the
    // plain list 32-47 is the top itself.
    RoundSides(r, 32, 0);
    for (int m = 15; m >= 0; --m) Face(r, {16 + m, 32 + m, 32 + (m + 1) % 16, 16 + (m + 1) % 16});
    Run(r, 15, 16, -1);
    Run(r, 16, 16, 1);
    r.push_back(0);
    return r;
  }();
  return l;
}

std::span<const int32_t> CylinderFaces() {
  static const List l = [] {
    List r;
    RoundSides(r, 16, 0);
    Run(r, 15, 16, -1);
    Run(r, 16, 16, 1);
    r.push_back(0);
    return r;
  }();
  return l;
}
