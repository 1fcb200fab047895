#pragma once
// Filtered texture look-ups: a chain of ever smaller copies of a texture (mipmaps) with its
// decal texels kept out of every average, and a cache that builds the chain once per texture.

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
uint32_t SampleMip(const MipChain& chain, float s, float t, float lod);
// The colour 0x00RRGGBB of a premultiplied texel whose A is above 0.
uint32_t Unpremultiplied(uint32_t argb);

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
