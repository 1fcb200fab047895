/*
 * Carries out the transform arithmetic for row vectors: rows 0 to 2 of a matrix say where the axes
 * go and row 3 holds the move. The builders start from the identity that a new Mat4 holds and
 * overwrite the rows they need. Points take row 3 into account, directions leave it out.
 */
#include "scene3d/math3d.h"

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}

Vec3 TransformPoint(Vec3 p, const Mat4& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

Vec3 TransformDirection(Vec3 d, const Mat4& m) {
  return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
          d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
          d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

Mat4 RotationMatrix(Vec3 axis, float radians) {
  Vec3 a = Normalized(axis);
  Mat4 r;
  if (a == Vec3{}) return r;
  // Rodrigues' formula for row vectors in a left-handed frame: the same matrix as the
  // right-handed column-vector form, transposed, which turns clockwise seen down the axis.
  float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  float x = a.x, y = a.y, z = a.z;
  // For a quarter turn about z, c = 0 and s = 1, so this row is (0, 1, 0): the x axis lands on y.
  r.m[0] = {t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0};
  r.m[1] = {t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0};
  r.m[2] = {t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0};
  r.m[3] = {0, 0, 0, 1};
  return r;
}

Mat4 TranslationMatrix(Vec3 t) {
  Mat4 r;
  r.m[3] = {t.x, t.y, t.z, 1};
  return r;
}

Mat4 InverseRigid(const Mat4& m) {
  Mat4 r;
  // The transpose undoes a pure turn only; with scaling in the matrix the result would not be the
  // inverse.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[j][i];
  // The move is negated and carried through the inverse turn, so the loop above must have filled r
  // first. Without a turn, (1, 2, 3) becomes (-1, -2, -3).
  for (int j = 0; j < 3; ++j)
    r.m[3][j] = -(m.m[3][0] * r.m[0][j] + m.m[3][1] * r.m[1][j] + m.m[3][2] * r.m[2][j]);
  for (int i = 0; i < 3; ++i) r.m[i][3] = 0;
  r.m[3][3] = 1;
  return r;
}
