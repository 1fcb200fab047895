#include "preview3d/night_scene.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "preview3d/stand_tables.h"

namespace {

constexpr int kBase = 2, kShade = 4, kBulbPart = 5;

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The running sum at a real texel position (x in 0..width, y in 0..height): the bilinear
// mix of the four sums round it, which is exact for a texture of constant texels.
float SumAt(const Transmission& t, float x, float y) {
  const int w = t.width;
  int i = std::min(static_cast<int>(x), w - 1), j = std::min(static_cast<int>(y), t.height - 1);
  const float fx = x - i, fy = y - j;
  const int32_t* row = t.sum.data() + static_cast<size_t>(j) * (w + 1);
  const int32_t* next = row + (w + 1);
  const float top = row[i] + (row[i + 1] - row[i]) * fx;
  const float bottom = next[i] + (next[i + 1] - next[i]) * fx;
  return top + (bottom - top) * fy;
}

// The share of the box (x0..x1, y0..y1) in texels that lets light through: the cut-out
// texels inside the texture, and everything outside it (light passes beside the board).
float BoxPassing(const Transmission* t, int width, int height, float x0, float x1, float y0, float y1) {
  const float total = (x1 - x0) * (y1 - y0);
  const float cx0 = std::clamp(x0, 0.0f, static_cast<float>(width)), cx1 = std::clamp(x1, 0.0f, static_cast<float>(width));
  const float cy0 = std::clamp(y0, 0.0f, static_cast<float>(height)), cy1 = std::clamp(y1, 0.0f, static_cast<float>(height));
  const float inside = (cx1 - cx0) * (cy1 - cy0);
  float open = 0;
  if (t && inside > 0) {
    // Most boxes lie all in wood or all in a cut-out: the whole texels round the box tell
    // that with four sums; only a box across an edge needs the exact share.
    const int ix0 = static_cast<int>(cx0), iy0 = static_cast<int>(cy0);
    const int ix1 = std::min(static_cast<int>(std::ceil(cx1)), width), iy1 = std::min(static_cast<int>(std::ceil(cy1)), height);
    const int stride = width + 1;
    const int32_t* sum = t->sum.data();
    const int32_t whole = sum[iy1 * stride + ix1] - sum[iy0 * stride + ix1] - sum[iy1 * stride + ix0] + sum[iy0 * stride + ix0];
    if (whole == 0)
      open = 0;
    else if (whole == (ix1 - ix0) * (iy1 - iy0))
      open = inside;
    else
      open = SumAt(*t, cx1, cy1) - SumAt(*t, cx0, cy1) - SumAt(*t, cx1, cy0) + SumAt(*t, cx0, cy0);
  }
  return Clamp01((open + total - inside) / total);
}

// The panes of one board mesh: its first two faces (front and back) as parallelograms
// through their corners 0, 1 and the last one.
void AddBoardPanes(NightScene& n, const Frame& frame, const Mat4& to_stand, int board,
                   std::map<const Texture*, int>& maps) {
  if (frame.visuals.empty() || !frame.visuals[0]) return;
  const MeshBuilder& mesh = *frame.visuals[0];
  for (size_t f = 0; f < std::min<size_t>(2, mesh.faces.size()); ++f) {
    const Face& face = mesh.faces[f];
    if (face.corner_count < 3) continue;
    const FaceCorner& c0 = mesh.corners[face.first_corner];
    const FaceCorner& c1 = mesh.corners[face.first_corner + 1];
    const FaceCorner& c3 = mesh.corners[face.first_corner + face.corner_count - 1];
    NightPane pane;
    pane.board = board;
    pane.origin = TransformPoint(mesh.points[c0.point], to_stand);
    pane.s_axis = TransformPoint(mesh.points[c1.point], to_stand) - pane.origin;
    pane.t_axis = TransformPoint(mesh.points[c3.point], to_stand) - pane.origin;
    pane.normal = Normalized(Cross(pane.s_axis, pane.t_axis));
    const float ss = Dot(pane.s_axis, pane.s_axis), tt = Dot(pane.t_axis, pane.t_axis);
    if (!(ss > 0) || !(tt > 0) || Length(pane.normal) == 0) continue;
    pane.plane = Dot(pane.normal, pane.origin);
    pane.inv_ss = 1 / ss;
    pane.inv_tt = 1 / tt;
    pane.u0 = c0.u;
    pane.u_s = c1.u - c0.u;
    pane.u_t = c3.u - c0.u;
    pane.v0 = c0.v;
    pane.v_s = c1.v - c0.v;
    pane.v_t = c3.v - c0.v;
    const Texture* tex = face.texture.get();
    if (tex && tex->decal_transparency && tex->width > 0 && tex->height > 0 &&
        tex->texels.size() == static_cast<size_t>(tex->width) * tex->height) {
      auto [it, added] = maps.emplace(tex, static_cast<int>(n.transmissions.size()));
      if (added) n.transmissions.push_back(MakeTransmission(tex->width, tex->height, tex->texels, tex->transparent_color));
      pane.transmission = it->second;
    }
    n.panes.push_back(pane);
  }
}

// The share of a pane that the LED's disc, seen from p, shows through it; 1 when the line
// from p to the LED does not cross the pane.
float PanePassing(const NightScene& n, const NightPane& pane, Vec3 p, Vec3 d) {
  const float dp = Dot(pane.normal, p) - pane.plane;
  const float dl = Dot(pane.normal, n.led) - pane.plane;
  if (!((dp > 1e-4f && dl < 0) || (dp < -1e-4f && dl > 0))) return 1;
  const float t = dp / (dp - dl);
  const Vec3 r = p + d * t - pane.origin;
  const float s = Dot(r, pane.s_axis) * pane.inv_ss, q = Dot(r, pane.t_axis) * pane.inv_tt;
  // The LED's disc seen from p covers a disc of radius led_radius * t on the pane.
  const float rho = std::max(n.led_radius * t, 1e-3f);
  const float ms = rho * std::sqrt(pane.inv_ss), mq = rho * std::sqrt(pane.inv_tt);
  if (s < -ms || s > 1 + ms || q < -mq || q > 1 + mq) return 1;
  const Transmission* tr = pane.transmission >= 0 ? &n.transmissions[pane.transmission] : nullptr;
  if (!tr) return BoxPassing(nullptr, 1, 1, s - ms, s + ms, q - mq, q + mq);  // wood all over
  // In texels of the texture.
  const int tw = tr->width, th = tr->height;
  const float u = pane.u0 + pane.u_s * s + pane.u_t * q;
  const float v = pane.v0 + pane.v_s * s + pane.v_t * q;
  const float x = u * tw, y = (1 - v) * th;
  const float rx = std::max((std::fabs(pane.u_s) * ms + std::fabs(pane.u_t) * mq) * tw, 0.5f);
  const float ry = std::max((std::fabs(pane.v_s) * ms + std::fabs(pane.v_t) * mq) * th, 0.5f);
  return BoxPassing(tr, tw, th, x - rx, x + rx, y - ry, y + ry);
}

// The dome lets light leave only below its rim: each crossing of its sphere above the rim
// stops it, softly over the LED's disc as seen from p.
float DomePassing(const NightScene& n, Vec3 p, Vec3 d) {
  const Vec3 pc = p - n.dome_centre;
  const float a = Dot(d, d), b = Dot(pc, d), c = Dot(pc, pc) - n.dome_radius * n.dome_radius;
  const float disc = b * b - a * c;
  if (!(disc > 0) || !(a > 0)) return 1;
  const float root = std::sqrt(disc);
  float passing = 1;
  for (float u : {(-b - root) / a, (-b + root) / a}) {
    if (!(u > 1e-4f && u < 1 - 1e-4f)) continue;
    const float y = p.y + d.y * u;
    const float rho = std::max(n.led_radius * u, 1e-3f);
    passing *= Clamp01(0.5f + (n.dome_centre.y - y) / (2 * rho));
  }
  return passing;
}

// An upright cylinder on the axis stops the light where the line from p to the LED passes
// within its radius between its ends.
float CylinderPassing(const NightScene& n, const NightCylinder& cyl, Vec3 p, Vec3 d) {
  float ua = 0, ub = 1;
  if (std::fabs(d.y) > 1e-6f) {
    float u0 = (cyl.y0 - p.y) / d.y, u1 = (cyl.y1 - p.y) / d.y;
    if (u0 > u1) std::swap(u0, u1);
    ua = std::max(ua, u0);
    ub = std::min(ub, u1);
  } else if (p.y < cyl.y0 || p.y > cyl.y1) {
    return 1;
  }
  if (!(ub > ua)) return 1;
  const float dd = d.x * d.x + d.z * d.z;
  float u = dd > 0 ? -(p.x * d.x + p.z * d.z) / dd : ua;
  u = std::clamp(u, ua, ub);
  const float x = p.x + d.x * u, z = p.z + d.z * u;
  const float rho = std::max(n.led_radius * u, 1e-3f);
  const float q = x * x + z * z, outer = cyl.radius + rho;
  if (q >= outer * outer) return 1;
  return Clamp01((std::sqrt(q) - cyl.radius) / (2 * rho) + 0.5f);
}

// The base as a box: the line from p to the LED through it is stopped.
float BasePassing(const NightScene& n, Vec3 p, Vec3 d) {
  float ua = 1e-4f, ub = 1;
  const float lo[3] = {-n.base_half, n.base_bottom, -n.base_half}, hi[3] = {n.base_half, 0, n.base_half};
  const float o[3] = {p.x, p.y, p.z}, dir[3] = {d.x, d.y, d.z};
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(dir[k]) < 1e-7f) {
      if (o[k] <= lo[k] || o[k] >= hi[k]) return 1;
      continue;
    }
    float u0 = (lo[k] - o[k]) / dir[k], u1 = (hi[k] - o[k]) / dir[k];
    if (u0 > u1) std::swap(u0, u1);
    ua = std::max(ua, u0);
    ub = std::min(ub, u1);
    if (!(ub > ua + 1e-5f)) return 1;
  }
  return 0;
}

}  // namespace

Transmission MakeTransmission(int width, int height, const std::vector<uint32_t>& texels, uint32_t transparent) {
  Transmission t;
  t.width = width;
  t.height = height;
  t.sum.assign(static_cast<size_t>(width + 1) * (height + 1), 0);
  for (int y = 0; y < height; ++y) {
    int32_t row = 0;
    const uint32_t* src = texels.data() + static_cast<size_t>(y) * width;
    const int32_t* above = t.sum.data() + static_cast<size_t>(y) * (width + 1);
    int32_t* out = t.sum.data() + static_cast<size_t>(y + 1) * (width + 1);
    for (int x = 0; x < width; ++x) {
      row += (src[x] & 0xFFFFFF) == (transparent & 0xFFFFFF) ? 1 : 0;
      out[x + 1] = above[x + 1] + row;
    }
  }
  return t;
}

NightScene MakeNightScene(const PreviewState& s, const StandParams& p, const NightSettings& settings) {
  NightScene n;
  if (!SceneExists(s) || !s.part_frames[kBase]) return n;
  const Mat4 stand_to_world = WorldTransform(*s.part_frames[kBase]);
  const Mat4 world_to_stand = InverseRigid(stand_to_world);
  n.world_to_stand = world_to_stand;

  // The part round the bulb: the LED glows at its middle.
  const float pillar_top = p.pillar_height + (p.stand_type == 1 ? 2.3f : 0.0f);
  n.bulb_radius = std::max(p.led_size / 2, 0.0f);
  n.bulb_y0 = pillar_top;
  n.bulb_y1 = pillar_top + std::max(p.led_height, 0.0f);
  if (s.part_frames[kBulbPart] && !s.part_frames[kBulbPart]->visuals.empty()) {
    const Mat4 to_stand = WorldTransform(*s.part_frames[kBulbPart]) * world_to_stand;
    n.led = TransformPoint({0, (n.bulb_y0 + n.bulb_y1) / 2, 0}, to_stand);
  } else {
    n.led = {0, (n.bulb_y0 + n.bulb_y1) / 2, 0};
  }
  if (settings.led_height >= 0) n.led.y = settings.led_height;
  n.led_radius = settings.led_radius >= 0 ? settings.led_radius : std::max(p.led_size / 8, 0.05f);
  const uint32_t led = ColorRefToArgb(p.led_color);
  n.led_rgb[0] = ((led >> 16) & 0xFF) / 255.0f;
  n.led_rgb[1] = ((led >> 8) & 0xFF) / 255.0f;
  n.led_rgb[2] = (led & 0xFF) / 255.0f;

  std::map<const Texture*, int> maps;
  for (int b = 0; b < 2; ++b) {
    if (!s.part_frames[b]) continue;
    AddBoardPanes(n, *s.part_frames[b], WorldTransform(*s.part_frames[b]) * world_to_stand, b, maps);
  }

  // The solid shade: its dome's sphere, centred on the rim.
  if (p.shade_display == 1 && s.part_frames[kShade] && !s.part_frames[kShade]->visuals.empty()) {
    const float y_offset = p.shade_offset + p.led_height + pillar_top;
    n.dome = p.shade_size > 0;
    n.dome_centre = {0, p.shade_pos_y + y_offset, 0};
    n.dome_radius = p.shade_size / 2;
  }
  // The pillar and, on the round pillar, the cup the bulb sits in; a part that holds the
  // LED itself stops nothing.
  auto add_cylinder = [&](float radius, float y0, float y1) {
    const bool holds_led = std::hypot(n.led.x, n.led.z) < radius && n.led.y >= y0 && n.led.y <= y1;
    if (radius > 0 && y1 > y0 && !holds_led) n.pillar.push_back({radius, y0, y1});
  };
  add_cylinder(p.pillar_size / 2, 0, p.pillar_height);
  if (p.stand_type == 1) add_cylinder(2.25f, p.pillar_height, pillar_top);
  n.base_half = p.base_size / 2;
  n.base_bottom = -p.base_depth;

  n.wall = settings.wall;
  n.wall_z = settings.wall_distance;
  n.floor = settings.floor;
  n.floor_y = -p.base_depth - std::max(settings.floor_depth, 0.0f);
  return n;
}

float LightPassing(const NightScene& n, Vec3 p, NightSkip skip) {
  const Vec3 d = n.led - p;
  // A board lets through what both its faces let through: the least of the two, as the
  // same cut-out runs through both.
  float board_passing[2] = {1, 1};
  for (const NightPane& pane : n.panes) {
    if (pane.board == skip.board || pane.board < 0 || pane.board > 1) continue;
    float& b = board_passing[pane.board];
    b = std::min(b, PanePassing(n, pane, p, d));
  }
  float passing = board_passing[0] * board_passing[1];
  if (passing <= 0) return 0;
  if (n.dome && !skip.dome) passing *= DomePassing(n, p, d);
  for (const NightCylinder& c : n.pillar) passing *= CylinderPassing(n, c, p, d);
  if (n.base_half > 0 && passing > 0) passing *= BasePassing(n, p, d);
  return passing;
}

float Irradiance(const NightScene& n, Vec3 p, Vec3 normal, NightSkip skip) {
  const Vec3 d = n.led - p;
  const float dist2 = Dot(d, d);
  if (!(dist2 > 1e-6f)) return 0;
  const float cosine = Dot(normal, d) / std::sqrt(dist2);
  if (!(cosine > 0)) return 0;
  const float e = n.led_power * cosine / dist2;
  return e * LightPassing(n, p, skip);
}
