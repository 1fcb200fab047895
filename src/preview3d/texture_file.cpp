/*
 * Decodes a BMP file and repacks its pixels into 0x00RRGGBB texels with the top row first; a
 * failed read or an empty picture ends it before a texture is made.
 */
#include "preview3d/texture_file.h"

#include "files/bmp_codec.h"

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path) {
  DecodedPicture pic;
  if (!ReadBmpFile(path, pic) || pic.width <= 0 || pic.height <= 0) return nullptr;
  auto t = std::make_shared<Texture>();
  t->width = pic.width;
  t->height = pic.height;
  t->name = path.filename().string();
  t->texels.resize(static_cast<size_t>(pic.width) * pic.height);
  const size_t stride = pic.stride();
  for (int y = 0; y < pic.height; ++y) {
    // Decoded rows run bottom-up.
    const uint8_t* row = pic.pixels.data() + static_cast<size_t>(pic.height - 1 - y) * stride;
    uint32_t* out = t->texels.data() + static_cast<size_t>(y) * pic.width;
    for (int x = 0; x < pic.width; ++x) {
      if (pic.indexed) {
        const uint8_t i = row[x];
        // An index past the end of the palette gives 0 instead of reading beyond it.
        out[x] = i < pic.colours.size() ? pic.colours[i] & 0xFFFFFF : 0;
      } else {
        // The bytes lie blue, green, red: 0x10, 0x20, 0x30 becomes 0x302010.
        out[x] = (static_cast<uint32_t>(row[3 * x + 2]) << 16) | (static_cast<uint32_t>(row[3 * x + 1]) << 8) |
                 row[3 * x];
      }
    }
  }
  return t;
}
