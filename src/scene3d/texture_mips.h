#pragma once
// Filtered texture look-ups: a chain of ever smaller copies of a texture (mipmaps) with its
// decal texels kept out of every average, and a cache that builds the chain once per texture.

#include <emmintrin.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "scene3d/texture.h"

// One level: premultiplied texels 0xAARRGGBB, A the share of texels of the level below that
// are drawn (decal texels count as A = 0, colour 0), row 0 the picture's top row.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> texels;
};

struct MipChain {
  std::vector<MipLevel> levels;  // level 0 is the texture itself
};

// The chain of `t`: each level half the size of the one above (at least 1), down to 1 x 1.
MipChain BuildMipChain(const Texture& t);

// The filtered texel at texture position (s, t), 0..1 across and down from the picture's
// top-left, for a footprint whose longer side spans 2^lod texels of level 0: bilinear within
// the two nearest levels and blended between them. Premultiplied 0xAARRGGBB: A is the drawn
// share (255: every texel near the position is drawn), and the colour divided by it is the
// colour of the drawn texels alone (see Unpremultiplied). Positions outside 0..1 take the edge.
inline uint32_t SampleMip(const MipChain& chain, float s, float t, float lod);
// The colour 0x00RRGGBB of a premultiplied texel whose A is above 0.
inline uint32_t Unpremultiplied(uint32_t argb);

// Chains by texture object, built on first use. An entry is rebuilt when its texture was
// released (its address may come back for another) or its size or decal settings changed;
// a texture's texels are not to be changed in place once it has been drawn.
class MipCache {
 public:
  const MipChain& ChainFor(const std::shared_ptr<const Texture>& texture);
  // Forgets the chains of released textures.
  void Prune();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> texture;
    const Texture* address = nullptr;
    int width = 0, height = 0;
    bool decal = false;
    uint32_t key = 0;
    const uint32_t* texels = nullptr;
    std::shared_ptr<const MipChain> chain;
  };
  std::vector<Entry> entries_;
};

// Inline, for the scan conversion's inner loop.
namespace mip_detail {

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
  const __m128i left =
      _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[x0])),
                                           _mm_cvtsi32_si128(static_cast<int>(r1[x0]))),
                        zero);
  const __m128i right =
      _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[x1])),
                                           _mm_cvtsi32_si128(static_cast<int>(r1[x1]))),
                        zero);
  const __m128i across = Mix16(left, right, _mm_set1_epi16(static_cast<int16_t>(ax)));
  return Mix16(across, _mm_srli_si128(across, 8), _mm_set1_epi16(static_cast<int16_t>(ay)));
}

inline uint32_t Packed(__m128i lanes) {
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}

}  // namespace mip_detail

inline uint32_t SampleMip(const MipChain& chain, float s, float t, float lod) {
  if (chain.levels.empty()) return 0;
  // Clamped to the edge; the comparisons also turn NaN into 0.
  s = s > 0 ? (s < 1 ? s : 1) : 0;
  t = t > 0 ? (t < 1 ? t : 1) : 0;
  const int last = static_cast<int>(chain.levels.size()) - 1;
  if (!(lod > 0)) return mip_detail::Packed(mip_detail::Bilinear(chain.levels[0], s, t));
  if (lod >= last) return mip_detail::Packed(mip_detail::Bilinear(chain.levels[last], s, t));
  const int l = static_cast<int>(lod);
  const uint32_t f = static_cast<uint32_t>((lod - l) * 256.0f);
  const __m128i upper = mip_detail::Bilinear(chain.levels[l], s, t);
  // A share below 1/256 leaves the level as it is.
  if (f == 0) return mip_detail::Packed(upper);
  return mip_detail::Packed(mip_detail::Mix16(upper,
                                              mip_detail::Bilinear(chain.levels[l + 1], s, t),
                                              _mm_set1_epi16(static_cast<int16_t>(f))));
}

inline uint32_t Unpremultiplied(uint32_t argb) {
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
