#include "scene3d/texture_mips.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

namespace {

MipLevel HalfOf(const MipLevel& a) {
  MipLevel b;
  b.width = std::max(1, a.width / 2);
  b.height = std::max(1, a.height / 2);
  b.texels.resize(static_cast<size_t>(b.width) * b.height);
  // Each texel averages the 2 x 2 block above it (a side of 1 repeats its one texel; an odd
  // side's last texels join the block before them).
  for (int y = 0; y < b.height; ++y) {
    const int y0 = std::min(2 * y, a.height - 1);
    const int y1 = y == b.height - 1 ? a.height - 1 : std::min(2 * y + 1, a.height - 1);
    for (int x = 0; x < b.width; ++x) {
      const int x0 = std::min(2 * x, a.width - 1);
      const int x1 = x == b.width - 1 ? a.width - 1 : std::min(2 * x + 1, a.width - 1);
      uint32_t sum[4] = {0, 0, 0, 0};
      int n = 0;
      for (int yy = y0; yy <= y1; ++yy)
        for (int xx = x0; xx <= x1; ++xx) {
          const uint32_t t = a.texels[static_cast<size_t>(yy) * a.width + xx];
          for (int c = 0; c < 4; ++c) sum[c] += (t >> (8 * c)) & 0xFF;
          ++n;
        }
      uint32_t out = 0;
      for (int c = 0; c < 4; ++c) out |= ((sum[c] + n / 2) / n) << (8 * c);
      b.texels[static_cast<size_t>(y) * b.width + x] = out;
    }
  }
  return b;
}

// a * (256 - f) + b * f over 256 in each 16-bit lane (a channel 0..255, f 0..256): the sum
// stays below 65536, so the low halves of the products are exact.
inline __m128i Mix16(__m128i a, __m128i b, __m128i f) {
  const __m128i g = _mm_sub_epi16(_mm_set1_epi16(256), f);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, g), _mm_mullo_epi16(b, f)), 8);
}

// Bilinear look-up in one level, with weights in 1/256 steps: the texel's four channels in
// the low four 16-bit lanes.
inline __m128i Bilinear(const MipLevel& l, float s, float t) {
  const float fx = s * l.width - 0.5f, fy = t * l.height - 0.5f;
  const int ix = static_cast<int>(fx + 1.0f) - 1,
            iy = static_cast<int>(fy + 1.0f) - 1;  // floor, fx > -1
  const int ax = static_cast<int>((fx - ix) * 256.0f), ay = static_cast<int>((fy - iy) * 256.0f);
  const int x0 = ix < 0 ? 0 : ix, x1 = ix + 1 >= l.width ? l.width - 1 : ix + 1;
  const int y0 = iy < 0 ? 0 : iy, y1 = iy + 1 >= l.height ? l.height - 1 : iy + 1;
  const uint32_t* r0 = l.texels.data() + static_cast<size_t>(y0) * l.width;
  const uint32_t* r1 = l.texels.data() + static_cast<size_t>(y1) * l.width;
  const __m128i zero = _mm_setzero_si128();
  // Left texels of both rows against the right ones, then the upper row against the lower.
  const __m128i left = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[x0])), _mm_cvtsi32_si128(static_cast<int>(r1[x0]))), zero);
  const __m128i right = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[x1])), _mm_cvtsi32_si128(static_cast<int>(r1[x1]))), zero);
  const __m128i across = Mix16(left, right, _mm_set1_epi16(static_cast<int16_t>(ax)));
  return Mix16(across, _mm_srli_si128(across, 8), _mm_set1_epi16(static_cast<int16_t>(ay)));
}

inline uint32_t Packed(__m128i lanes) {
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}

}  // namespace

MipChain BuildMipChain(const Texture& t) {
  MipChain chain;
  if (t.width <= 0 || t.height <= 0 || t.texels.size() < static_cast<size_t>(t.width) * t.height)
    return chain;
  MipLevel base;
  base.width = t.width;
  base.height = t.height;
  base.texels.resize(static_cast<size_t>(t.width) * t.height);
  for (size_t i = 0; i < base.texels.size(); ++i) {
    const uint32_t c = t.texels[i] & 0xFFFFFF;
    base.texels[i] = t.decal_transparency && c == t.transparent_color ? 0u : (0xFF000000u | c);
  }
  chain.levels.push_back(std::move(base));
  while (chain.levels.back().width > 1 || chain.levels.back().height > 1)
    chain.levels.push_back(HalfOf(chain.levels.back()));
  return chain;
}

uint32_t SampleMip(const MipChain& chain, float s, float t, float lod) {
  if (chain.levels.empty()) return 0;
  // Clamped to the edge; the comparisons also turn NaN into 0.
  s = s > 0 ? (s < 1 ? s : 1) : 0;
  t = t > 0 ? (t < 1 ? t : 1) : 0;
  const int last = static_cast<int>(chain.levels.size()) - 1;
  if (!(lod > 0)) return Packed(Bilinear(chain.levels[0], s, t));
  if (lod >= last) return Packed(Bilinear(chain.levels[last], s, t));
  const int l = static_cast<int>(lod);
  const uint32_t f = static_cast<uint32_t>((lod - l) * 256.0f);
  const __m128i upper = Bilinear(chain.levels[l], s, t);
  // A share below 1/256 leaves the level as it is.
  if (f == 0) return Packed(upper);
  return Packed(Mix16(upper, Bilinear(chain.levels[l + 1], s, t), _mm_set1_epi16(static_cast<int16_t>(f))));
}

uint32_t Unpremultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a >= 255) return argb & 0xFFFFFF;
  if (a == 0) return 0;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t c = (((argb >> shift) & 0xFF) * 255 + a / 2) / a;
    out |= (c > 255 ? 255 : c) << shift;
  }
  return out;
}

const MipChain& MipCache::ChainFor(const std::shared_ptr<const Texture>& texture) {
  const Texture& t = *texture;
  for (Entry& e : entries_) {
    if (e.address != &t) continue;
    const bool same = !e.texture.expired() && e.texture.lock() == texture && e.width == t.width &&
                      e.height == t.height && e.decal == t.decal_transparency &&
                      e.key == t.transparent_color && e.texels == t.texels.data();
    if (!same) {
      e = Entry{texture,
                &t,
                t.width,
                t.height,
                t.decal_transparency,
                t.transparent_color,
                t.texels.data(),
                std::make_shared<const MipChain>(BuildMipChain(t))};
    }
    return *e.chain;
  }
  entries_.push_back(Entry{texture, &t, t.width, t.height, t.decal_transparency,
                           t.transparent_color, t.texels.data(),
                           std::make_shared<const MipChain>(BuildMipChain(t))});
  return *entries_.back().chain;
}

void MipCache::Prune() {
  std::erase_if(entries_, [](const Entry& e) { return e.texture.expired(); });
}
