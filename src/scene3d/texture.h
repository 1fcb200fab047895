#pragma once
// A texture: texels of a picture, with decal transparency (texels of one colour not drawn).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct Texture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> texels;  // 0x00RRGGBB, row 0 is the picture's top row
  bool decal_transparency = false;
  uint32_t transparent_color = 0;  // 0x00RRGGBB, used with decal_transparency
};

// The picture of a BMP (or any picture QImage reads) as a texture; nullptr when it cannot
// be read or is empty.
std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path);

inline void SetDecalTransparency(Texture& t, bool on) { t.decal_transparency = on; }
inline void SetDecalTransparentColor(Texture& t, uint32_t rgb) { t.transparent_color = rgb & 0xFFFFFF; }
