/*
 * Builds the packed picture in one buffer: the header is appended first, then each pixel is
 * written at a computed offset, so rows read top-down are stored bottom-up.
 */
#include "editor/clipboard_picture.h"

#include "files/bmp_codec.h"

std::vector<std::uint8_t> PackedPicture24(const Surface& picture) {
  const std::size_t w = static_cast<std::size_t>(picture.width);
  const std::size_t h = static_cast<std::size_t>(picture.height);
  const std::size_t row = DibStride(picture.width, 24);
  BitmapInfoHeader info;
  info.width = picture.width;
  info.height = picture.height;
  info.bit_count = 24;
  info.image_size = static_cast<std::uint32_t>(row * h);
  std::vector<std::uint8_t> out;
  AppendInfoHeader(out, info);
  // The zero fill supplies the row padding, as the loop writes only 3 * w bytes per row: at width
  // 3, 9 of 12.
  out.resize(kPackedHeaderBytes + row * h, 0);
  for (std::size_t y = 0; y < h; ++y) {
    // Buffer row 0 is the picture's bottom row.
    std::size_t at = kPackedHeaderBytes + (h - 1 - y) * row;
    for (std::size_t x = 0; x < w; ++x) {
      COLORREF c = GetPixel(picture, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
      out[at + 3 * x] = static_cast<std::uint8_t>(GetBValue(c));
      out[at + 3 * x + 1] = static_cast<std::uint8_t>(GetGValue(c));
      out[at + 3 * x + 2] = static_cast<std::uint8_t>(GetRValue(c));
    }
  }
  return out;
}
