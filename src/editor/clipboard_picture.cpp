#include "editor/clipboard_picture.h"

namespace {

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::vector<std::uint8_t> PackedPicture24(const Surface& picture) {
  const std::size_t w = static_cast<std::size_t>(picture.width);
  const std::size_t h = static_cast<std::size_t>(picture.height);
  const std::size_t row = (w * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> out(kPackedHeaderBytes + row * h, 0);
  Put32(out, 0, 40);
  Put32(out, 4, static_cast<std::uint32_t>(w));
  Put32(out, 8, static_cast<std::uint32_t>(h));
  Put16(out, 12, 1);
  Put16(out, 14, 24);
  Put32(out, 16, 0);  // no compression
  Put32(out, 20, static_cast<std::uint32_t>(row * h));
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
