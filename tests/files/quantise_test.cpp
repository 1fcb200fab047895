/*
 * Checks the reduction of 24-bit pixels to 256 colours. Each channel is first rounded to one of 17
 * steps, then the colour is looked up in a table that starts with 17 presets and grows in pixel
 * order until it is full; after that the nearest entry is used. PlainQuantise8 does this by
 * exhaustive search and serves as the reference for Quantise8, whose indices and table must both
 * match it.
 */
#include "files/quantise.h"

#include <gtest/gtest.h>

#include <random>

#include "files/dib.h"

namespace {

// The reduction done the slow way: every pixel searched through the table from index 0.
std::vector<uint8_t> PlainQuantise8(const uint8_t* px, int w, int h, std::size_t row_bytes, ColourTableArray& table) {
  table.fill(0);
  for (int i = 0; i < 17; ++i) table[i] = kQuantisePresets[i];
  // Only the first `used` entries count as filled. The zeros behind them must not be matched as
  // black, or indices would point at slots that a later colour overwrites.
  int used = 17;
  const std::size_t out_stride = RoundUp4(w);
  std::vector<uint8_t> out(out_stride * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = px + row_bytes * y + 3 * x;
      const int r = ReduceChannel(p[2]), g = ReduceChannel(p[1]), b = ReduceChannel(p[0]);
      const uint32_t c = uint32_t(r << 16 | g << 8 | b);
      int index = -1;
      for (int i = 0; i < used && index < 0; ++i)
        if (table[i] == c) index = i;
      if (index < 0 && used < 256) {
        table[used] = c;
        index = used++;
      }
      // Reached only when the table is full, so all 256 entries compared below are real colours.
      if (index < 0) {
        long best = -1;
        for (int i = 0; i < 256; ++i) {
          const int dr = r - int(table[i] >> 16 & 255), dg = g - int(table[i] >> 8 & 255), db = b - int(table[i] & 255);
          const long d = dr * dr + dg * dg + db * db;
          // The strict comparison keeps the lowest index when two entries are equally near;
          // Quantise8 has to break ties the same way for the results to be equal.
          if (best < 0 || d < best) { best = d; index = i; }
        }
      }
      out[out_stride * y + x] = uint8_t(index);
    }
  // Padding is filled last because it copies the finished index of the first pixel in memory, for
  // every row and not just the first.
  for (int y = 0; y < h; ++y)
    for (std::size_t x = w; x < out_stride; ++x) out[out_stride * y + x] = out[0];
  return out;
}

// Channels take `spread` evenly spaced values: a spread of 4 gives 0, 64, 128 and 192, while 256
// gives every byte value. A small spread keeps the number of colours low. The fixed seed makes
// each run see the same picture.
std::vector<uint8_t> RandomPicture(int w, int h, unsigned seed, int spread) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> px(DibStride(w, 24) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 3 * w; ++x) px[DibStride(w, 24) * y + x] = uint8_t(rng() % spread * (256 / spread));
  return px;
}

TEST(Quantise8, ReducesChannelsTo17Steps) {
  // A channel steps up one below each multiple of 16: 14 gives 0 but 15 gives 16, and 238 gives
  // 224 but 239 gives 240. The top step is 255, reached only from 255 itself, since 254 still
  // gives 240.
  const std::pair<int, int> cases[] = {{0, 0}, {14, 0}, {15, 16}, {16, 16}, {127, 128}, {128, 128},
                                      {238, 224}, {239, 240}, {254, 240}, {255, 255}};
  for (auto [in, out] : cases) EXPECT_EQ(ReduceChannel(uint8_t(in)), out) << in;
}

TEST(Quantise8, CachedLookupGivesThePlainSearchResults) {
  // Few colours (table not full), many colours (full table, nearest matches), odd widths.
  const struct { int w, h, spread; unsigned seed; } cases[] = {
      {5, 3, 4, 1}, {37, 29, 16, 2}, {64, 64, 256, 3}, {101, 7, 256, 4}, {3, 200, 32, 5}};
  for (const auto& c : cases) {
    std::vector<uint8_t> px = RandomPicture(c.w, c.h, c.seed, c.spread);
    ColourTableArray fast, plain;
    std::vector<uint8_t> a = Quantise8(px.data(), c.w, c.h, DibStride(c.w, 24), fast);
    std::vector<uint8_t> b = PlainQuantise8(px.data(), c.w, c.h, DibStride(c.w, 24), plain);
    EXPECT_EQ(a, b) << c.w << "x" << c.h;
    EXPECT_EQ(fast, plain) << c.w << "x" << c.h;
  }
}

TEST(Quantise8, ColoursBeyondTheTableTakeTheNearestEntry) {
  // 300 distinct reduced colours in one row: the first 239 new ones fill indices 17..255.
  const int w = 300;
  std::vector<uint8_t> px(DibStride(w, 24), 0);
  std::vector<uint32_t> colours;
  for (int r = 0; r < 17 && colours.size() < std::size_t(w); ++r)
    for (int g = 0; g < 17 && colours.size() < std::size_t(w); ++g)
      for (int b : {1, 3}) {
        // Steps 0 to 15 are multiples of 16 and step 16 is 255, values that ReduceChannel leaves
        // alone, so the table should hold these colours unchanged. Blue is only ever step 6 or 10,
        // that is 96 or 160.
        const auto step = [](int s) { return uint32_t(s == 16 ? 255 : s * 16); };
        uint32_t c = step(r) << 16 | step(g) << 8 | step(b * 2 + 4);
        colours.push_back(c);
      }
  colours.resize(w);
  for (int x = 0; x < w; ++x) {
    px[3 * x] = uint8_t(colours[x]);
    px[3 * x + 1] = uint8_t(colours[x] >> 8);
    px[3 * x + 2] = uint8_t(colours[x] >> 16);
  }
  ColourTableArray table;
  std::vector<uint8_t> out = Quantise8(px.data(), w, 1, px.size(), table);
  for (int x = 0; x < 239; ++x) {
    EXPECT_EQ(out[x], 17 + x) << x;
    EXPECT_EQ(table[17 + x], colours[x]);
  }
  for (int x = 239; x < w; ++x) {
    const uint32_t c = colours[x];
    EXPECT_NE(table[out[x]], c) << x;  // not in the table, so a neighbour stands in
    long best = 1L << 40;
    for (int i = 0; i < 256; ++i) {
      const int dr = int(c >> 16 & 255) - int(table[i] >> 16 & 255), dg = int(c >> 8 & 255) - int(table[i] >> 8 & 255),
                db = int(c & 255) - int(table[i] & 255);
      best = std::min<long>(best, dr * dr + dg * dg + db * db);
    }
    const uint32_t t = table[out[x]];
    const int dr = int(c >> 16 & 255) - int(t >> 16 & 255), dg = int(c >> 8 & 255) - int(t >> 8 & 255),
              db = int(c & 255) - int(t & 255);
    // Compares distances and not indices, so any of several equally near entries would do here.
    EXPECT_EQ(dr * dr + dg * dg + db * db, best) << x;
  }
}

TEST(Quantise8, PresetsComeFirstAndRowPaddingTakesTheFirstPixel) {
  // Olive is in the presets twice; the first one (6) answers. Row padding: index of pixel 0.
  const int w = 2, h = 2;
  std::vector<uint8_t> px(DibStride(w, 24) * h, 0);
  auto set = [&](int x, int y, uint32_t c) {
    uint8_t* p = &px[DibStride(w, 24) * y + 3 * x];
    p[0] = uint8_t(c); p[1] = uint8_t(c >> 8); p[2] = uint8_t(c >> 16);
  };
  set(0, 0, 0x7F7F00);  // reduces to 808000
  set(1, 0, 0xFEFEFE);  // reduces to F0F0F0, new
  set(0, 1, 0xFFFFFF);
  set(1, 1, 0x123456);  // reduces to 103050, new
  ColourTableArray table;
  std::vector<uint8_t> out = Quantise8(px.data(), w, h, DibStride(w, 24), table);
  // Rows are 4 indices wide: two pixels, then two of padding. White is found at preset 15, and the
  // padding of the second row is 6 as well, not that row's own first index.
  EXPECT_EQ(out, (std::vector<uint8_t>{6, 17, 6, 6, 15, 18, 6, 6}));
  EXPECT_EQ(table[17], 0xF0F0F0u);
  EXPECT_EQ(table[18], 0x103050u);
  // Slots that no colour has claimed stay 0.
  EXPECT_EQ(table[19], 0u);
}

}  // namespace
