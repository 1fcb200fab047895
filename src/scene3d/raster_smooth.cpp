// The smooth scan conversion: four samples a pixel where a triangle's edge (or a decal
// hole's) passes, one colour a pixel, textures filtered through their mipmaps.
#include <emmintrin.h>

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

// Four floats a sample: the rows and columns of the sample points.
inline __m128 SampleYs() { return _mm_setr_ps(kSampleY[0], kSampleY[1], kSampleY[2], kSampleY[3]); }
inline __m128 SampleXs() { return _mm_setr_ps(kSampleX[0], kSampleX[1], kSampleX[2], kSampleX[3]); }

inline __m128 Select(__m128 mask, __m128 a, __m128 b) {
  return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}
// The bounds of a row's four sample spans at once: {first begin, last end, latest begin,
// earliest end}.
inline __m128 SpanBounds(__m128 begin, __m128 end) {
  const __m128 sign = _mm_set1_ps(-0.0f);
  const __m128 neg_end = _mm_xor_ps(end, sign);
  // {b0, -e0, b1, -e1} against {b2, -e2, b3, -e3}, then the halves against each other.
  const __m128 lo = _mm_unpacklo_ps(begin, neg_end), hi = _mm_unpackhi_ps(begin, neg_end);
  __m128 least = _mm_min_ps(lo, hi), most = _mm_max_ps(lo, hi);
  least = _mm_min_ps(least, _mm_movehl_ps(least, least));  // {min b, -max e, ...}
  most = _mm_max_ps(most, _mm_movehl_ps(most, most));      // {max b, -min e, ...}
  const __m128 mixed = _mm_unpacklo_ps(least, most);       // {min b, max b, -max e, -min e}
  const __m128 bounds = _mm_xor_ps(mixed, _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f));
  return _mm_shuffle_ps(bounds, bounds, _MM_SHUFFLE(3, 1, 2, 0));
}

// Ceil of each lane, for lanes within kMaxScreen plus a little.
inline __m128i CeilLanes(__m128 v) {
  const __m128i i = _mm_cvttps_epi32(v);
  // The comparison is -1 where the truncation went down.
  return _mm_sub_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(v, _mm_cvtepi32_ps(i))));
}

// A colour held as {blue, green, red, 0} packed to 0x00RRGGBB: each channel clipped to 0..255
// and rounded to the nearest.
inline uint32_t PackBgr(__m128 bgr) {
  __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(bgr, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
  i = _mm_packs_epi32(i, i);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(i, i)));
}

// 0x00RRGGBB as {blue, green, red, 0}.
inline __m128 UnpackBgr(uint32_t rgb) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_cvtepi32_ps(
      _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(rgb)), zero), zero));
}

// All lanes set in the lanes of a sample mask's bits.
struct LaneMasks {
  std::array<std::array<uint32_t, 4>, 16> m{};
  constexpr LaneMasks() {
    for (unsigned k = 0; k < 16; ++k)
      for (unsigned s = 0; s < 4; ++s) m[k][s] = (k & (1u << s)) ? 0xFFFFFFFFu : 0u;
  }
};
alignas(16) constexpr LaneMasks kLaneMask;
inline __m128i LaneMask(unsigned bits) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(kLaneMask.m[bits].data()));
}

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
  // Depth offsets of the sample points from the pixel centre.
  const __m128 sample_dz =
      _mm_add_ps(_mm_mul_ps(_mm_set1_ps(d.dzx), _mm_sub_ps(SampleXs(), _mm_set1_ps(0.5f))),
                 _mm_mul_ps(_mm_set1_ps(d.dzy), _mm_sub_ps(SampleYs(), _mm_set1_ps(0.5f))));
  const __m128 drgb_x = _mm_setr_ps(d.dbx, d.dgx, d.drx, 0);
  const __m128 drgb_y = _mm_setr_ps(d.dby, d.dgy, d.dry, 0);
  const __m128 a_bgr = _mm_setr_ps(a.b, a.g, a.r, 0);

  // The corners from the top (then from the left).
  const ScreenVertex* v[3] = {&a, &b, &c};
  auto above = [](const ScreenVertex* p, const ScreenVertex* q) {
    return p->y < q->y || (p->y == q->y && p->x < q->x);
  };
  if (above(v[1], v[0])) std::swap(v[0], v[1]);
  if (above(v[2], v[1])) std::swap(v[1], v[2]);
  if (above(v[1], v[0])) std::swap(v[0], v[1]);
  const ScreenVertex& v0 = *v[0];
  const ScreenVertex& v1 = *v[1];
  const ScreenVertex& v2 = *v[2];
  const int y_begin = std::max(clip.y0, Ceil(v0.y - kSampleY[kSamplesPerPixel - 1]));
  const int y_end = std::min(clip.y1, Ceil(v2.y - kSampleY[0]));
  if (y_begin >= y_end) return;
  const float slope02 = (v2.x - v0.x) / (v2.y - v0.y);
  const float slope01 = v1.y > v0.y ? (v1.x - v0.x) / (v1.y - v0.y) : 0.0f;
  const float slope12 = v2.y > v1.y ? (v2.x - v1.x) / (v2.y - v1.y) : 0.0f;
  const __m128 v0x = _mm_set1_ps(v0.x), v0y = _mm_set1_ps(v0.y), v1x = _mm_set1_ps(v1.x),
               v1y = _mm_set1_ps(v1.y), v2y = _mm_set1_ps(v2.y);
  const __m128 s02 = _mm_set1_ps(slope02), s01 = _mm_set1_ps(slope01), s12 = _mm_set1_ps(slope12);
  const __m128 sample_ys = SampleYs(), sample_xs = SampleXs();
  const __m128 no_begin = _mm_set1_ps(kNoSpan), no_end = _mm_set1_ps(-kNoSpan);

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
    const __m128 yc = _mm_add_ps(_mm_set1_ps(static_cast<float>(y)), sample_ys);
    const __m128 in_rows = _mm_and_ps(_mm_cmpge_ps(yc, v0y), _mm_cmplt_ps(yc, v2y));
    const int rows = _mm_movemask_ps(in_rows);
    if (!rows) continue;
    const __m128 from0 = _mm_sub_ps(yc, v0y);
    const __m128 xl = _mm_add_ps(v0x, _mm_mul_ps(from0, s02));
    const __m128 upper = _mm_cmplt_ps(yc, v1y);
    const __m128 xr = Select(upper, _mm_add_ps(v0x, _mm_mul_ps(from0, s01)),
                             _mm_add_ps(v1x, _mm_mul_ps(_mm_sub_ps(yc, v1y), s12)));
    const __m128 begin = Select(in_rows, _mm_sub_ps(_mm_min_ps(xr, xl), sample_xs), no_begin);
    const __m128 end = Select(in_rows, _mm_sub_ps(_mm_max_ps(xl, xr), sample_xs), no_end);
    const __m128 bounds = SpanBounds(begin, end);
    alignas(16) float bound[4];
    alignas(16) int32_t bound_x[4];
    _mm_store_ps(bound, bounds);
    if (!(bound[0] < bound[1])) continue;
    _mm_store_si128(reinterpret_cast<__m128i*>(bound_x), CeilLanes(bounds));
    const int any_begin = std::max(clip.x0, bound_x[0]), any_end = std::min(clip.x1, bound_x[1]);
    if (any_begin >= any_end) continue;
    int all_begin = any_end, all_end = any_end;
    if (rows == 0xF && bound[2] < bound[3]) {
      all_begin = std::max(any_begin, bound_x[2]);
      all_end = std::min(any_end, bound_x[3]);
      if (all_begin >= all_end) all_begin = all_end = any_end;
    }

    const float ox = any_begin + 0.5f - a.x, oy = y + 0.5f - a.y;
    float iz = a.invz + d.dzx * ox + d.dzy * oy;
    __m128 rgb = _mm_add_ps(_mm_add_ps(a_bgr, _mm_mul_ps(drgb_x, _mm_set1_ps(ox))),
                            _mm_mul_ps(drgb_y, _mm_set1_ps(oy)));
    float uz = 0, vz = 0;
    if constexpr (kTextured) {
      uz = a.uz + d.dux * ox + d.duy * oy;
      vz = a.vz + d.dvx * ox + d.dvy * oy;
    }
    const size_t row = static_cast<size_t>(y) * w;
    uint32_t* px = dev.surface.pixels.data() + row;
    float* zb = dev.depth.data() + row;
    int32_t* ei = index.data() + row;

    // Draws the samples of `mask` that pass the depth test at pixel x.
    auto shade = [&](int x, unsigned mask) __attribute__((always_inline)) {
      const __m128 depths = _mm_add_ps(_mm_set1_ps(iz), sample_dz);
      // Which covered samples are nearer than what is there.
      unsigned pass;
      if (ei[x] < 0) {
        if (mask == kAllSamples)
          pass = iz > zb[x] ? kAllSamples : 0;
        else
          pass = static_cast<unsigned>(_mm_movemask_ps(_mm_cmpgt_ps(depths, _mm_set1_ps(zb[x])))) &
                 mask;
      } else {
        pass = static_cast<unsigned>(
                   _mm_movemask_ps(_mm_cmpgt_ps(depths, _mm_loadu_ps(edges[ei[x]].depth)))) &
               mask;
      }
      if (!pass) return;

      // The colour, found once: at the centre of a covered pixel, else amid its samples.
      // (A whole pixel's centre is its samples' middle: no offset; known where the mask is.)
      const bool whole = mask == kAllSamples;
      const float sx = kCentroid.x[mask], sy = kCentroid.y[mask];
      const __m128 lit = whole ? rgb
                               : _mm_add_ps(_mm_add_ps(rgb, _mm_mul_ps(drgb_x, _mm_set1_ps(sx))),
                                            _mm_mul_ps(drgb_y, _mm_set1_ps(sy)));
      uint32_t colour;
      if constexpr (kTextured) {
        const float izc = whole ? iz : iz + d.dzx * sx + d.dzy * sy;
        const float zz = 1.0f / izc;
        const float u = (whole ? uz : uz + d.dux * sx + d.duy * sy) * zz,
                    vv = (whole ? vz : vz + d.dvx * sx + d.dvy * sy) * zz;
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
          if (!pass) return;
          if (drawn == 0) texel = drawn_texel;
        } else if (drawn == 0) {
          texel = NearestTexel(*tex, u, vv);
        }
        colour = PackBgr(_mm_mul_ps(_mm_mul_ps(UnpackBgr(texel), lit), _mm_set1_ps(1.0f / 255.0f)));
      } else {
        colour = PackBgr(lit);
      }

      if (pass == kAllSamples) {
        // Wholly covered: the pixel is one colour again.
        ei[x] = -1;
        px[x] = colour;
        zb[x] = iz;
        return;
      }
      // The samples drawn take the colour and depth, the others keep what they had (the
      // pixel's own, for a pixel that gets its samples now).
      const __m128i lanes = LaneMask(pass);
      const __m128i drawn = _mm_and_si128(lanes, _mm_set1_epi32(static_cast<int>(colour)));
      if (ei[x] < 0) {
        ei[x] = static_cast<int32_t>(edges.size());
        EdgePixel& e = edges.emplace_back();
        e.pixel = static_cast<uint32_t>(row + x);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(e.color),
            _mm_or_si128(drawn, _mm_andnot_si128(lanes, _mm_set1_epi32(static_cast<int>(px[x])))));
        _mm_storeu_ps(e.depth, Select(_mm_castsi128_ps(lanes), depths, _mm_set1_ps(zb[x])));
        return;
      }
      EdgePixel& e = edges[ei[x]];
      __m128i* colours = reinterpret_cast<__m128i*>(e.color);
      _mm_storeu_si128(colours,
                       _mm_or_si128(drawn, _mm_andnot_si128(lanes, _mm_loadu_si128(colours))));
      _mm_storeu_ps(e.depth, Select(_mm_castsi128_ps(lanes), depths, _mm_loadu_ps(e.depth)));
    };
    auto step = [&]() __attribute__((always_inline)) {
      iz += d.dzx;
      rgb = _mm_add_ps(rgb, drgb_x);
      if constexpr (kTextured) {
        uz += d.dux;
        vz += d.dvx;
      }
    };

    // Pixels on the span's left end, where some samples may be outside.
    auto edge_run = [&](int from, int to) __attribute__((always_inline)) {
      for (int x = from; x < to; ++x, step()) {
        const __m128 fx = _mm_set1_ps(static_cast<float>(x));
        const unsigned mask = static_cast<unsigned>(
            _mm_movemask_ps(_mm_and_ps(_mm_cmpge_ps(fx, begin), _mm_cmplt_ps(fx, end))));
        if (mask) shade(x, mask);
      }
    };
    edge_run(any_begin, all_begin);
    for (int x = all_begin; x < all_end; ++x, step()) {
      if constexpr (!kTextured) {
        // The common case: a plain colour over a pixel that is one colour.
        if (ei[x] < 0) {
          if (iz > zb[x]) {
            px[x] = PackBgr(rgb);
            zb[x] = iz;
          }
          continue;
        }
      }
      shade(x, kAllSamples);
    }
    edge_run(all_end, any_end);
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
