/*
 * Decodes hand-made picture blocks that have no file header. A BmpFixture describes the picture,
 * MakePackedDib turns it into bytes, and PixelAt reads the decoded result from the top row down.
 * The later tests patch or cut those bytes before decoding.
 */
#include <gtest/gtest.h>

#include "files/bmp_codec.h"
#include "files/picture_fixtures.h"

namespace {

TEST(PackedDib, SixteenBitPictureBecomes24BitsAndFourPixelGroupsWide) {
  // 5-6-5 values: red, green, blue at full strength, then white and a mixed colour.
  const uint32_t values[5] = {0xF800, 0x07E0, 0x001F, 0xFFFF, (3u << 11) | (9u << 5) | 17u};
  BmpFixture s{.width = 5, .height = 2, .bits = 16, .compression = kBiBitfields,
            .masks = {0xF800, 0x07E0, 0x001F}, .pixel = [&](int x, int) { return values[x]; }};
  DecodedPicture p;
  ASSERT_TRUE(DecodePackedDib(MakePackedDib(s), p));
  EXPECT_EQ(p.width, 8);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(p.depth, 24);
  EXPECT_FALSE(p.indexed);
  // Channels are shifted up and their low bits stay 0: 31 becomes 31 * 8 = 0xF8, 63 becomes 63 * 4
  // = 0xFC, and the mixed 3, 9, 17 gives 24, 36, 136. Width 5 rounds up to 8, and the three added
  // pixels are black.
  const uint32_t expected[8] = {0xF80000, 0x00FC00, 0x0000F8, 0xF8FCF8, (24u << 16) | (36u << 8) | 136u, 0, 0, 0};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(p, x, y), expected[x]) << x << "," << y;
}

TEST(PackedDib, SixteenBitsWithoutMasksAre555AfterTheHeader) {
  // The shift gives 0x7C00, 0x03E0, 0x001F and then 0: full red, green, blue, black.
  BmpFixture s{.width = 4, .height = 1, .bits = 16, .pixel = [](int x, int) { return uint32_t(0x7C00 >> (5 * x)); }};
  DecodedPicture p;
  ASSERT_TRUE(DecodePackedDib(MakePackedDib(s), p));
  EXPECT_EQ(p.width, 4);
  EXPECT_EQ(PixelAt(p, 0, 0), 0xF80000u);
  EXPECT_EQ(PixelAt(p, 1, 0), 0x00F800u);
  EXPECT_EQ(PixelAt(p, 2, 0), 0x0000F8u);
  EXPECT_EQ(PixelAt(p, 3, 0), 0u);
}

TEST(PackedDib, ImageSizeFieldIsNotTrusted) {
  // 0 is the usual value on the clipboard; a wrong one must not cut the picture short.
  for (uint32_t image_size : {0u, 5u, 1000000u}) {
    BmpFixture s{.width = 3, .height = 4, .bits = 8, .table = {0x111111, 0x222222},
              .colours_used = 2, .pixel = [](int x, int y) { return uint32_t((x + y) & 1); }};
    std::vector<uint8_t> block = MakePackedDib(s);
    // Offset 20 is the image size field. The pixels really take 4 rows of 4 bytes, so 5 is too
    // small and 1000000 too large.
    PutLe32(block, 20, image_size);
    DecodedPicture p;
    ASSERT_TRUE(DecodePackedDib(block, p)) << image_size;
    EXPECT_EQ(p.colours, (std::vector<uint32_t>{0x111111, 0x222222}));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(p, x, y), uint32_t((x + y) & 1));
  }
}

TEST(PackedDib, BlocksTooShortForWhatTheHeaderSaysAreRefused) {
  BmpFixture s{.width = 9, .height = 7, .bits = 4, .table = std::vector<uint32_t>(16, 0x808080)};
  const std::vector<uint8_t> good = MakePackedDib(s);
  DecodedPicture p;
  ASSERT_TRUE(DecodePackedDib(good, p));
  // The whole block is 40 header bytes, 64 table bytes and 7 rows of 8, so 160. The last three
  // cuts stop one byte short of the header, the table and the pixels.
  for (std::size_t keep : {std::size_t{0}, std::size_t{3}, std::size_t{39}, std::size_t{40 + 63}, good.size() - 1}) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_FALSE(DecodePackedDib(cut, p)) << keep;
  }
  BmpFixture fields{.width = 2, .height = 1, .bits = 16, .compression = kBiBitfields, .masks = {0xF800, 0x07E0, 0x1F}};
  std::vector<uint8_t> no_masks = MakePackedDib(fields);
  // The masks fill bytes 40 to 51, so this cuts into the second one.
  no_masks.resize(46);
  EXPECT_FALSE(DecodePackedDib(no_masks, p));
}

}  // namespace
