// The smooth scan conversion: four samples a pixel where a triangle's edge (or a decal
// hole's) passes, one colour a pixel, textures filtered through their mipmaps.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "scene3d/raster.h"

namespace {

constexpr unsigned kAllSamples = (1u << kSamplesPerPixel) - 1;

// The middle of the covered samples of each coverage mask, from the pixel centre.
struct Centroids {
  std::array<float, 16> x{}, y{};
  constexpr Centroids() {
    for (unsigned m = 1; m < 16; ++m) {
      float sx = 0, sy = 0;
      int n = 0;
      for (int s = 0; s < kSamplesPerPixel; ++s)
        if (m & (1u << s)) {
          sx += kSampleX[s] - 0.5f;
          sy += kSampleY[s] - 0.5f;
          ++n;
        }
      x[m] = sx / n;
      y[m] = sy / n;
    }
  }
};
constexpr Centroids kCentroid;

inline float Clamp255(float v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

inline uint32_t PackRgb(float r, float g, float b) {
  return (static_cast<uint32_t>(Clamp255(r) + 0.5f) << 16) |
         (static_cast<uint32_t>(Clamp255(g) + 0.5f) << 8) |
         static_cast<uint32_t>(Clamp255(b) + 0.5f);
}

// Screen positions beyond this are refused whole (clipped ones lie within the guard band
// round the viewport), so that every position met while scanning converts to int.
constexpr float kMaxScreen = 1e7f;

// Farther than any screen position: the bounds of a sample row the triangle misses.
constexpr float kNoSpan = 4 * kMaxScreen;

// The smallest integer not below v, for |v| within kMaxScreen plus a little.
inline int Ceil(float v) {
  const int i = static_cast<int>(v);
  return i + (v > static_cast<float>(i));
}

// log2 of a positive x, to within 0.09: enough to choose mipmap levels.
inline float RoughLog2(float x) {
  const uint32_t bits = std::bit_cast<uint32_t>(x);
  const float mantissa = std::bit_cast<float>((bits & 0x7FFFFFu) | 0x3F800000u);  // 1..2
  return static_cast<float>(static_cast<int>(bits >> 23) - 127) + (mantissa - 1);
}

// The texel of `t` nearest to (u, v), as the classic look picks it.
inline uint32_t NearestTexel(const Texture& t, float u, float v) {
  v = 1.0f - v;
  // Clamped to 0..1; the comparisons also turn NaN into 0.
  int tx = static_cast<int>((u > 0 ? (u < 1 ? u : 1) : 0) * t.width);
  int ty = static_cast<int>((v > 0 ? (v < 1 ? v : 1) : 0) * t.height);
  tx = tx >= t.width ? t.width - 1 : tx;
  ty = ty >= t.height ? t.height - 1 : ty;
  return t.texels[static_cast<size_t>(ty) * t.width + tx] & 0xFFFFFF;
}

struct Gradients {
  float dzx, dzy, drx, dry, dgx, dgy, dbx, dby, dux = 0, duy = 0, dvx = 0, dvy = 0;
};

template <bool kTextured>
void Fill(Device& dev, const ClipRect& clip, const ScreenVertex& a, const ScreenVertex& b,
          const ScreenVertex& c, const Texture* tex, const MipChain* chain) {
  for (const ScreenVertex* p : {&a, &b, &c})
    if (!(std::fabs(p->x) < kMaxScreen && std::fabs(p->y) < kMaxScreen)) return;  // also NaN
  const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(det) > 1e-12f)) return;
  const float inv_det = 1.0f / det;
  auto grad = [&](float fa, float fb, float fc, float& ddx, float& ddy) {
    ddx = ((fb - fa) * (c.y - a.y) - (fc - fa) * (b.y - a.y)) * inv_det;
    ddy = ((fc - fa) * (b.x - a.x) - (fb - fa) * (c.x - a.x)) * inv_det;
  };
  Gradients d;
  grad(a.invz, b.invz, c.invz, d.dzx, d.dzy);
  grad(a.r, b.r, c.r, d.drx, d.dry);
  grad(a.g, b.g, c.g, d.dgx, d.dgy);
  grad(a.b, b.b, c.b, d.dbx, d.dby);
  if constexpr (kTextured) {
    grad(a.uz, b.uz, c.uz, d.dux, d.duy);
    grad(a.vz, b.vz, c.vz, d.dvx, d.dvy);
  }
  float sample_dz[kSamplesPerPixel];
  for (int s = 0; s < kSamplesPerPixel; ++s)
    sample_dz[s] = d.dzx * (kSampleX[s] - 0.5f) + d.dzy * (kSampleY[s] - 0.5f);

  const ScreenVertex* v[3] = {&a, &b, &c};
  std::sort(v, v + 3, [](const ScreenVertex* p, const ScreenVertex* q) {
    return p->y < q->y || (p->y == q->y && p->x < q->x);
  });
  const ScreenVertex& v0 = *v[0];
  const ScreenVertex& v1 = *v[1];
  const ScreenVertex& v2 = *v[2];
  const int y_begin = std::max(clip.y0, Ceil(v0.y - kSampleY[kSamplesPerPixel - 1]));
  const int y_end = std::min(clip.y1, Ceil(v2.y - kSampleY[0]));
  if (y_begin >= y_end) return;
  const float slope02 = (v2.x - v0.x) / (v2.y - v0.y);
  const float slope01 = v1.y > v0.y ? (v1.x - v0.x) / (v1.y - v0.y) : 0.0f;
  const float slope12 = v2.y > v1.y ? (v2.x - v1.x) / (v2.y - v1.y) : 0.0f;

  const int w = dev.surface.width;
  const bool decal = kTextured && tex->decal_transparency;
  const uint32_t transparent = kTextured ? tex->transparent_color : 0;
  const float tw = kTextured ? static_cast<float>(tex->width) : 0,
              th = kTextured ? static_cast<float>(tex->height) : 0;
  std::vector<int32_t>& index = dev.edge_samples.index;
  std::vector<EdgePixel>& edges = dev.edge_samples.pixels;

  for (int y = y_begin; y < y_end; ++y) {
    // Each sample row's span, by the same edge rule as the classic look's pixel centres: pixel
    // x has sample s when begin[s] <= x < end[s] (as x >= Ceil(begin[s]) and x < Ceil(end[s])).
    float begin[kSamplesPerPixel], end[kSamplesPerPixel];
    float first = kNoSpan, last = -kNoSpan, latest_begin = -kNoSpan, earliest_end = kNoSpan;
    bool every_row = true;
    for (int s = 0; s < kSamplesPerPixel; ++s) {
      const float yc = y + kSampleY[s];
      if (!(yc >= v0.y && yc < v2.y)) {
        begin[s] = kNoSpan;
        end[s] = -kNoSpan;
        every_row = false;
        continue;
      }
      float xl = v0.x + (yc - v0.y) * slope02;
      float xr = yc < v1.y ? v0.x + (yc - v0.y) * slope01 : v1.x + (yc - v1.y) * slope12;
      if (xl > xr) std::swap(xl, xr);
      begin[s] = xl - kSampleX[s];
      end[s] = xr - kSampleX[s];
      first = std::min(first, begin[s]);
      last = std::max(last, end[s]);
      latest_begin = std::max(latest_begin, begin[s]);
      earliest_end = std::min(earliest_end, end[s]);
    }
    if (!(first < last)) continue;
    const int any_begin = std::max(clip.x0, Ceil(first)), any_end = std::min(clip.x1, Ceil(last));
    if (any_begin >= any_end) continue;
    int all_begin = any_end, all_end = any_end;
    if (every_row && latest_begin < earliest_end) {
      all_begin = std::max(any_begin, Ceil(latest_begin));
      all_end = std::min(any_end, Ceil(earliest_end));
      if (all_begin >= all_end) all_begin = all_end = any_end;
    }

    const float ox = any_begin + 0.5f - a.x, oy = y + 0.5f - a.y;
    float iz = a.invz + d.dzx * ox + d.dzy * oy;
    float r = a.r + d.drx * ox + d.dry * oy;
    float g = a.g + d.dgx * ox + d.dgy * oy;
    float bl = a.b + d.dbx * ox + d.dby * oy;
    float uz = 0, vz = 0;
    if constexpr (kTextured) {
      uz = a.uz + d.dux * ox + d.duy * oy;
      vz = a.vz + d.dvx * ox + d.dvy * oy;
    }
    const size_t row = static_cast<size_t>(y) * w;
    uint32_t* px = dev.surface.pixels.data() + row;
    float* zb = dev.depth.data() + row;
    int32_t* ei = index.data() + row;

    for (int x = any_begin; x < any_end; ++x, iz += d.dzx, r += d.drx, g += d.dgx, bl += d.dbx,
             uz += kTextured ? d.dux : 0, vz += kTextured ? d.dvx : 0) {
      const bool inside = x >= all_begin && x < all_end;
      if constexpr (!kTextured) {
        // The common case: a plain colour over a pixel that is one colour.
        if (inside && ei[x] < 0) {
          if (iz > zb[x]) {
            px[x] = PackRgb(r, g, bl);
            zb[x] = iz;
          }
          continue;
        }
      }
      unsigned mask = kAllSamples;
      if (!inside) {
        mask = 0;
        const float fx = static_cast<float>(x);
        for (int s = 0; s < kSamplesPerPixel; ++s)
          mask |= (fx >= begin[s] && fx < end[s]) ? 1u << s : 0u;
        if (!mask) continue;
      }
      // Which covered samples are nearer than what is there.
      unsigned pass = 0;
      if (ei[x] < 0) {
        if (mask == kAllSamples)
          pass = iz > zb[x] ? kAllSamples : 0;
        else
          for (int s = 0; s < kSamplesPerPixel; ++s)
            pass |= (mask & (1u << s)) && iz + sample_dz[s] > zb[x] ? 1u << s : 0u;
      } else {
        const EdgePixel& e = edges[ei[x]];
        for (int s = 0; s < kSamplesPerPixel; ++s)
          pass |= (mask & (1u << s)) && iz + sample_dz[s] > e.depth[s] ? 1u << s : 0u;
      }
      if (!pass) continue;

      // The colour, found once: at the centre of a covered pixel, else amid its samples.
      const float sx = mask == kAllSamples ? 0.0f : kCentroid.x[mask];
      const float sy = mask == kAllSamples ? 0.0f : kCentroid.y[mask];
      const float lr = r + d.drx * sx + d.dry * sy, lg = g + d.dgx * sx + d.dgy * sy,
                  lb = bl + d.dbx * sx + d.dby * sy;
      uint32_t colour;
      if constexpr (kTextured) {
        const float izc = iz + d.dzx * sx + d.dzy * sy;
        const float zz = 1.0f / izc;
        const float u = (uz + d.dux * sx + d.duy * sy) * zz,
                    vv = (vz + d.dvx * sx + d.dvy * sy) * zz;
        // Texture units per pixel step, from the quotient rule on (u z⁻¹) / z⁻¹.
        const float dudx = (d.dux - u * d.dzx) * zz, dudy = (d.duy - u * d.dzy) * zz;
        const float dvdx = (d.dvx - vv * d.dzx) * zz, dvdy = (d.dvy - vv * d.dzy) * zz;
        const float fx2 = (dudx * dudx) * (tw * tw) + (dvdx * dvdx) * (th * th);
        const float fy2 = (dudy * dudy) * (tw * tw) + (dvdy * dvdy) * (th * th);
        const float footprint = fx2 > fy2 ? fx2 : fy2;
        const float lod = footprint > 1 ? 0.5f * RoughLog2(footprint) : 0.0f;
        const uint32_t filtered = SampleMip(*chain, u, 1.0f - vv, lod);
        const uint32_t drawn = filtered >> 24;
        uint32_t texel = Unpremultiplied(filtered);
        // Where every texel about the pixel is drawn, so are all its samples; elsewhere a
        // sample on a transparent texel is not drawn, so that the hole's edge is sampled too.
        if (decal && drawn < 255) {
          unsigned opaque = 0;
          uint32_t drawn_texel = 0;
          for (int s = 0; s < kSamplesPerPixel; ++s) {
            if (!(pass & (1u << s))) continue;
            const float ex = kSampleX[s] - 0.5f - sx, ey = kSampleY[s] - 0.5f - sy;
            const uint32_t t =
                NearestTexel(*tex, u + dudx * ex + dudy * ey, vv + dvdx * ex + dvdy * ey);
            if (t != transparent) {
              opaque |= 1u << s;
              drawn_texel = t;
            }
          }
          pass &= opaque;
          if (!pass) continue;
          if (drawn == 0) texel = drawn_texel;
        } else if (drawn == 0) {
          texel = NearestTexel(*tex, u, vv);
        }
        const float rgb[3] = {static_cast<float>((texel >> 16) & 0xFF),
                              static_cast<float>((texel >> 8) & 0xFF),
                              static_cast<float>(texel & 0xFF)};
        const float k = 1.0f / 255.0f;
        colour = PackRgb(rgb[0] * lr * k, rgb[1] * lg * k, rgb[2] * lb * k);
      } else {
        colour = PackRgb(lr, lg, lb);
      }

      if (pass == kAllSamples) {
        // Wholly covered: the pixel is one colour again.
        ei[x] = -1;
        px[x] = colour;
        zb[x] = iz;
        continue;
      }
      if (ei[x] < 0) {
        EdgePixel e;
        e.pixel = static_cast<uint32_t>(row + x);
        for (int s = 0; s < kSamplesPerPixel; ++s) {
          e.color[s] = px[x];
          e.depth[s] = zb[x];
        }
        ei[x] = static_cast<int32_t>(edges.size());
        edges.push_back(e);
      }
      EdgePixel& e = edges[ei[x]];
      for (int s = 0; s < kSamplesPerPixel; ++s)
        if (pass & (1u << s)) {
          e.color[s] = colour;
          e.depth[s] = iz + sample_dz[s];
        }
    }
  }
}

}  // namespace

void FillTriangleSmooth(Device& dev, const ClipRect& clip, const ScreenVertex& a,
                        const ScreenVertex& b, const ScreenVertex& c, const Texture* tex,
                        const MipChain* chain) {
  if (tex && chain && !chain->levels.empty())
    Fill<true>(dev, clip, a, b, c, tex, chain);
  else
    Fill<false>(dev, clip, a, b, c, nullptr, nullptr);
}

void ResolveEdgeSamples(Device& dev) {
  EdgeSamples& es = dev.edge_samples;
  for (size_t k = 0; k < es.pixels.size(); ++k) {
    const EdgePixel& e = es.pixels[k];
    // Entries a whole cover or a line took back are not the pixel's any more.
    if (es.index[e.pixel] != static_cast<int32_t>(k)) continue;
    uint32_t sum[3] = {0, 0, 0};
    for (uint32_t c : e.color) {
      sum[0] += (c >> 16) & 0xFF;
      sum[1] += (c >> 8) & 0xFF;
      sum[2] += c & 0xFF;
    }
    const uint32_t half = kSamplesPerPixel / 2;
    dev.surface.pixels[e.pixel] = ((sum[0] + half) / kSamplesPerPixel) << 16 |
                                  ((sum[1] + half) / kSamplesPerPixel) << 8 |
                                  (sum[2] + half) / kSamplesPerPixel;
    dev.depth[e.pixel] = *std::max_element(e.depth, e.depth + kSamplesPerPixel);
    es.index[e.pixel] = -1;
  }
  es.pixels.clear();
}
