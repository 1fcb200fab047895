#include "preview3d/night_render.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The room's own colours (0..1): a pale wall, a wooden desk; and the night's faint light.
constexpr float kWall[3] = {0.84f, 0.82f, 0.78f};
constexpr float kDesk[3] = {0.66f, 0.52f, 0.36f};
constexpr float kNight[3] = {0.035f, 0.04f, 0.06f};
// How readily the wood and the shade glow with the light behind them (the glow nears its
// full strength, the surface's own colour, as that light grows), and its warm tint.
constexpr float kWoodGlow = 0.03f;
constexpr float kShadeGlow = 0.08f;
constexpr float kWarm[3] = {1.0f, 0.78f, 0.5f};

// Puts the scene's lights aside for the unlit pass and back afterwards.
class UnlitScene {
 public:
  explicit UnlitScene(Frame& scene) : scene_(scene), saved_(scene.lights) {
    scene.lights = {Light{LightKind::ambient, 1, 1, 1}};
  }
  ~UnlitScene() { scene_.lights = saved_; }
  UnlitScene(const UnlitScene&) = delete;
  UnlitScene& operator=(const UnlitScene&) = delete;

 private:
  Frame& scene_;
  std::vector<Light> saved_;
};

inline uint32_t Pack(const float c[3]) {
  auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (ch(c[0]) << 16) | (ch(c[1]) << 8) | ch(c[2]);
}

// Which board face a point of the stand lies on, or -1.
int BoardAt(const NightScene& n, Vec3 p) {
  for (const NightPane& pane : n.panes) {
    if (std::fabs(Dot(pane.normal, p) - pane.plane) > 0.05f) continue;
    const Vec3 r = p - pane.origin;
    const float s = Dot(r, pane.s_axis) * pane.inv_ss, t = Dot(r, pane.t_axis) * pane.inv_tt;
    if (s >= -0.01f && s <= 1.01f && t >= -0.01f && t <= 1.01f) return pane.board;
  }
  return -1;
}

bool OnDome(const NightScene& n, Vec3 p) {
  if (!n.dome || p.y < n.dome_centre.y - 0.05f) return false;
  // The dome is faceted: its faces lie up to a few per cent of its radius inside the sphere.
  return std::fabs(Length(p - n.dome_centre) - n.dome_radius) < 0.05f * n.dome_radius + 0.1f;
}

bool InBulb(const NightScene& n, Vec3 p) {
  if (p.y < n.bulb_y0 - 0.05f || p.y > n.bulb_y1 + 0.05f) return false;
  const float dx = p.x - n.led.x, dz = p.z - n.led.z, r = n.bulb_radius + 0.05f;
  return dx * dx + dz * dz <= r * r;
}

// What a point of the stand is to the light: 0 a part that only reflects it, 1 or 2 the
// front or back board's face, 3 the shade's dome (both glow with light from behind).
int Classify(const NightScene& n, Vec3 p) {
  const int board = BoardAt(n, p);
  if (board >= 0) return board + 1;
  return OnDome(n, p) ? 3 : 0;
}

NightSkip SkipFor(int cls) {
  NightSkip skip;
  if (cls == 1 || cls == 2) skip.board = cls - 1;
  skip.dome = cls == 3;
  return skip;
}

// The colour of a lit surface: its own colour under the night's light and the LED's.
void Lit(const float albedo[3], float e, const NightScene& n, float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = albedo[k] * (kNight[k] + e * n.led_rgb[k]);
}

}  // namespace

void RenderNight(PreviewState& s, const StandParams& p, const NightSettings& settings, Device& target) {
  RenderNight(s, p, settings, s.viewport, target);
}

void RenderNight(PreviewState& s, const StandParams& p, const NightSettings& settings, const Viewport& vp,
                 Device& target) {
  if (!SceneExists(s) || !vp.camera || vp.width <= 0 || vp.height <= 0) return;
  if (target.surface.width < vp.x + vp.width || target.surface.height < vp.y + vp.height)
    if (!CreateDevice(target, vp.x + vp.width, vp.y + vp.height)) return;
  target.quality = s.device.quality;
  {
    // The plain rasterizer: each pixel one surface's own colour and depth, which the LED then
    // lights (a pixel mixed from several surfaces would be lit as one of them); and it keeps
    // the night view within a drag's frame time.
    UnlitScene unlit(*s.scene);
    const bool plain = target.options.plain;
    target.options.plain = true;
    ClearViewport(vp, target, 0);
    RenderScene(vp, target, *s.scene);
    target.options.plain = plain;
  }
  const NightScene n = MakeNightScene(s, p, settings);

  // The camera's rays in the stand's axes: pixel (x, y) looks along d0 + dx * x + dy * y,
  // and a point at camera depth z lies at eye + ray * z.
  const Mat4 camera_to_stand = WorldTransform(*vp.camera) * n.world_to_stand;
  const float major = static_cast<float>(std::max(vp.width, vp.height));
  const float scale = major * 0.5f / vp.field;
  const float cx = vp.x + vp.width * 0.5f, cy = vp.y + vp.height * 0.5f;
  const Vec3 eye = TransformPoint({0, 0, 0}, camera_to_stand);
  const Vec3 dx = TransformDirection({1 / scale, 0, 0}, camera_to_stand);
  const Vec3 dy = TransformDirection({0, -1 / scale, 0}, camera_to_stand);
  const Vec3 d0 = TransformDirection({(0.5f - cx) / scale, (cy - 0.5f) / scale, 1}, camera_to_stand);
  auto ray = [&](int x, int y) { return d0 + dx * static_cast<float>(x) + dy * static_cast<float>(y); };

  const int w = target.surface.width;
  const int x0 = std::max(0, vp.x), x1 = std::min(w, vp.x + vp.width);
  const int y0 = std::max(0, vp.y), y1 = std::min(target.surface.height, vp.y + vp.height);
  const std::vector<float> depth = target.depth;  // the unlit pass's, read while pixels change
  const bool see_wall = n.wall && eye.z < n.wall_z;
  const bool see_floor = n.floor && eye.y > n.floor_y;
  const float inf = std::numeric_limits<float>::infinity();
  auto depth_at = [&](int x, int y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return 0.0f;
    return depth[static_cast<size_t>(y) * w + x];
  };

  // The wall or desk a pixel's ray meets first (ignoring the stand): 0 none, 1 wall, 2 desk.
  auto room_hit = [&](const Vec3& r, float& t) {
    int kind = 0;
    t = inf;
    if (see_wall && r.z > 0) {
      const float tw = (n.wall_z - eye.z) / r.z;
      if (tw >= vp.front && tw <= vp.back) {
        t = tw;
        kind = 1;
      }
    }
    if (see_floor && r.y < 0) {
      const float tf = (n.floor_y - eye.y) / r.y;
      if (tf >= vp.front && tf <= vp.back && tf < t) {
        t = tf;
        kind = 2;
      }
    }
    return kind;
  };
  // The light reaching the room on every fourth pixel both ways; a pixel between four close
  // values of its own plane mixes them, the rest (at a shadow's sharp edge) are worked out.
  constexpr int kStep = 4;
  const int gw = (x1 - x0) / kStep + 2, gh = (y1 - y0) / kStep + 2;
  constexpr float kUnknown = -1;
  std::vector<float> grid(static_cast<size_t>(gw) * gh, kUnknown);
  std::vector<uint8_t> grid_kind(grid.size(), 0);
  // Worked out when first asked for: points hidden behind the stand mostly never are.
  auto grid_at = [&](size_t g, uint8_t& kind) {
    if (grid[g] == kUnknown) {
      const int i = static_cast<int>(g % gw), j = static_cast<int>(g / gw);
      const Vec3 r = ray(x0 + kStep * i, y0 + kStep * j);
      float t;
      grid_kind[g] = static_cast<uint8_t>(room_hit(r, t));
      grid[g] = grid_kind[g] ? LightPassing(n, eye + r * t) : 0.0f;
    }
    kind = grid_kind[g];
    return grid[g];
  };
  auto room_light = [&](int x, int y, int kind, Vec3 q) {
    const int i = (x - x0) / kStep, j = (y - y0) / kStep;
    const size_t a = static_cast<size_t>(j) * gw + i;
    uint8_t k00, k10, k01, k11;
    const float c00 = grid_at(a, k00), c10 = grid_at(a + 1, k10), c01 = grid_at(a + gw, k01),
                c11 = grid_at(a + gw + 1, k11);
    const bool same_plane = k00 == kind && k10 == kind && k01 == kind && k11 == kind;
    const float lo = std::min(std::min(c00, c10), std::min(c01, c11));
    const float hi = std::max(std::max(c00, c10), std::max(c01, c11));
    // A soft ramp is mixed from the four; a sharp edge between them is worked out.
    if (!same_plane || hi - lo > 0.08f) return LightPassing(n, q);
    const float fx = ((x - x0) % kStep) * (1.0f / kStep), fy = ((y - y0) % kStep) * (1.0f / kStep);
    const float top = c00 + (c10 - c00) * fx, bottom = c01 + (c11 - c01) * fx;
    return top + (bottom - top) * fy;
  };

  // The same for the stand's surfaces: a pixel mixes the light of the four grid points round
  // it when they lie on the same kind of surface at nearly its depth and agree closely.
  constexpr uint8_t kNotStand = 255;
  std::vector<float> stand_grid(grid.size(), kUnknown), stand_z(grid.size(), 0);
  std::vector<uint8_t> stand_cls(grid.size(), kNotStand);
  auto stand_at = [&](size_t g, uint8_t& cls, float& z) {
    if (stand_grid[g] == kUnknown) {
      stand_grid[g] = 0;
      const int px = x0 + kStep * static_cast<int>(g % gw), py = y0 + kStep * static_cast<int>(g / gw);
      const float iz = depth_at(px, py);
      if (iz > 0) {
        const Vec3 pt = eye + ray(px, py) * (1 / iz);
        if (!InBulb(n, pt)) {
          stand_cls[g] = static_cast<uint8_t>(Classify(n, pt));
          stand_z[g] = 1 / iz;
          stand_grid[g] = LightPassing(n, pt, SkipFor(stand_cls[g]));
        }
      }
    }
    cls = stand_cls[g];
    z = stand_z[g];
    return stand_grid[g];
  };
  auto stand_light = [&](int x, int y, int cls, float z, Vec3 pt) {
    const int i = (x - x0) / kStep, j = (y - y0) / kStep;
    const size_t a = static_cast<size_t>(j) * gw + i;
    const size_t corner[4] = {a, a + 1, a + gw, a + gw + 1};
    float c[4];
    float lo = 2, hi = -1;
    for (int k = 0; k < 4; ++k) {
      uint8_t kc;
      float kz;
      c[k] = stand_at(corner[k], kc, kz);
      if (kc != cls || std::fabs(kz - z) > 0.01f * z) return LightPassing(n, pt, SkipFor(cls));
      lo = std::min(lo, c[k]);
      hi = std::max(hi, c[k]);
    }
    if (hi - lo > 0.08f) return LightPassing(n, pt, SkipFor(cls));
    const float fx = ((x - x0) % kStep) * (1.0f / kStep), fy = ((y - y0) % kStep) * (1.0f / kStep);
    const float top = c[0] + (c[1] - c[0]) * fx, bottom = c[2] + (c[3] - c[2]) * fx;
    return top + (bottom - top) * fy;
  };

  for (int y = y0; y < y1; ++y) {
    uint32_t* row = target.surface.pixels.data() + static_cast<size_t>(y) * w;
    for (int x = x0; x < x1; ++x) {
      const Vec3 r = ray(x, y);
      const float iz = depth[static_cast<size_t>(y) * w + x];
      const float z_stand = iz > 0 ? 1 / iz : inf;
      // The nearest of wall and desk in front of the stand's surface.
      float t;
      const int kind = room_hit(r, t);
      const float* room = kind == 1 ? kWall : kind == 2 ? kDesk : nullptr;
      float out[3] = {0, 0, 0};
      if (room && t < z_stand) {
        const Vec3 q = eye + r * t;
        const Vec3 to_led = n.led - q;
        const float d2 = Dot(to_led, to_led);
        const float cosine = (kind == 1 ? -to_led.z : to_led.y) / std::sqrt(d2);
        const float e = cosine > 0 && d2 > 1e-6f ? n.led_power * cosine / d2 * room_light(x, y, kind, q) : 0;
        Lit(room, e, n, out);
        target.depth[static_cast<size_t>(y) * w + x] = 1 / t;
      } else if (iz > 0) {
        const uint32_t c = row[x];
        const float albedo[3] = {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f};
        const Vec3 pt = eye + r * z_stand;
        if (InBulb(n, pt)) {
          for (int k = 0; k < 3; ++k) out[k] = n.led_rgb[k];
          row[x] = Pack(out);
          continue;
        }
        // The surface's turn from its neighbours: on each axis the neighbour nearer in depth.
        auto neighbour = [&](int ax, int ay, int bx, int by, Vec3& d) {
          const float za = depth_at(ax, ay), zb = depth_at(bx, by);
          const bool a_ok = za > 0, b_ok = zb > 0;
          if (!a_ok && !b_ok) return false;
          const bool use_a = a_ok && (!b_ok || std::fabs(za - iz) <= std::fabs(zb - iz));
          if (use_a) {
            d = eye + ray(ax, ay) * (1 / za) - pt;
          } else {
            d = pt - (eye + ray(bx, by) * (1 / zb));
          }
          return true;
        };
        Vec3 ex, ey;
        Vec3 nrm = r * -1.0f;
        if (neighbour(x + 1, y, x - 1, y, ex) && neighbour(x, y + 1, x, y - 1, ey)) {
          Vec3 c2 = Cross(ex, ey);
          if (Dot(c2, r) > 0) c2 = c2 * -1.0f;
          if (Length(c2) > 0) nrm = c2;
        }
        nrm = Normalized(nrm);
        const int cls = Classify(n, pt);
        const Vec3 to_led = n.led - pt;
        const float d2 = Dot(to_led, to_led);
        const float cosine = d2 > 1e-6f ? Dot(nrm, to_led) / std::sqrt(d2) : 0;
        if (cosine > 0) {
          Lit(albedo, n.led_power * cosine / d2 * stand_light(x, y, cls, z_stand, pt), n, out);
        } else {
          Lit(albedo, 0, n, out);
          // Wood and shade turned away from the LED glow with the light behind them.
          if (cls != 0 && cosine < 0) {
            const float behind = n.led_power * -cosine / d2 * stand_light(x, y, cls, z_stand, pt);
            const float e = 0.9f * (1 - std::exp(-behind * (cls == 3 ? kShadeGlow : kWoodGlow)));
            for (int k = 0; k < 3; ++k) out[k] += albedo[k] * e * kWarm[k] * n.led_rgb[k];
          }
        }
      } else {
        for (int k = 0; k < 3; ++k) out[k] = kNight[k] * 0.5f;
      }
      row[x] = Pack(out);
    }
  }
}

void RenderNightPreview(PreviewState& s, const StandParams& p, const NightSettings& settings) {
  if (!SceneExists(s) || !s.device_made) return;
  RenderNight(s, p, settings, s.device);
  if (s.present) s.present(s.device.surface);
}
