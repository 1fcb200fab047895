#pragma once
// A texture: texels of a picture, with decal transparency (texels of one colour not drawn).

#include <cstdint>
#include <string>
#include <vector>

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> texels;  // 0x00RRGGBB, row 0 is the picture's top row
  bool decal_transparency = false;
  uint32_t transparent_color = 0;  // 0x00RRGGBB, used with decal_transparency
  std::string name;                // where it came from (a file name), for listings
};

inline void SetDecalTransparency(Texture& t, bool on) { t.decal_transparency = on; }
inline void SetDecalTransparentColor(Texture& t, uint32_t rgb) { t.transparent_color = rgb & 0xFFFFFF; }
