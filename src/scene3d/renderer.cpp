// The software renderer: camera-space transform, per-corner lighting, back-face culling,
// frustum clipping, then scan conversion with a 1/z depth buffer, Gouraud colours and
// perspective-correct, decal-aware texturing (raster_*.cpp); or lit edges for wireframe meshes.
#include <algorithm>
#include <array>
#include <cmath>

#include "scene3d/lighting.h"
#include "scene3d/raster.h"

namespace {

// A polygon corner in camera space with its lit colour (0..255 per channel) and texture
// coordinates.
struct ClipVertex {
  float x, y, z;
  float r, g, b;
  float u, v;
};

// The distance of a camera-space corner inside clip plane `plane` (negative: outside).
struct Frustum {
  float front, back, fx, fy;  // fx, fy: half extent per unit of depth
  float Distance(int plane, const ClipVertex& p) const {
    switch (plane) {
      case 0:
        return p.z - front;
      case 1:
        return back - p.z;
      case 2:
        return p.z * fx - p.x;
      case 3:
        return p.z * fx + p.x;
      case 4:
        return p.z * fy - p.y;
      default:
        return p.z * fy + p.y;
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
  bool plain;
  std::vector<Vec3> cam_points;
  std::vector<unsigned> point_outside;             // per point: the clip planes it lies outside of
  std::vector<std::array<float, 3>> point_screen;  // per point inside the frustum: x, y, 1/z
  std::vector<Vec3> cam_normals;
  // Per normal: the face colour it was last lit for and the lit colour (corners share normals,
  // faces of a mesh mostly share a colour).
  std::vector<uint32_t> lit_for;
  std::vector<std::array<float, 3>> lit;
  std::vector<ClipVertex> poly, scratch;
  std::vector<ScreenVertex> screen;
  // The last texture's mipmaps: faces of one texture come in runs.
  const Texture* last_texture = nullptr;
  const MipChain* last_chain = nullptr;
};

void DrawMesh(RenderContext& rc, const MeshBuilder& mesh, const Mat4& to_camera,
              RenderQuality device_quality) {
  rc.cam_points.resize(mesh.points.size());
  rc.point_outside.resize(mesh.points.size());
  rc.point_screen.resize(mesh.points.size());
  for (size_t i = 0; i < mesh.points.size(); ++i) {
    const Vec3 p = TransformPoint(mesh.points[i], to_camera);
    rc.cam_points[i] = p;
    const ClipVertex cv{p.x, p.y, p.z, 0, 0, 0, 0, 0};
    unsigned out = 0;
    for (int plane = 0; plane < 6; ++plane)
      if (rc.frustum.Distance(plane, cv) < 0) out |= 1u << plane;
    rc.point_outside[i] = out;
    if (!out) {
      const float iz = 1.0f / p.z;
      rc.point_screen[i] = {rc.cx + p.x * iz * rc.scale, rc.cy - p.y * iz * rc.scale, iz};
    }
  }
  rc.cam_normals.resize(mesh.normals.size());
  for (size_t i = 0; i < mesh.normals.size(); ++i)
    rc.cam_normals[i] = Normalized(TransformDirection(mesh.normals[i], to_camera));
  // A colour no face has (faces are opaque, 0xFF......), so every normal is lit on first use.
  constexpr uint32_t kNotLit = 0;
  rc.lit_for.assign(mesh.normals.size(), kNotLit);
  rc.lit.resize(mesh.normals.size());
  auto light = [&](Vec3 n, uint32_t color, float out[3]) {
    if (rc.plain)
      LightAdded(rc.lights, n, color, out);
    else
      LightSoft(rc.lights, n, color, out);
  };
  const bool wire =
      mesh.quality == RenderQuality::wireframe || device_quality == RenderQuality::wireframe;

  for (const Face& f : mesh.faces) {
    const FaceCorner* corners = mesh.corners.data() + f.first_corner;
    const int n = f.corner_count;
    // Front faces run clockwise on screen: their normal (by the left-handed cross product
    // of the corners in order) points back towards the camera at the origin.
    const Vec3 p0 = rc.cam_points[corners[0].point];
    Vec3 normal{};
    for (int i = 1; i + 1 < n; ++i)
      normal = normal + Cross(rc.cam_points[corners[i].point] - p0,
                              rc.cam_points[corners[i + 1].point] - p0);
    if (!(Dot(normal, p0) < 0)) continue;

    unsigned outside_any = 0, outside_all = 0x3F;
    for (int i = 0; i < n; ++i) {
      const unsigned out = rc.point_outside[corners[i].point];
      outside_any |= out;
      outside_all &= out;
    }
    if (outside_all) continue;
    float face_lit[3];
    bool face_lit_done = false;
    // The lit colour of corner i.
    auto corner_lit = [&](int i) -> const float* {
      // The plain look leaves out the normals added for smooth shading.
      if (const int32_t k = rc.plain ? PlainNormal(corners[i]) : corners[i].normal; k >= 0) {
        if (rc.lit_for[k] != f.color || f.color == kNotLit) {
          light(rc.cam_normals[k], f.color, rc.lit[k].data());
          rc.lit_for[k] = f.color;
        }
        return rc.lit[k].data();
      }
      if (!face_lit_done) {
        light(Normalized(normal), f.color, face_lit);
        face_lit_done = true;
      }
      return face_lit;
    };
    if (!outside_any) {
      // Wholly inside: the corners' screen positions are the points' own.
      rc.screen.resize(n);
      for (int i = 0; i < n; ++i) {
        const std::array<float, 3>& q = rc.point_screen[corners[i].point];
        const float* lit = corner_lit(i);
        rc.screen[i] = {
            q[0], q[1], q[2], lit[0], lit[1], lit[2], corners[i].u * q[2], corners[i].v * q[2]};
      }
    } else {
      rc.poly.resize(n);
      for (int i = 0; i < n; ++i) {
        const Vec3 p = rc.cam_points[corners[i].point];
        const float* lit = corner_lit(i);
        rc.poly[i] = {p.x, p.y, p.z, lit[0], lit[1], lit[2], corners[i].u, corners[i].v};
      }
      ClipPolygon(rc.frustum, outside_any, rc.poly, rc.scratch);
      if (rc.poly.size() < 3) continue;
      rc.screen.resize(rc.poly.size());
      for (size_t i = 0; i < rc.poly.size(); ++i) {
        const ClipVertex& cv = rc.poly[i];
        const float iz = 1.0f / cv.z;
        rc.screen[i] = {rc.cx + cv.x * iz * rc.scale,
                        rc.cy - cv.y * iz * rc.scale,
                        iz,
                        cv.r,
                        cv.g,
                        cv.b,
                        cv.u * iz,
                        cv.v * iz};
      }
    }
    if (wire) {
      EdgeSamples* samples = rc.plain ? nullptr : &rc.dev.edge_samples;
      for (size_t i = 0; i < rc.screen.size(); ++i)
        DrawLine(rc.dev, rc.clip, rc.screen[i], rc.screen[(i + 1) % rc.screen.size()], samples);
      continue;
    }
    const Texture* tex = f.texture && !f.texture->texels.empty() ? f.texture.get() : nullptr;
    if (rc.plain) {
      for (size_t i = 1; i + 1 < rc.screen.size(); ++i)
        FillTriangleClassic(rc.dev, rc.clip, rc.screen[0], rc.screen[i], rc.screen[i + 1], tex);
      continue;
    }
    if (tex && tex != rc.last_texture) {
      rc.last_texture = tex;
      rc.last_chain = &rc.dev.mips.ChainFor(f.texture);
    }
    for (size_t i = 1; i + 1 < rc.screen.size(); ++i)
      FillTriangleSmooth(rc.dev, rc.clip, rc.screen[0], rc.screen[i], rc.screen[i + 1], tex,
                         tex ? rc.last_chain : nullptr);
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
              dev.surface.pixels.begin() + static_cast<size_t>(y) * w + r.x1,
              background & 0xFFFFFF);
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
                   dev.options.plain,
                   {},
                   {},
                   {},
                   {},
                   {},
                   {},
                   {},
                   {},
                   {}};
  const size_t pixel_count = dev.surface.pixels.size();
  if (!rc.plain) {
    dev.mips.Prune();
    if (dev.edge_samples.index.size() != pixel_count)
      dev.edge_samples.index.assign(pixel_count, -1);
  }
  // The scene root's own transform places the whole scene in the world.
  Mat4 root_parent = view;
  DrawFrame(rc, scene, root_parent, dev.quality);
  if (!rc.plain) ResolveEdgeSamples(dev);
}
