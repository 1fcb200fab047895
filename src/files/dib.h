#pragma once
// Device-independent pixel arrays: bottom-up rows padded to 4 bytes, as every codec and
// surface routine exchanges them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Colour tables hold 0x00RRGGBB values.
using ColourTableArray = std::array<uint32_t, 256>;

// The largest width or height any reader accepts.
inline constexpr int kMaxPictureSide = 16384;
// The most pixels any reader makes a picture of: 4096 x 4096, the largest picture the import
// takes. A picture of this size is a 64 MB surface, and converting it costs some 170 MB at
// the peak; a compressed file of a few kilobytes may claim it, so the bound is on the pixels.
inline constexpr std::size_t kMaxPicturePixels = std::size_t{4096} * 4096;

// Whether a reader makes a picture of width x height: sides 1..16384, at most
// kMaxPicturePixels pixels.
constexpr bool PictureSizeAllowed(long long width, long long height) {
  return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) <= kMaxPicturePixels;
}

// Bytes in one row of a device-independent array of `width` pixels at `bits` per pixel.
constexpr std::size_t DibStride(int width, int bits) {
  return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}
// The width rounded up to a multiple of 4.
constexpr int RoundUp4(int width) { return (width + 3) & ~3; }

// A decoded picture in one of the two forms the surfaces take: 8-bit palette indices
// (rows of RoundUp4(width) bytes) or 24-bit blue-green-red (rows of DibStride(width, 24)),
// both bottom-up.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  int depth = 0;                  // bits per pixel of the source (1-8, 16, 24, 32)
  bool indexed = false;           // pixels are 8-bit indices into `colours`
  std::vector<uint32_t> colours;  // the source's colour table (0x00RRGGBB), indexed only
  std::vector<uint8_t> pixels;

  std::size_t stride() const { return DibStride(width, indexed ? 8 : 24); }
};
