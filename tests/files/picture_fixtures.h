#pragma once
// Small hand-made BMP files and packed pictures, and pixel access to decoded pictures.

#include <cstdint>
#include <functional>
#include <vector>

#include "files/bmp_codec.h"
#include "files/dib.h"
#include "files/little_endian.h"

struct BmpFixture {
  int width = 4;
  int height = 3;
  int bits = 8;
  bool top_down = false;
  uint32_t header_size = 40;
  uint32_t compression = kBiRgb;
  std::vector<uint32_t> masks{};   // written after a 40-byte header, or inside a longer one
  std::vector<uint32_t> table{};   // colour table entries (0x00RRGGBB)
  uint32_t colours_used = 0;
  // The stored value of pixel (x, y), y = 0 at the top: an index, 0xRRGGBB for 24 bits,
  // the raw 16- or 32-bit value otherwise.
  std::function<uint32_t(int x, int y)> pixel = [](int x, int y) { return uint32_t(x + y); };
};

// The header, masks and table and pixels of a packed picture (no file header).
inline std::vector<uint8_t> MakePackedDib(const BmpFixture& s) {
  std::vector<uint8_t> out;
  BitmapInfoHeader h;
  h.size = s.header_size;
  h.width = s.width;
  h.height = s.top_down ? -s.height : s.height;
  h.bit_count = static_cast<uint16_t>(s.bits);
  h.compression = s.compression;
  h.colours_used = s.colours_used;
  AppendInfoHeader(out, h);
  if (s.header_size > 40) {
    out.resize(s.header_size, 0);
    for (std::size_t i = 0; i < s.masks.size() && i < 4; ++i)
      for (int b = 0; b < 4; ++b) out[40 + 4 * i + b] = static_cast<uint8_t>(s.masks[i] >> (8 * b));
  } else {
    for (uint32_t m : s.masks) AppendLe32(out, m);
  }
  for (uint32_t c : s.table) AppendLe32(out, c);
  const std::size_t stride = DibStride(s.width, s.bits);
  for (int row = 0; row < s.height; ++row) {
    const int y = s.top_down ? row : s.height - 1 - row;
    std::vector<uint8_t> line(stride, 0);
    for (int x = 0; x < s.width; ++x) {
      uint32_t v = s.pixel(x, y);
      switch (s.bits) {
        case 1: line[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8)); break;
        case 4: line[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: line[x] = static_cast<uint8_t>(v); break;
        case 16: line[2 * x] = uint8_t(v); line[2 * x + 1] = uint8_t(v >> 8); break;
        case 24: line[3 * x] = uint8_t(v); line[3 * x + 1] = uint8_t(v >> 8); line[3 * x + 2] = uint8_t(v >> 16); break;
        case 32: for (int b = 0; b < 4; ++b) line[4 * x + b] = uint8_t(v >> (8 * b)); break;
      }
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// A BMP file: file header with the right offset and size, then the packed picture.
inline std::vector<uint8_t> MakeBmp(const BmpFixture& s) {
  std::vector<uint8_t> dib = MakePackedDib(s);
  const std::size_t pixel_bytes = DibStride(s.width, s.bits) * s.height;
  std::vector<uint8_t> out = {'B', 'M'};
  AppendLe32(out, static_cast<uint32_t>(14 + dib.size()));
  AppendLe32(out, 0);
  AppendLe32(out, static_cast<uint32_t>(14 + dib.size() - pixel_bytes));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
}

inline void PutLe32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Pixel (x, y) of a decoded picture, y = 0 at the top: the index, or 0xRRGGBB.
inline uint32_t PixelAt(const DecodedPicture& p, int x, int y) {
  const uint8_t* row = p.pixels.data() + p.stride() * static_cast<std::size_t>(p.height - 1 - y);
  if (p.indexed) return row[x];
  return (uint32_t{row[3 * x + 2]} << 16) | (uint32_t{row[3 * x + 1]} << 8) | row[3 * x];
}
