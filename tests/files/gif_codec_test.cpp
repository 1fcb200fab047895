/*
 * Tests the GIF reader and writer on files made three ways: by EncodeGif, by giflib through
 * MakeGif, and by hand through TinyGif. MakeGif gives control over map size and interlacing, and
 * several tests then overwrite its bytes at fixed offsets to make damaged or oversized files. The
 * size tests establish that a picture reaches from the origin to the far edge of its first image,
 * whatever the screen claims, and is refused when that is too large.
 */
#include "files/gif_codec.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "files/costly_pictures.h"
#include "files/picture_fixtures.h"

namespace {

// Output callback for giflib: appends to the vector passed to EGifOpen as user data. It must
// return the full length, as giflib takes a smaller count for a write error.
int Collect(GifFileType* gif, const GifByteType* buf, int len) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), buf, buf + len);
  return len;
}

// A one-image GIF with `colours` map entries; rows given top-down, written interlaced if asked.
std::vector<uint8_t> MakeGif(int w, int h, int colours, bool interlace,
                             const std::function<uint8_t(int, int)>& index) {
  std::vector<uint8_t> bytes;
  int err = 0;
  GifFileType* gif = EGifOpen(&bytes, Collect, &err);
  // The colour count must be a power of two, or GifMakeMapObject returns null.
  std::vector<GifColorType> map(colours);
  for (int i = 0; i < colours; ++i) map[i] = {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i)};
  ColorMapObject* cmap = GifMakeMapObject(colours, map.data());
  EGifPutScreenDesc(gif, w, h, 8, 0, cmap);
  EGifPutImageDesc(gif, 0, 0, w, h, interlace, nullptr);
  std::vector<int> order;
  // giflib writes lines in the order they are given, so the four interlace passes are laid out
  // here. For 13 rows the order is 0, 8, then 4, 12, then 2, 6, 10, then the odd rows.
  if (interlace) {
    for (int y = 0; y < h; y += 8) order.push_back(y);
    for (int y = 4; y < h; y += 8) order.push_back(y);
    for (int y = 2; y < h; y += 4) order.push_back(y);
    for (int y = 1; y < h; y += 2) order.push_back(y);
  } else {
    for (int y = 0; y < h; ++y) order.push_back(y);
  }
  std::vector<GifPixelType> line(w);
  for (int y : order) {
    for (int x = 0; x < w; ++x) line[x] = index(x, y);
    EGifPutLine(gif, line.data(), w);
  }
  GifFreeMapObject(cmap);
  // Closing writes the trailer, so bytes is a complete file only after this call.
  EGifCloseFile(gif, &err);
  return bytes;
}

TEST(GifCodec, WrittenPictureReadsBackWithItsTable) {
  const int w = 7, h = 3;
  std::vector<uint8_t> pixels(RoundUp4(w) * h);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37);
  ColourTableArray table;
  // The mask matters for i = 255, where the product 0x10100FD no longer fits in 24 bits.
  for (int i = 0; i < 256; ++i) table[i] = uint32_t(i) * 0x010203u & 0xFFFFFF;
  std::vector<uint8_t> file = EncodeGif(pixels.data(), w, h, RoundUp4(w), table);
  ASSERT_FALSE(file.empty());
  DecodedPicture p;
  ASSERT_TRUE(DecodeGif(file, p));
  EXPECT_EQ(p.width, w);
  EXPECT_EQ(p.height, h);
  EXPECT_EQ(p.depth, 8);
  EXPECT_TRUE(p.indexed);
  EXPECT_EQ(p.colours, std::vector<uint32_t>(table.begin(), table.end()));
  // Both buffers have rows of 8 bytes for 7 pixels; the eighth is padding and is not compared.
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) EXPECT_EQ(p.pixels[row * 8 + x], pixels[row * 8 + x]) << x << "," << row;
}

// Depth is the number of bits needed for the map, not rounded up to a usual size: 128 entries give
// 7.
TEST(GifCodec, DepthFollowsTheColourMap) {
  for (auto [colours, depth] : {std::pair{2, 1}, {4, 2}, {16, 4}, {128, 7}}) {
    DecodedPicture p;
    ASSERT_TRUE(DecodeGif(MakeGif(5, 2, colours, false, [&](int x, int) { return uint8_t(x % colours); }), p));
    EXPECT_EQ(p.depth, depth) << colours;
    EXPECT_EQ(p.colours.size(), std::size_t(colours));
  }
}

// 13 rows is not a multiple of 8, so the passes have uneven lengths: 2, 2, 3 and 6 rows.
TEST(GifCodec, InterlacedRowsLandInTheirPlaces) {
  const int w = 3, h = 13;
  DecodedPicture p;
  ASSERT_TRUE(DecodeGif(MakeGif(w, h, 16, true, [](int x, int y) { return uint8_t(y + x) & 15; }), p));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) EXPECT_EQ(PixelAt(p, x, y), uint32_t(y + x) & 15) << x << "," << y;
}

TEST(GifCodec, BrokenFilesAreRefused) {
  const std::vector<uint8_t> good = MakeGif(40, 30, 16, false, [](int x, int y) { return uint8_t(x * y) & 15; });
  DecodedPicture p;
  // Shows that the undamaged file loads, so the refusals below come from the damage.
  ASSERT_TRUE(DecodeGif(good, p));
  // 13 bytes are the signature and screen descriptor, and 48 more the 16-entry map, so these cuts
  // fall inside the signature, before the map, before the image and within its data.
  for (std::size_t keep : {std::size_t{0}, std::size_t{5}, std::size_t{13}, std::size_t{13 + 48}, good.size() / 2,
                           good.size() - 3}) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_FALSE(DecodeGif(cut, p)) << "kept " << keep;
  }
  std::vector<uint8_t> garbage(500);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 97 + 3);
  EXPECT_FALSE(DecodeGif(garbage, p));
  std::vector<uint8_t> garbled_data = good;
  // Skips the 10-byte image descriptor, the code size and the first block length, so only what
  // follows is garbled, up to the trailer.
  for (std::size_t i = 13 + 48 + 12; i < garbled_data.size() - 1; ++i) garbled_data[i] = 0xFF;
  EXPECT_FALSE(DecodeGif(garbled_data, p));
}

TEST(GifCodec, AHugeLogicalScreenDoesNotMakeAHugePicture) {
  std::vector<uint8_t> file = MakeGif(4, 3, 2, false, [](int x, int) { return uint8_t(x & 1); });
  // Screen width and height are little-endian at bytes 6 and 8; 0x4000 is 16384.
  file[6] = 0x00; file[7] = 0x40;  // screen 16384 wide
  file[8] = 0x00; file[9] = 0x40;  // and high
  DecodedPicture p;
  ASSERT_TRUE(DecodeGif(file, p));
  EXPECT_EQ(p.width, 4);
  EXPECT_EQ(p.height, 3);
  EXPECT_EQ(PixelAt(p, 1, 0), 1u);
}

TEST(GifCodec, ImageBeyondTheLargestSideIsRefused) {
  // Image descriptor: left 16000, width 1000 ends beyond 16384.
  std::vector<uint8_t> file = MakeGif(4, 3, 2, false, [](int, int) { return uint8_t(0); });
  const std::size_t desc = 13 + 6;  // header, screen, two-entry map
  // Makes sure the image descriptor is where the edits below expect it; otherwise they would
  // damage something else and the refusal would prove nothing.
  ASSERT_EQ(file[desc], 0x2C);
  file[desc + 1] = 0x80; file[desc + 2] = 0x3E;  // left 16000
  file[desc + 5] = 0xE8; file[desc + 6] = 0x03;  // width 1000
  DecodedPicture p;
  EXPECT_FALSE(DecodeGif(file, p));
}

// The picture is the first image at its offset: an image far off a tiny screen makes a
// picture as large as the offset, which is refused before anything is allocated; the size
// comes from the image descriptor, never from the screen.
TEST(GifCodec, ThePictureSizeComesFromTheImageAtItsOffset) {
  int w = 0, h = 0;
  // The width is 3 + 5000 and the height 2 + 1, found although the file holds data for just one
  // pixel.
  ASSERT_TRUE(GifPictureSize(TinyGif(1, 1, 3, 2, 5000, 1), w, h));
  EXPECT_EQ(w, 5003);
  EXPECT_EQ(h, 3);
  DecodedPicture p;
  // Each side comes to 16383 + 1 = 16384, which is allowed alone, but together they make far too
  // many pixels.
  EXPECT_FALSE(GifPictureSize(TinyGif(1, 1, 16383, 16383, 1, 1), w, h));
  EXPECT_FALSE(DecodeGif(TinyGif(1, 1, 16383, 16383, 1, 1), p));
  EXPECT_FALSE(DecodeGif(TinyGif(1, 1, 0, 0, 16384, 16384), p));
  ASSERT_TRUE(DecodeGif(TinyGif(1, 1, 2, 1, 1, 1), p));
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
}

}  // namespace
