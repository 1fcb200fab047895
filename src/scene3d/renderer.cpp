// The software renderer: camera-space transform, per-corner lighting, back-face culling,
// frustum clipping, then scan conversion with a 1/z depth buffer, Gouraud colours and
// perspective-correct, decal-aware texturing; or lit edges for wireframe meshes.
#include <algorithm>
#include <cmath>

#include "numeric/saturate.h"
#include "scene3d/viewport.h"

namespace {

struct LightSet {
  float ambient[3] = {0, 0, 0};
  struct Directional {
    Vec3 towards_light;  // camera space, unit length
    float color[3];
  };
  std::vector<Directional> directional;
};

// A polygon corner in camera space with its lit colour (0..255 per channel) and texture
// coordinates.
struct ClipVertex {
  float x, y, z;
  float r, g, b;
  float u, v;
};

struct ScreenVertex {
  float x, y;
  float invz;
  float r, g, b;
  float uz, vz;
};

struct ClipRect {
  int x0, y0, x1, y1;  // x1, y1 exclusive
};

// The view transform: the inverse of the camera's rigid world transform.
Mat4 InverseRigid(const Mat4& m) {
  Mat4 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[j][i];
  for (int j = 0; j < 3; ++j)
    r.m[3][j] = -(m.m[3][0] * r.m[0][j] + m.m[3][1] * r.m[1][j] + m.m[3][2] * r.m[2][j]);
  r.m[3][3] = 1;
  for (int i = 0; i < 3; ++i) r.m[i][3] = 0;
  return r;
}

void CollectLights(const Frame& f, const Mat4& view, LightSet& lights) {
  if (!f.lights.empty()) {
    Mat4 to_camera = WorldTransform(f) * view;
    for (const Light& l : f.lights) {
      if (l.kind == LightKind::ambient) {
        lights.ambient[0] += l.red;
        lights.ambient[1] += l.green;
        lights.ambient[2] += l.blue;
      } else {
        Vec3 d = Normalized(TransformDirection({0, 0, 1}, to_camera));
        lights.directional.push_back({d * -1.0f, {l.red, l.green, l.blue}});
      }
    }
  }
  for (const auto& c : f.children) CollectLights(*c, view, lights);
}

inline float Clamp255(float v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

inline uint32_t PackRgb(float r, float g, float b) {
  return (static_cast<uint32_t>(Clamp255(r)) << 16) | (static_cast<uint32_t>(Clamp255(g)) << 8) |
         static_cast<uint32_t>(Clamp255(b));
}

// The scan conversion of one triangle. Pixel centres lie at +0.5; a pixel is drawn when its
// centre is inside or on a left or top edge. Every edge's x at a row is computed from its
// upper end, so two triangles sharing an edge agree on it exactly (no gaps, no overlap).
template <bool kTextured>
void FillTriangle(Device& dev, const ClipRect& clip, const ScreenVertex& a, const ScreenVertex& b,
                  const ScreenVertex& c, const Texture* tex) {
  const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(det) > 1e-12f)) return;
  const float inv_det = 1.0f / det;
  auto grad = [&](float fa, float fb, float fc, float& ddx, float& ddy) {
    ddx = ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) * inv_det;
    ddy = ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) * inv_det;
  };
  float dzx, dzy, drx, dry, dgx, dgy, dbx, dby, dux = 0, duy = 0, dvx = 0, dvy = 0;
  grad(a.invz, b.invz, c.invz, dzx, dzy);
  grad(a.r, b.r, c.r, drx, dry);
  grad(a.g, b.g, c.g, dgx, dgy);
  grad(a.b, b.b, c.b, dbx, dby);
  if constexpr (kTextured) {
    grad(a.uz, b.uz, c.uz, dux, duy);
    grad(a.vz, b.vz, c.vz, dvx, dvy);
  }

  const ScreenVertex* v[3] = {&a, &b, &c};
  std::sort(v, v + 3, [](const ScreenVertex* p, const ScreenVertex* q) {
    return p->y < q->y || (p->y == q->y && p->x < q->x);
  });
  const ScreenVertex& v0 = *v[0];
  const ScreenVertex& v1 = *v[1];
  const ScreenVertex& v2 = *v[2];
  int y_begin = std::max(clip.y0, CeilToInt(v0.y - 0.5f));
  int y_end = std::min(clip.y1, CeilToInt(v2.y - 0.5f));
  if (y_begin >= y_end) return;
  const float slope02 = (v2.x - v0.x) / (v2.y - v0.y);
  const float slope01 = v1.y > v0.y ? (v1.x - v0.x) / (v1.y - v0.y) : 0.0f;
  const float slope12 = v2.y > v1.y ? (v2.x - v1.x) / (v2.y - v1.y) : 0.0f;

  const int w = dev.surface.width;
  const int tw = kTextured ? tex->width : 0, th = kTextured ? tex->height : 0;
  const bool decal = kTextured && tex->decal_transparency;
  const uint32_t transparent = kTextured ? tex->transparent_color : 0;

  for (int y = y_begin; y < y_end; ++y) {
    const float yc = y + 0.5f;
    float xl = v0.x + (yc - v0.y) * slope02;
    float xs = yc < v1.y ? v0.x + (yc - v0.y) * slope01 : v1.x + (yc - v1.y) * slope12;
    float xr = xs;
    if (xl > xr) std::swap(xl, xr);
    int x_begin = std::max(clip.x0, CeilToInt(xl - 0.5f));
    int x_end = std::min(clip.x1, CeilToInt(xr - 0.5f));
    if (x_begin >= x_end) continue;
    const float ox = x_begin + 0.5f - a.x, oy = yc - a.y;
    float iz = a.invz + dzx * ox + dzy * oy;
    float r = a.r + drx * ox + dry * oy;
    float g = a.g + dgx * ox + dgy * oy;
    float bl = a.b + dbx * ox + dby * oy;
    float uz = 0, vz = 0;
    if constexpr (kTextured) {
      uz = a.uz + dux * ox + duy * oy;
      vz = a.vz + dvx * ox + dvy * oy;
    }
    uint32_t* px = dev.surface.pixels.data() + static_cast<size_t>(y) * w;
    float* zb = dev.depth.data() + static_cast<size_t>(y) * w;
    for (int x = x_begin; x < x_end; ++x) {
      if (iz > zb[x]) {
        if constexpr (kTextured) {
          const float zz = 1.0f / iz;
          // Coordinates outside 0..1 take the edge texel; fmax/fmin also turn NaN into 0, so
          // the conversion to int is always in range.
          int tx = static_cast<int>(std::fmin(std::fmax(uz * zz, 0.0f), 1.0f) * tw);
          // v runs from the picture's bottom row (0) to its top row (1).
          int ty = static_cast<int>(std::fmin(std::fmax(1.0f - vz * zz, 0.0f), 1.0f) * th);
          tx = tx < 0 ? 0 : (tx >= tw ? tw - 1 : tx);
          ty = ty < 0 ? 0 : (ty >= th ? th - 1 : ty);
          const uint32_t t = tex->texels[static_cast<size_t>(ty) * tw + tx];
          if (!(decal && t == transparent)) {
            const float k = 1.0f / 255.0f;
            px[x] = PackRgb(((t >> 16) & 0xFF) * r * k, ((t >> 8) & 0xFF) * g * k, (t & 0xFF) * bl * k);
            zb[x] = iz;
          }
        } else {
          px[x] = PackRgb(r, g, bl);
          zb[x] = iz;
        }
      }
      iz += dzx;
      r += drx;
      g += dgx;
      bl += dbx;
      if constexpr (kTextured) {
        uz += dux;
        vz += dvx;
      }
    }
  }
}

// A lit edge, depth-tested against the solid parts (a small allowance lets an edge show
// on the face it belongs to).
void DrawLine(Device& dev, const ClipRect& clip, const ScreenVertex& a, const ScreenVertex& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  // Clipped edges are at most a few viewports long; the cap keeps the loop finite whatever.
  const int steps = std::clamp(CeilToInt(std::max(std::fabs(dx), std::fabs(dy))), 1, 1 << 16);
  const int w = dev.surface.width;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const int x = FloorToInt(a.x + dx * t);
    const int y = FloorToInt(a.y + dy * t);
    if (x < clip.x0 || x >= clip.x1 || y < clip.y0 || y >= clip.y1) continue;
    const float iz = a.invz + (b.invz - a.invz) * t;
    float& z = dev.depth[static_cast<size_t>(y) * w + x];
    if (iz * 1.001f >= z) {
      dev.surface.pixels[static_cast<size_t>(y) * w + x] =
          PackRgb(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
      z = std::max(z, iz);
    }
  }
}

// The distance of a camera-space corner inside clip plane `plane` (negative: outside).
struct Frustum {
  float front, back, fx, fy;  // fx, fy: half extent per unit of depth
  float Distance(int plane, const ClipVertex& p) const {
    switch (plane) {
      case 0: return p.z - front;
      case 1: return back - p.z;
      case 2: return p.z * fx - p.x;
      case 3: return p.z * fx + p.x;
      case 4: return p.z * fy - p.y;
      default: return p.z * fy + p.y;
    }
  }
};

ClipVertex Lerp(const ClipVertex& a, const ClipVertex& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
          a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

// Clips the polygon in `poly` against the planes in `mask`; `scratch` is working space.
void ClipPolygon(const Frustum& fr, unsigned mask, std::vector<ClipVertex>& poly,
                 std::vector<ClipVertex>& scratch) {
  for (int plane = 0; plane < 6 && poly.size() >= 3; ++plane) {
    if (!(mask & (1u << plane))) continue;
    scratch.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const ClipVertex& p = poly[i];
      const ClipVertex& q = poly[(i + 1) % poly.size()];
      float dp = fr.Distance(plane, p), dq = fr.Distance(plane, q);
      if (dp >= 0) scratch.push_back(p);
      if ((dp >= 0) != (dq >= 0)) scratch.push_back(Lerp(p, q, dp / (dp - dq)));
    }
    poly.swap(scratch);
  }
}

struct RenderContext {
  Device& dev;
  ClipRect clip;
  Frustum frustum;
  float cx, cy, scale;
  const LightSet& lights;
  std::vector<Vec3> cam_points;
  std::vector<Vec3> cam_normals;
  std::vector<ClipVertex> poly, scratch;
  std::vector<ScreenVertex> screen;
};

void Light(const LightSet& lights, Vec3 n, uint32_t color, ClipVertex& out) {
  float ir = lights.ambient[0], ig = lights.ambient[1], ib = lights.ambient[2];
  for (const auto& d : lights.directional) {
    float k = Dot(n, d.towards_light);
    if (k > 0) {
      ir += k * d.color[0];
      ig += k * d.color[1];
      ib += k * d.color[2];
    }
  }
  out.r = std::min(255.0f, ((color >> 16) & 0xFF) * ir);
  out.g = std::min(255.0f, ((color >> 8) & 0xFF) * ig);
  out.b = std::min(255.0f, (color & 0xFF) * ib);
}

void DrawMesh(RenderContext& rc, const MeshBuilder& mesh, const Mat4& to_camera, RenderQuality device_quality) {
  rc.cam_points.resize(mesh.points.size());
  for (size_t i = 0; i < mesh.points.size(); ++i) rc.cam_points[i] = TransformPoint(mesh.points[i], to_camera);
  rc.cam_normals.resize(mesh.normals.size());
  for (size_t i = 0; i < mesh.normals.size(); ++i)
    rc.cam_normals[i] = Normalized(TransformDirection(mesh.normals[i], to_camera));
  const bool wire = mesh.quality == RenderQuality::wireframe || device_quality == RenderQuality::wireframe;

  for (const Face& f : mesh.faces) {
    const FaceCorner* corners = mesh.corners.data() + f.first_corner;
    const int n = f.corner_count;
    // Front faces run clockwise on screen: their normal (by the left-handed cross product
    // of the corners in order) points back towards the camera at the origin.
    const Vec3 p0 = rc.cam_points[corners[0].point];
    Vec3 normal{};
    for (int i = 1; i + 1 < n; ++i)
      normal = normal + Cross(rc.cam_points[corners[i].point] - p0, rc.cam_points[corners[i + 1].point] - p0);
    if (!(Dot(normal, p0) < 0)) continue;
    const Vec3 face_normal = Normalized(normal);

    unsigned outside_any = 0, outside_all = 0x3F;
    rc.poly.resize(n);
    for (int i = 0; i < n; ++i) {
      const Vec3 p = rc.cam_points[corners[i].point];
      ClipVertex& cv = rc.poly[i];
      cv.x = p.x;
      cv.y = p.y;
      cv.z = p.z;
      cv.u = corners[i].u;
      cv.v = corners[i].v;
      Light(rc.lights, corners[i].normal >= 0 ? rc.cam_normals[corners[i].normal] : face_normal, f.color, cv);
      unsigned out = 0;
      for (int plane = 0; plane < 6; ++plane)
        if (rc.frustum.Distance(plane, cv) < 0) out |= 1u << plane;
      outside_any |= out;
      outside_all &= out;
    }
    if (outside_all) continue;
    if (outside_any) ClipPolygon(rc.frustum, outside_any, rc.poly, rc.scratch);
    if (rc.poly.size() < 3) continue;

    rc.screen.resize(rc.poly.size());
    for (size_t i = 0; i < rc.poly.size(); ++i) {
      const ClipVertex& cv = rc.poly[i];
      const float iz = 1.0f / cv.z;
      rc.screen[i] = {rc.cx + cv.x * iz * rc.scale, rc.cy - cv.y * iz * rc.scale, iz, cv.r, cv.g, cv.b,
                      cv.u * iz, cv.v * iz};
    }
    if (wire) {
      for (size_t i = 0; i < rc.screen.size(); ++i)
        DrawLine(rc.dev, rc.clip, rc.screen[i], rc.screen[(i + 1) % rc.screen.size()]);
      continue;
    }
    const Texture* tex = f.texture && !f.texture->texels.empty() ? f.texture.get() : nullptr;
    for (size_t i = 1; i + 1 < rc.screen.size(); ++i) {
      if (tex)
        FillTriangle<true>(rc.dev, rc.clip, rc.screen[0], rc.screen[i], rc.screen[i + 1], tex);
      else
        FillTriangle<false>(rc.dev, rc.clip, rc.screen[0], rc.screen[i], rc.screen[i + 1], nullptr);
    }
  }
}

void DrawFrame(RenderContext& rc, const Frame& f, const Mat4& parent_to_camera, RenderQuality q) {
  const Mat4 to_camera = f.transform * parent_to_camera;
  for (const auto& mesh : f.visuals)
    if (mesh) DrawMesh(rc, *mesh, to_camera, q);
  for (const auto& c : f.children) DrawFrame(rc, *c, to_camera, q);
}

ClipRect ViewportRect(const Viewport& vp, const Device& dev) {
  return {std::max(0, vp.x), std::max(0, vp.y), std::min(dev.surface.width, vp.x + vp.width),
          std::min(dev.surface.height, vp.y + vp.height)};
}

}  // namespace

bool CreateDevice(Device& device, int width, int height) {
  device = Device{};
  if (width < 1 || height < 1 || width > kMaxDeviceSide || height > kMaxDeviceSide) return false;
  device.surface.width = width;
  device.surface.height = height;
  device.surface.pixels.assign(static_cast<size_t>(width) * height, 0);
  device.depth.assign(static_cast<size_t>(width) * height, 0.0f);
  return true;
}

void ClearViewport(const Viewport& vp, Device& dev, uint32_t background) {
  const ClipRect r = ViewportRect(vp, dev);
  const int w = dev.surface.width;
  for (int y = r.y0; y < r.y1; ++y) {
    std::fill(dev.surface.pixels.begin() + static_cast<size_t>(y) * w + r.x0,
              dev.surface.pixels.begin() + static_cast<size_t>(y) * w + r.x1, background & 0xFFFFFF);
    std::fill(dev.depth.begin() + static_cast<size_t>(y) * w + r.x0,
              dev.depth.begin() + static_cast<size_t>(y) * w + r.x1, 0.0f);
  }
}

void RenderScene(const Viewport& vp, Device& dev, const Frame& scene) {
  if (!vp.camera || vp.width <= 0 || vp.height <= 0 || dev.surface.pixels.empty()) return;
  const Mat4 view = InverseRigid(WorldTransform(*vp.camera));
  LightSet lights;
  CollectLights(scene, view, lights);
  // The field belongs to the longer side, so the picture keeps its proportions and the
  // shorter side sees correspondingly less.
  const float major = static_cast<float>(std::max(vp.width, vp.height));
  const float fx = vp.field * vp.width / major, fy = vp.field * vp.height / major;
  // The side planes lie a little outside the viewport, so clipped edges never show.
  const float guard = 1.02f;
  RenderContext rc{dev,
                   ViewportRect(vp, dev),
                   {std::max(vp.front, 1e-4f), vp.back, fx * guard, fy * guard},
                   vp.x + vp.width * 0.5f,
                   vp.y + vp.height * 0.5f,
                   major * 0.5f / vp.field,
                   lights,
                   {}, {}, {}, {}, {}};
  // The scene root's own transform places the whole scene in the world.
  Mat4 root_parent = view;
  DrawFrame(rc, scene, root_parent, dev.quality);
}
