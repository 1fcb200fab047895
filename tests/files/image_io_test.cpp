/*
 * Runs ReadImage, WriteImage and WriteRasterFile on small pictures in a temporary directory or in
 * memory blocks, then checks pixels, sizes, depth and colour table. Input is either built byte by
 * byte or written from a Surface and read back. Reading fills last_image_depth and colour_table in
 * PictureTables, while an 8-bit write leaves its palette in export_colour_table, so several round
 * trips read through a second PictureTables to keep the two sides apart. Surface rows run from the
 * top down, whereas the encoders and BMP files start with the bottom row.
 */
#include "files/image_io.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "files/gif_codec.h"
#include "files/jpeg_codec.h"
#include "files/quantise.h"
#include "files/picture_fixtures.h"
#include "files/raster_library.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace {

// The stream is a temporary, so the file is flushed and closed when this statement ends and the
// caller can read it at once.
void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
std::vector<uint8_t> FileBytes(const std::filesystem::path& p) {
  // A file that cannot be opened gives an empty vector, which the callers' size checks then catch.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Drops the top byte, so comparisons through At say nothing about opacity; tests that care compare
// pixels directly.
uint32_t At(const Surface& s, int x, int y) { return s.pixels[y * s.width + x] & 0xFFFFFF; }

Surface Pattern(int w, int h) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  // Colour encodes position, so swapped or mirrored pixels show: (2, 1) is red 80, green 60, blue
  // 0x33. That holds up to x = 6 and y = 4; beyond it the products spill into the next channel,
  // which matters only if a test checks colours.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.pixels[y * w + x] = 0xFF000000u | uint32_t(x * 40 << 16 | y * 60 << 8 | 0x33);
  return s;
}

TEST(ReadImage, OneBitBoardMakesItsSurfaceAndColourTable) {
  TempDir dir;
  WriteFile(dir / "b.bmp", MakeBmp({.width = 512, .height = 512, .bits = 1, .table = {0x000000, 0xFFFFFF},
                                     .pixel = [](int x, int y) { return uint32_t(x != y); }}));
  PictureTables t;
  // A filler colour in every entry, so the loop below proves that entries 2 to 255 are reset to
  // the defaults and not merely left as they were.
  t.colour_table.fill(0x123456);
  Surface s;
  Palette palette;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(t, s, &palette, dir / "b.bmp", {}, w, h, true));
  EXPECT_EQ(w, 512);
  EXPECT_EQ(h, 512);
  EXPECT_EQ(s.width, 512);
  EXPECT_EQ(t.last_image_depth, 1);
  EXPECT_EQ(t.colour_table[0], 0x000000u);
  EXPECT_EQ(t.colour_table[1], 0xFFFFFFu);
  for (int i = 2; i < 256; ++i) ASSERT_EQ(t.colour_table[i], DefaultColourTable()[i]) << i;
  EXPECT_TRUE(palette.exists);
  EXPECT_EQ(palette.entries, t.colour_table);
  EXPECT_EQ(At(s, 10, 10), 0x000000u);
  EXPECT_EQ(At(s, 11, 10), 0xFFFFFFu);
}

TEST(ReadImage, IntoAnExistingSurfaceDrawsAtTheOriginAndKeepsTheSizes) {
  TempDir dir;
  WriteFile(dir / "small", MakeBmp({.width = 2, .height = 2, .bits = 24, .pixel = [](int, int) { return 0xAABBCCu; }}));
  PictureTables t;
  Surface s;
  CreateSurface(s, nullptr, 4, 3);
  // With an existing surface, w and h go in as its size and must come back unchanged, not as the
  // picture's 2 x 2.
  int32_t w = 4, h = 3;
  ASSERT_TRUE(ReadImage(t, s, nullptr, dir / "small", {}, w, h, false));
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  // (1, 1) is the last pixel the 2 x 2 picture covers; (2, 1) and (0, 2) lie just past it to the
  // right and below, and must stay zero.
  EXPECT_EQ(At(s, 1, 1), 0xAABBCCu);
  EXPECT_EQ(At(s, 2, 1), 0u);
  EXPECT_EQ(At(s, 0, 2), 0u);
  EXPECT_EQ(t.last_image_depth, 24);
}

TEST(ReadImage, FailuresLeaveTheSurfaceAlone) {
  TempDir dir;
  // Each broken file has the right opening bytes for its kind but ends before its header is
  // complete.
  WriteFile(dir / "bad.bmp", {'B', 'M', 1, 2, 3});
  WriteFile(dir / "bad.gif", {'G', 'I', 'F', '8', '9', 'a'});
  WriteFile(dir / "bad.jpg", {0xFF, 0xD8, 0xFF});
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a reader that simply opened it would hang the test.
  for (const char* pipe : {"pipe.bmp", "pipe.gif", "pipe.jpg"}) ASSERT_EQ(mkfifo((dir / pipe).c_str(), 0600), 0);
  for (const char* name : {"bad.bmp", "bad.gif", "bad.jpg", "missing.bmp", "missing.gif", "missing.jpeg", "pipe.bmp",
                           "pipe.gif", "pipe.jpg"}) {
    PictureTables t;
    Surface s = Pattern(3, 3);
    const Surface before = s;
    int32_t w = 0, h = 0;
    EXPECT_FALSE(ReadImage(t, s, nullptr, dir / name, {}, w, h, false)) << name;
    EXPECT_EQ(s.pixels, before.pixels) << name;
    EXPECT_EQ(w, 0);
  }
}

TEST(ReadImage, TwoColourGifHasDepthOne) {
  TempDir dir;
  // The picture is 5 wide but its index rows are 8 bytes apart, hence 8 * 2 bytes for two rows.
  std::vector<uint8_t> idx(8 * 2, 1);
  idx[0] = 0;
  ColourTable table{};
  table[0] = 0x00FF00;
  table[1] = 0x0000FF;
  // A GIF written with a two-entry map: reuse the encoder and shrink the map.
  std::vector<uint8_t> file = EncodeGif(idx.data(), 5, 2, 8, table);
  ASSERT_FALSE(file.empty());
  // Global map flag byte: size bits 7 (256 colours) -> 0 (2 colours), and drop 254 entries.
  file[10] = static_cast<uint8_t>((file[10] & ~7) | 0);
  // The map starts at byte 13, after the 6-byte signature and 7-byte screen descriptor. Keeping 6
  // bytes leaves two 3-byte entries, and 762 bytes (254 entries) go. The image data uses only
  // indices 0 and 1, so it still fits the shorter map.
  file.erase(file.begin() + 13 + 6, file.begin() + 13 + 768);
  WriteFile(dir / "two.GIF", file);
  PictureTables t;
  Surface s;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(t, s, nullptr, dir / "two.GIF", {}, w, h, false));
  EXPECT_EQ(t.last_image_depth, 1);
  EXPECT_EQ(t.colour_table[0], 0x00FF00u);
  EXPECT_EQ(t.colour_table[1], 0x0000FFu);
  EXPECT_EQ(t.colour_table[2], DefaultColourTable()[2]);
  EXPECT_EQ(At(s, 0, 1), 0x00FF00u);  // buffer row 0 is the bottom row
  EXPECT_EQ(At(s, 1, 1), 0x0000FFu);
}

TEST(ReadImage, SixteenBitClipboardPictureComesOutEightWideAt24Bits) {
  BmpFixture fixture{.width = 5, .height = 1, .bits = 16, .compression = kBiBitfields, .masks = {0xF800, 0x07E0, 0x001F},
               .pixel = [](int, int) { return 0xFFFFu; }};
  PictureTables t;
  Surface s;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(t, s, nullptr, "", MakePackedDib(fixture), w, h, false));
  // The width 5 is rounded up to a multiple of 4; the added columns 5 to 7 are black, as the check
  // on (5, 0) samples.
  EXPECT_EQ(w, 8);
  EXPECT_EQ(t.last_image_depth, 24);
  // Channels are shifted up without filling the low bits: five set bits give 31 * 8 = 0xF8 and six
  // give 63 * 4 = 0xFC, not 0xFF.
  EXPECT_EQ(At(s, 4, 0), 0xF8FCF8u);
  EXPECT_EQ(At(s, 5, 0), 0u);
}

TEST(WriteImage, FiveByTwoAt24BitsWritesTheWholeW4Buffer) {
  TempDir dir;
  Surface s = Pattern(5, 2);
  PictureTables t;
  FakeHost host;
  ASSERT_TRUE(WriteImage(t, s, dir / "a.bmp", nullptr, 24, 5, 2, host));
  std::vector<uint8_t> f = FileBytes(dir / "a.bmp");
  // 54 is the 14-byte file header plus the 40-byte info header. The 48 comes from rounding the
  // width 5 up to 8 pixels: 8 * 3 bytes * 2 rows.
  ASSERT_EQ(f.size(), 54u + 48);
  EXPECT_EQ(ReadLe32(&f[2]), 102u);
  EXPECT_EQ(ReadLe32(&f[10]), 54u);
  EXPECT_EQ(ReadLe32(&f[34]), 48u);
  EXPECT_EQ(ReadLe16(&f[28]), 24);
  // Bottom row first: pixel (1, 1) of the surface is at byte 3 of the first row.
  EXPECT_EQ(f[54 + 3], 0x33);
  EXPECT_EQ(f[54 + 4], 60);
  EXPECT_EQ(f[54 + 5], 40);
  // The rows themselves are packed at the usual BMP stride of 16 bytes (15 padded to a multiple of
  // 4), so two rows fill 32 bytes and the other 16 of the buffer stay zero.
  for (int i = 54 + 32; i < 102; ++i) EXPECT_EQ(f[i], 0) << i;
  PictureTables back;
  Surface r;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(back, r, nullptr, dir / "a.bmp", {}, w, h, false));
  EXPECT_EQ(r.pixels, s.pixels);
}

TEST(WriteImage, EightBitsGoThroughTheReductionAndCarryItsTable) {
  TempDir dir;
  Surface s = Pattern(6, 3);
  PictureTables t;
  FakeHost host;
  for (const char* name : {"p.bmp", "p.gif"}) {
    ASSERT_TRUE(WriteImage(t, s, dir / name, nullptr, 8, 6, 3, host)) << name;
    PictureTables back;
    Surface r;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(ReadImage(back, r, nullptr, dir / name, {}, w, h, false)) << name;
    EXPECT_EQ(back.last_image_depth, 8);
    // The palette stored in the file must be the one the write left in t, in all 256 entries.
    EXPECT_EQ(back.colour_table, t.export_colour_table);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 6; ++x) {
        const uint32_t c = At(s, x, y);
        // The expected colour is each channel reduced on its own, and the match is exact: (2, 1)
        // must read back as the reductions of 80, 60 and 0x33.
        const uint32_t reduced = uint32_t(ReduceChannel(uint8_t(c >> 16 & 255))) << 16 |
                                 uint32_t(ReduceChannel(uint8_t(c >> 8 & 255))) << 8 | ReduceChannel(uint8_t(c & 255));
        EXPECT_EQ(At(r, x, y), reduced) << name << " " << x << "," << y;
      }
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST(WriteImage, PackedPictureHoldsHeaderAndPixelsAndReadsBack) {
  Surface s = Pattern(3, 2);
  PictureTables t;
  FakeHost host;
  std::vector<uint8_t> block;
  ASSERT_TRUE(WriteImage(t, s, "", &block, 24, 3, 2, host));
  // No 14-byte file header here: the block starts at the info header, whose first field is its own
  // size, 40. Rows of 3 pixels take 12 bytes.
  ASSERT_EQ(block.size(), 40u + 4 * 2 * 3);
  EXPECT_EQ(ReadLe32(block.data()), 40u);
  Surface r;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(t, r, nullptr, "", block, w, h, false));
  EXPECT_EQ(r.pixels, s.pixels);
}

TEST(WriteImage, EightBitPackedPictureCarriesItsTable) {
  Surface s = Pattern(5, 3);
  PictureTables t;
  FakeHost host;
  std::vector<uint8_t> block;
  ASSERT_TRUE(WriteImage(t, s, "", &block, 8, 5, 3, host));
  // 1024 is the palette, 256 entries of 4 bytes; each row of 5 one-byte pixels is padded to 8.
  ASSERT_EQ(block.size(), 40u + 1024 + 8 * 3);
  PictureTables back;
  Surface r;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(back, r, nullptr, "", block, w, h, false));
  EXPECT_EQ(back.colour_table, t.export_colour_table);
  EXPECT_EQ(At(r, 4, 2), uint32_t(ReduceChannel(160)) << 16 | uint32_t(ReduceChannel(120)) << 8 | ReduceChannel(0x33));
}

TEST(WriteImage, FailuresAreReportedAndOnlyGifShowsAMessage) {
  TempDir dir;
  Surface s = Pattern(3, 2);
  PictureTables t;
  FakeHost host;
  // The directory "no" is never created, so none of these files can be opened for writing.
  EXPECT_FALSE(WriteImage(t, s, dir / "no" / "x.bmp", nullptr, 24, 3, 2, host));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(WriteImage(t, s, dir / "no" / "x.jpg", nullptr, 24, 3, 2, host));
  EXPECT_TRUE(host.messages.empty());
  // One host collects messages over all three calls, so the GIF goes last: the list must be empty
  // until then and hold a single entry after it.
  EXPECT_FALSE(WriteImage(t, s, dir / "no" / "x.gif", nullptr, 8, 3, 2, host));
  EXPECT_EQ(host.messages, std::vector<int>{msg::kCannotSaveFile});
}

TEST(WriteImage, ReplacingAFileLeavesNoTemporaryFilesBehind) {
  TempDir dir;
  Surface s = Pattern(4, 4);
  PictureTables t;
  FakeHost host;
  // Four writes but three names, since x.bmp is written twice; a temporary file left by any of
  // them would raise the count above 3.
  for (const char* name : {"x.bmp", "x.bmp", "x.gif", "x.jpg"}) ASSERT_TRUE(WriteImage(t, s, dir / name, nullptr, 24, 4, 4, host));
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) { ++files; (void)e; }
  EXPECT_EQ(files, 3);
}

TEST(RasterFile, OneBitBoardRoundTripsExactly) {
  TempDir dir;
  Surface board;
  CreateSurface(board, nullptr, 13, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) board.pixels[y * 13 + x] = (x * y) % 3 ? 0xFFFFFFFFu : 0xFF000000u;
  ColourTable bw{};
  bw[0] = 0x000000;
  bw[1] = 0xFFFFFF;
  ASSERT_TRUE(WriteRasterFile(dir / "b_1.bmp", 1, board, 13, 7, bw));
  // 62 is 14 + 40 + 8 for a palette of two 4-byte entries. Thirteen pixels need 2 bytes, padded to
  // 4 per row; the odd width also leaves the second byte partly used.
  EXPECT_EQ(std::filesystem::file_size(dir / "b_1.bmp"), 62u + 4 * 7);
  PictureTables t;
  Surface r;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(t, r, nullptr, dir / "b_1.bmp", {}, w, h, false));
  EXPECT_EQ(t.last_image_depth, 1);
  EXPECT_EQ(r.pixels, board.pixels);
}

TEST(RasterFile, PalettePicturesTakeTheNearestTableColour) {
  TempDir dir;
  ColourTable table = DefaultColourTable();
  Surface s;
  CreateSurface(s, nullptr, 11, 3);
  // Only the first 16 table colours are used, so the same picture can be stored exactly at 4 bits
  // as well as at 8.
  for (int i = 0; i < 33; ++i) s.pixels[i] = 0xFF000000u | table[i % 16];
  s.pixels[0] = 0xFF010101u;  // nearest to black
  for (int bits : {4, 8}) {
    const std::filesystem::path file = dir / ("p" + std::to_string(bits) + ".bmp");
    ASSERT_TRUE(WriteRasterFile(file, bits, s, 11, 3, table));
    PictureTables t;
    Surface r;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(ReadImage(t, r, nullptr, file, {}, w, h, false));
    EXPECT_EQ(t.last_image_depth, bits);
    EXPECT_EQ(At(r, 0, 0), 0u);
    for (int i = 1; i < 33; ++i) EXPECT_EQ(r.pixels[i], 0xFF000000u | table[i % 16]) << bits << " " << i;
  }
}

TEST(RasterFile, JpegReadsIntoANewOrAnExistingSurface) {
  TempDir dir;
  Surface s = Pattern(6, 5);
  ColourTable unused{};
  ASSERT_TRUE(WriteRasterFile(dir / "v.JPEG", 24, s, 6, 5, unused));
  PictureTables t;
  Surface fresh;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(t, fresh, nullptr, dir / "v.JPEG", {}, w, h, false));
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(t.last_image_depth, 24);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(fresh.pixels[i] >> 24, 0xFFu);
  // JPEG is lossy, so the check allows 12 either way around the red of column 5, 5 * 40 = 200.
  EXPECT_NEAR(int(At(fresh, 5, 4) >> 16), 200, 12);
  // Smaller than the 6 x 5 picture: it is drawn unscaled from the top-left corner and cut off, so
  // (2, 2) keeps its own green, 2 * 60 = 120.
  Surface existing;
  CreateSurface(existing, nullptr, 3, 3);
  w = h = 3;
  ASSERT_TRUE(ReadImage(t, existing, nullptr, dir / "v.JPEG", {}, w, h, false));
  EXPECT_EQ(existing.width, 3);
  EXPECT_NEAR(int(At(existing, 2, 2) >> 8 & 255), 120, 12);
}


// A few hundred bytes claiming a 16384 x 16384 picture must not take a gigabyte on the way
// to being refused.
TEST(RasterFile, TruncatedLargeJpegIsRefusedWithoutTakingItsFullSize) {
  TempDir dir;
  Surface s = Pattern(16, 16);
  ColourTable unused{};
  ASSERT_TRUE(WriteRasterFile(dir / "big.jpg", 24, s, 16, 16, unused));
  std::vector<uint8_t> file = FileBytes(dir / "big.jpg");
  // Zero can stand for "not found" because a JPEG opens with FF D8, never with the frame marker.
  std::size_t sof = 0;
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) { sof = i; break; }
  ASSERT_NE(sof, 0u);
  // Height and width follow the 2-byte marker, 2-byte length and 1-byte precision, high byte
  // first; 0x4000 is 16384.
  file[sof + 5] = 0x40; file[sof + 6] = 0x00;
  file[sof + 7] = 0x40; file[sof + 8] = 0x00;
  WriteFile(dir / "big.jpg", file);
  // ru_maxrss is a peak that never falls, so the baseline is taken after the setup and only
  // further growth counts. On Linux it is in kilobytes, making the limit 200 MB, against 1 GB for
  // 16384 x 16384 four-byte pixels.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  PictureTables t;
  Surface fresh;
  int32_t w = 0, h = 0;
  EXPECT_FALSE(ReadImage(t, fresh, nullptr, dir / "big.jpg", {}, w, h, false));
  EXPECT_TRUE(IsEmptySurface(fresh));
  EXPECT_EQ(w, 0);
  Surface existing = Pattern(4, 4);
  w = h = 4;
  EXPECT_FALSE(ReadImage(t, existing, nullptr, dir / "big.jpg", {}, w, h, false));
  EXPECT_EQ(existing.pixels, Pattern(4, 4).pixels);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024) << "kilobytes more at the peak";
}

}  // namespace
