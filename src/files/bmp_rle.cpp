#include "files/bmp_rle.h"

#include <algorithm>

bool DecodeBmpRle(std::span<const uint8_t> data, int bits, int width, int height, std::size_t stride,
                  std::vector<uint8_t>& out) {
  const bool four = bits == 4;
  int x = 0, y = 0;
  std::size_t i = 0;
  // Pixels are stored two to a byte at 4 bits, the high half first. Callers keep x inside
  // the row.
  auto put = [&](uint8_t value) {
    out[stride * static_cast<std::size_t>(y) + static_cast<std::size_t>(x)] = value;
    ++x;
  };
  while (y < height) {
    if (data.size() - i < 2) return false;
    const int count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      // Each pixel costs a step only while inside the row; the rest of the run is cut.
      const int inside = std::min(count, std::max(width - x, 0));
      for (int n = 0; n < inside; ++n)
        put(static_cast<uint8_t>(four ? ((n & 1) ? value & 0xF : value >> 4) : value));
      x = std::min(x - inside + count, width);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of picture
        return true;
      case 2: {  // move right and up
        if (data.size() - i < 2) return false;
        x = std::min(x + data[i], width);
        y += data[i + 1];
        i += 2;
        break;
      }
      default: {  // `value` pixels given one by one, padded to a whole 16-bit word
        const std::size_t bytes = four ? (static_cast<std::size_t>(value) + 1) / 2 : value;
        const std::size_t padded = (bytes + 1) & ~std::size_t{1};
        if (data.size() - i < padded) return false;
        const uint8_t* p = data.data() + i;
        const int inside = std::min(value, std::max(width - x, 0));
        for (int n = 0; n < inside; ++n)
          put(static_cast<uint8_t>(four ? ((n & 1) ? p[n / 2] & 0xF : p[n / 2] >> 4) : p[n]));
        x = std::min(x - inside + value, width);
        i += padded;
        break;
      }
    }
  }
  return true;
}
