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
