#include "preview3d/stand_shapes.h"

#include <algorithm>
#include <cmath>

#include "preview3d/stand_tables.h"

namespace {

struct Xz {
  float x, z;
};

// The octagon outline: the square of half side h with each corner cut by `cut`.
std::array<Xz, 8> Octagon(float h, float cut, float x0, float z0) {
  return {{{x0 - h + cut, z0 - h}, {x0 + h - cut, z0 - h}, {x0 + h, z0 - h + cut}, {x0 + h, z0 + h - cut},
           {x0 + h - cut, z0 + h}, {x0 - h + cut, z0 + h}, {x0 - h, z0 + h - cut}, {x0 - h, z0 - h + cut}}};
}

float Towards(float v, float centre, float by) { return v < centre ? v + by : (v > centre ? v - by : v); }

// 24 points of a chamfered octagon: 0-7 top moved in by the chamfer, 8-15 bottom, 16-23
// the lower edge of the chamfer. `room` is how far the top can move in before its edges
// cross; the chamfer is at most that and the slab's height, or the faces turn inside out.
int ChamferedOctagon(VertexBuffer& vb, const std::array<Xz, 8>& o, float height, float chamfer, float room,
                     float x0, float yTop, float z0) {
  chamfer = std::min({chamfer, std::max(height, 0.0f), std::max(room, 0.0f)});
  for (int i = 0; i < 8; ++i) {
    vb.points[i] = {Towards(o[i].x, x0, chamfer), yTop, Towards(o[i].z, z0, chamfer)};
    vb.points[8 + i] = {o[i].x, yTop - height, o[i].z};
    vb.points[16 + i] = {o[i].x, yTop - chamfer, o[i].z};
  }
  return 24;
}

// One point of the rounded outline: corner centre by the signs of the circle point (a zero
// coordinate belongs to the corner on the positive side), `centre_in` from the edges.
Xz RoundedPoint(int i, float h, float centre_in, float r) {
  const CirclePoint c = UnitCircle16[i];
  float cx = c.x < 0 ? centre_in - h : h - centre_in;
  float cz = c.y < 0 ? centre_in - h : h - centre_in;
  return {cx + r * c.x, cz + r * c.y};
}

}  // namespace

int SquarePrism(VertexBuffer& vb, float size, float height, float chamfer, float x0, float yTop, float z0) {
  const float h = size / 2;
  if (MakesChamfer(chamfer)) {
    // The corners are cut by the chamfer as well, so the top has room for half the size.
    const float c = std::min({chamfer, h / 2, std::max(height, 0.0f)});
    return ChamferedOctagon(vb, Octagon(h, c, x0, z0), height, c, h / 2, x0, yTop, z0);
  }
  const Xz o[4] = {{x0 - h, z0 - h}, {x0 + h, z0 - h}, {x0 + h, z0 + h}, {x0 - h, z0 + h}};
  for (int i = 0; i < 4; ++i) {
    vb.points[i] = {o[i].x, yTop, o[i].z};
    vb.points[4 + i] = {o[i].x, yTop, o[i].z};
    vb.points[8 + i] = {o[i].x, yTop - height, o[i].z};
  }
  return 12;
}

int OctagonPrism(VertexBuffer& vb, float size, float height, float chamfer, float cut, float x0, float yTop,
                 float z0) {
  const auto o = Octagon(size / 2, cut, x0, z0);
  if (MakesChamfer(chamfer)) return ChamferedOctagon(vb, o, height, chamfer, size / 2 - cut, x0, yTop, z0);
  for (int i = 0; i < 8; ++i) {
    vb.points[i] = {o[i].x, yTop, o[i].z};
    vb.points[8 + i] = {o[i].x, yTop, o[i].z};
    vb.points[16 + i] = {o[i].x, yTop - height, o[i].z};
  }
  return 24;
}

int RoundedPrism(VertexBuffer& vb, float size, float height, float chamfer, float radius) {
  const float h = size / 2;
  const bool chamfered = MakesChamfer(chamfer);
  // A chamfer deeper than the slab or wider than half of it would turn the faces inside out.
  const float c = chamfered ? std::min({chamfer, std::max(height, 0.0f), std::max(h, 0.0f)}) : 0;
  // The top outline lies c inside the full one: where the radius is at least c it keeps the
  // corner centres with radius r - c; a smaller radius would go negative and twist the
  // corners, so the top's corners are sharp there and their centres c in from the edges.
  const float inner_r = std::max(radius - c, 0.0f);
  const float inner_centre = std::max(radius, c);
  for (int i = 0; i < 16; ++i) {
    const Xz full = RoundedPoint(i, h, radius, radius);
    vb.points[i] = {full.x, -height, full.z};
    if (chamfered) {
      const Xz inner = RoundedPoint(i, h, inner_centre, inner_r);
      vb.points[16 + i] = {inner.x, 0, inner.z};
      vb.points[32 + i] = {full.x, -c, full.z};
    } else {
      vb.points[16 + i] = {full.x, 0, full.z};
      vb.points[32 + i] = {full.x, 0, full.z};
    }
  }
  return 48;
}

int BoxMesh(VertexBuffer& vb, float width, float height, float depth, float x0, float yBottom, float z0) {
  const float w = width / 2, d = depth / 2;
  const Vec3 front[4] = {{x0 - w, yBottom + height, z0 - d},
                         {x0 + w, yBottom + height, z0 - d},
                         {x0 + w, yBottom, z0 - d},
                         {x0 - w, yBottom, z0 - d}};
  for (int i = 0; i < 4; ++i) {
    vb.points[i] = front[i];
    vb.points[4 + i] = {front[i].x, front[i].y, z0 + d};
  }
  return 8;
}

int CylinderMesh(VertexBuffer& vb, int count, float radius, float height, float x0, float yBottom, float z0) {
  const int n = count < 0 ? 0 : (count > 16 ? 16 : count);
  for (int i = 0; i < n; ++i) {
    const CirclePoint c = UnitCircle16[i];
    vb.points[i] = {x0 + radius * c.x, yBottom, z0 + radius * c.y};
    vb.points[n + i] = {x0 + radius * c.x, yBottom + height, z0 + radius * c.y};
  }
  return 2 * n;
}

int BulbCupMesh(VertexBuffer& vb, std::vector<int32_t>& faces, float x0, float yBase, float z0) {
  const float radius[3] = {1.0f, 2.25f, 2.25f}, rise[3] = {0.0f, 1.5f, 2.3f};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 16; ++i) {
      const CirclePoint c = UnitCircle16[i];
      vb.points[16 * k + i] = {x0 + radius[k] * c.x, yBase + rise[k], z0 + radius[k] * c.y};
    }
  faces.clear();
  for (int k = 0; k < 2; ++k)
    for (int m = 15; m >= 0; --m)
      faces.insert(faces.end(), {4, 16 + m + 16 * k, m + 16 * k, (m + 1) % 16 + 16 * k, 16 + (m + 1) % 16 + 16 * k});
  faces.push_back(16);
  for (int i = 15; i >= 0; --i) faces.push_back(i);
  faces.push_back(0);
  return 48;
}

int ShadeDomeMesh(VertexBuffer& vb, const StandParams& p, float yOffset) {
  const auto& s = UnitSphere();
  const float r = p.shade_size / 2;
  for (int i = 0; i < 225; ++i)
    vb.points[i] = {s[i].x * r, p.shade_pos_y + std::fabs(s[i].y) * r + yOffset, s[i].z * r};
  return 225;
}

int ShadeCapMesh(VertexBuffer& vb, const StandParams& p, float yOffset) {
  const auto& s = UnitSphere();
  const float r = p.shade_board_size / 2;
  for (int i = 0; i < 225; ++i) {
    const float y = s[i].y < 0 ? p.shade_board_pos_y + yOffset
                               : p.shade_board_height * s[i].y + p.shade_board_pos_y + yOffset;
    vb.points[i] = {s[i].x * r, y, s[i].z * r};
  }
  return 225;
}

int OutlineWallMesh(float width, float height, float x0, float y0, float z0, const Outline& outline,
                    bool reversed, float board_depth, int picture_width, int picture_height,
                    std::vector<Vec3>& points, std::vector<int32_t>& faces) {
  const int n = static_cast<int>(outline.points.size());
  points.assign(2 * static_cast<size_t>(n), Vec3{});
  faces.clear();
  faces.reserve(5 * static_cast<size_t>(n));
  if (picture_width <= 0 || picture_height <= 0) {
    faces.push_back(0);
    return 2 * n;
  }
  for (int i = 0; i < n; ++i) {
    const float px = static_cast<float>(outline.points[i].x), py = static_cast<float>(outline.points[i].y);
    const float x = reversed ? x0 + width / 2 - px * width / picture_width : x0 + px * width / picture_width - width / 2;
    const float y = y0 + height - py * height / picture_height;
    points[i] = {x, y, z0 - board_depth / 2};
    points[n + i] = {x, y, z0 + board_depth / 2};
  }
  for (int j = 0; j + 1 < n; ++j) {
    if (reversed)
      faces.insert(faces.end(), {4, j, j + 1, n + j + 1, n + j});
    else
      faces.insert(faces.end(), {4, n + j, n + j + 1, j + 1, j});
  }
  faces.push_back(0);
  return 2 * n;
}

std::vector<OutlinePoint> TexelOutline(const std::vector<OutlinePoint>& points) {
  std::vector<OutlinePoint> out;
  if (points.empty()) return out;
  out.push_back(points[0]);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const OutlinePoint a = points[i], b = points[i + 1];
    const size_t own = out.size();  // points from here on belong to this edge's staircase
    auto move_to = [&](OutlinePoint p) {
      if (out.back() == p) return;
      // A step on along the same border line (or back along it) replaces the last corner.
      if (out.size() > own) {
        const OutlinePoint q = out[out.size() - 2], r = out.back();
        if ((q.x == r.x && r.x == p.x) || (q.y == r.y && r.y == p.y)) {
          out.back() = p;
          if (out.size() > own && out[out.size() - 2] == p) out.pop_back();
          return;
        }
      }
      out.push_back(p);
    };
    if (a.x != b.x && a.y != b.y) {
      // The same numbers as the fill: x where the edge meets the centre of row y, and the
      // first covered pixel ceil(x - 0.5) on either side of it.
      const OutlinePoint hi = a.y < b.y ? a : b, lo = a.y < b.y ? b : a;
      const double slope = (static_cast<double>(lo.x) - hi.x) / (static_cast<double>(lo.y) - hi.y);
      const double x_at_top = hi.x + 0.5 * slope;
      auto border = [&](int32_t y) { return static_cast<int32_t>(std::ceil(x_at_top + (y - hi.y) * slope - 0.5)); };
      if (a.y < b.y) {
        for (int32_t y = a.y; y < b.y; ++y) {
          move_to({border(y), y});
          move_to({border(y), y + 1});
        }
      } else {
        for (int32_t y = a.y - 1; y >= b.y; --y) {
          move_to({border(y), y + 1});
          move_to({border(y), y});
        }
      }
    }
    move_to(b);
    if (out.back() != b) out.push_back(b);
  }
  return out;
}
