#pragma once
// Points, directions and 4x4 transforms of the left-handed scene (x right, y up, z away).
// Points are row vectors: a point p is carried to p * M, so M1 * M2 applies M1 first.

#include <array>
#include <cmath>

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
// The unit vector along a; a zero vector stays zero.
inline Vec3 Normalized(Vec3 a) {
  float l = Length(a);
  return l > 0 ? a * (1.0f / l) : Vec3{};
}

struct Mat4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  friend bool operator==(const Mat4&, const Mat4&) = default;
};

Mat4 operator*(const Mat4& a, const Mat4& b);
// p * M with w = 1.
Vec3 TransformPoint(Vec3 p, const Mat4& m);
// d * M without the translation (for directions and, with rigid transforms, normals).
Vec3 TransformDirection(Vec3 d, const Mat4& m);
// A turn of `radians` about `axis` (normalised here; a zero axis gives the identity),
// clockwise when looking along the axis towards the origin, as the left-handed scene has it.
Mat4 RotationMatrix(Vec3 axis, float radians);
Mat4 TranslationMatrix(Vec3 t);
// The inverse of a rigid transform (a turn and a move), e.g. the view transform of a camera.
Mat4 InverseRigid(const Mat4& m);
