/*
 * Builds a chain of halved pictures for a texture, blends between its levels when sampling, and
 * keeps finished chains for reuse. Texels in a chain are premultiplied: the decal's transparent
 * colour becomes 0 and the rest get alpha 255, so all four bytes can be averaged alike without the
 * hidden colour bleeding in. A sample's top byte thus tells how much of it is drawn, and
 * Unpremultiplied recovers the plain colour.
 */
#include "scene3d/texture_mips.h"

#include <algorithm>
#include <cmath>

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
    // The last block runs to the edge, so no texel is lost: height 5 halves to 2, with blocks 0..1
    // and 2..4.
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

// a * (256 - f) + b * f over 256, for two channels at once (bits 0-7 and 16-23).
inline uint32_t Mix2(uint32_t a, uint32_t b, uint32_t f) {
  // The weights add up to 256, so a channel's sum is at most 255 * 256 = 65280 and cannot carry
  // into the channel 16 bits above; the mask drops that channel's fraction bits.
  return ((a * (256 - f) + b * f) >> 8) & 0x00FF00FFu;
}

// Every channel of two packed texels mixed by f / 256.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
  return Mix2(a & 0x00FF00FFu, b & 0x00FF00FFu, f) |
         (Mix2((a >> 8) & 0x00FF00FFu, (b >> 8) & 0x00FF00FFu, f) << 8);
}

// Bilinear look-up in one level, with weights in 1/256 steps.
inline uint32_t Bilinear(const MipLevel& l, float s, float t) {
  const float fx = s * l.width - 0.5f, fy = t * l.height - 0.5f;
  // Needs s and t within 0..1, which keeps fx at -0.5 or more. At s = 0, ix is -1 and ax is 128,
  // but both neighbours clamp to texel 0.
  const int ix = static_cast<int>(fx + 1.0f) - 1,
            iy = static_cast<int>(fy + 1.0f) - 1;  // floor, fx > -1
  const uint32_t ax = static_cast<uint32_t>((fx - ix) * 256.0f),
                 ay = static_cast<uint32_t>((fy - iy) * 256.0f);
  const int x0 = ix < 0 ? 0 : ix, x1 = ix + 1 >= l.width ? l.width - 1 : ix + 1;
  const int y0 = iy < 0 ? 0 : iy, y1 = iy + 1 >= l.height ? l.height - 1 : iy + 1;
  const uint32_t* r0 = l.texels.data() + static_cast<size_t>(y0) * l.width;
  const uint32_t* r1 = l.texels.data() + static_cast<size_t>(y1) * l.width;
  return Mix(Mix(r0[x0], r0[x1], ax), Mix(r1[x0], r1[x1], ax), ay);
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
  if (!(lod > 0)) return Bilinear(chain.levels[0], s, t);
  // Past this test level l + 1 exists. For example, lod 1.25 gives l = 1 and f = 64, a quarter of
  // the way to level 2.
  if (lod >= last) return Bilinear(chain.levels[last], s, t);
  const int l = static_cast<int>(lod);
  const uint32_t f = static_cast<uint32_t>((lod - l) * 256.0f);
  return Mix(Bilinear(chain.levels[l], s, t), Bilinear(chain.levels[l + 1], s, t), f);
}

uint32_t Unpremultiplied(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a >= 255) return argb & 0xFFFFFF;
  if (a == 0) return 0;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    // Rounded division by alpha: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
    // below keeps a channel larger than its alpha from spilling into the next.
    const uint32_t c = (((argb >> shift) & 0xFF) * 255 + a / 2) / a;
    out |= (c > 255 ? 255 : c) << shift;
  }
  return out;
}

const MipChain& MipCache::ChainFor(const std::shared_ptr<const Texture>& texture) {
  const Texture& t = *texture;
  for (Entry& e : entries_) {
    if (e.address != &t) continue;
    // A new texture can occupy a freed one's address, so the stored pointer must still lead to
    // this very object; a changed size, decal setting or texel buffer also forces a rebuild.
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
  // The chain sits behind a shared pointer, so the returned reference survives growth of entries_,
  // until its entry is rebuilt or pruned.
  entries_.push_back(Entry{texture, &t, t.width, t.height, t.decal_transparency,
                           t.transparent_color, t.texels.data(),
                           std::make_shared<const MipChain>(BuildMipChain(t))});
  return *entries_.back().chain;
}

void MipCache::Prune() {
  std::erase_if(entries_, [](const Entry& e) { return e.texture.expired(); });
}
