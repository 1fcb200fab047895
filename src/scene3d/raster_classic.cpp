// The classic scan conversion (one sample per pixel, nearest texels) and lines.
#include <algorithm>
#include <cmath>

#include "numeric/saturate.h"
#include "scene3d/raster.h"

namespace {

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
            px[x] =
                PackRgb(((t >> 16) & 0xFF) * r * k, ((t >> 8) & 0xFF) * g * k, (t & 0xFF) * bl * k);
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

}  // namespace

void FillTriangleClassic(Device& dev, const ClipRect& clip, const ScreenVertex& a,
                         const ScreenVertex& b, const ScreenVertex& c, const Texture* tex) {
  if (tex)
    FillTriangle<true>(dev, clip, a, b, c, tex);
  else
    FillTriangle<false>(dev, clip, a, b, c, nullptr);
}

void DrawLine(Device& dev, const ClipRect& clip, const ScreenVertex& a, const ScreenVertex& b,
              EdgeSamples* samples) {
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
    const size_t p = static_cast<size_t>(y) * w + x;
    float& z = dev.depth[p];
    int32_t* entry = samples ? &samples->index[p] : nullptr;
    if (entry && *entry >= 0) {
      // A pixel with samples of its own: the nearest of them stands for it.
      const EdgePixel& e = samples->pixels[*entry];
      z = *std::max_element(e.depth, e.depth + kSamplesPerPixel);
    }
    if (iz * 1.001f >= z) {
      if (entry) *entry = -1;
      dev.surface.pixels[p] =
          PackRgb(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t);
      z = std::max(z, iz);
    }
  }
}
