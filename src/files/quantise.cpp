/*
 * Turns 24-bit pixels into indices by rounding each channel to one of 17 values and looking the
 * result up in a table that starts with the presets and grows as colours appear. Quantise8 walks
 * the rows in memory order, so the colours met first get the free entries; the Palette helper does
 * the searching, and a per-colour memory keeps repeated searches away.
 */
#include "files/quantise.h"

#include <algorithm>
#include <array>

namespace {

// A reduced channel is 0, 16, ..., 240 or 255: one of 17 steps.
constexpr int Step(uint8_t reduced) { return reduced == 255 ? 16 : reduced >> 4; }

// Writes into the caller's table; only the first `used` entries count in searches.
struct Palette {
  ColourTableArray& table;
  int used = 0;

  int Nearest(uint32_t c) const {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    int best = 0;
    int best_distance = INT32_MAX;
    for (int i = 0; i < used; ++i) {
      const int dr = r - static_cast<int>((table[i] >> 16) & 0xFF);
      const int dg = g - static_cast<int>((table[i] >> 8) & 0xFF);
      const int db = b - static_cast<int>(table[i] & 0xFF);
      const int d = dr * dr + dg * dg + db * db;
      if (d < best_distance) {
        best_distance = d;
        best = i;
      }
    }
    return best;
  }

  int Lookup(uint32_t c) {
    for (int i = 0; i < used; ++i)
      if (table[i] == c) return i;
    // The 17 presets leave room for 239 new colours. Once full, the table no longer changes, so a
    // nearest match can be remembered as well.
    if (used < 256) {
      table[used] = c;
      return used++;
    }
    return Nearest(c);
  }
};

}  // namespace

std::vector<uint8_t> Quantise8(const uint8_t* pixels, int width, int height, std::size_t row_bytes,
                               ColourTableArray& table) {
  table.fill(0);
  std::copy(std::begin(kQuantisePresets), std::end(kQuantisePresets), table.begin());
  Palette palette{table, 17};
  const std::size_t out_stride = static_cast<std::size_t>(RoundUp4(width));
  std::vector<uint8_t> out(out_stride * static_cast<std::size_t>(std::max(height, 0)));
  if (width <= 0 || height <= 0) return out;

  // The table only grows by appending, so a reduced colour keeps the index it got first:
  // remembering it per colour gives exactly the plain search's answer. There are only
  // 17^3 reduced colours.
  std::array<int16_t, 17 * 17 * 17> known;
  known.fill(-1);
  // No 24-bit colour equals this, so the first pixel is looked up.
  uint32_t last_colour = 0xFFFFFFFF;
  uint8_t last_index = 0;
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = pixels + row_bytes * y;
    uint8_t* dst = out.data() + out_stride * y;
    for (int x = 0; x < width; ++x) {
      const uint8_t b = ReduceChannel(src[3 * x]), g = ReduceChannel(src[3 * x + 1]),
                    r = ReduceChannel(src[3 * x + 2]);
      const uint32_t c = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
      if (c != last_colour) {
        // The largest slot is (16 * 17 + 16) * 17 + 16 = 4912, the last of 4913.
        int16_t& slot = known[(Step(r) * 17 + Step(g)) * 17 + Step(b)];
        if (slot < 0) slot = static_cast<int16_t>(palette.Lookup(c));
        last_colour = c;
        last_index = static_cast<uint8_t>(slot);
      }
      dst[x] = last_index;
    }
  }
  const uint8_t first = out[0];
  for (int y = 0; y < height; ++y)
    std::fill(out.begin() + out_stride * y + width, out.begin() + out_stride * (y + 1), first);
  return out;
}
