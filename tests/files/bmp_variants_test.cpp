// BMP files as other programs write them: the old core header, run-length codes at 8 and 4
// bits, bit fields in long headers. Fixtures written by ImageMagick sit beside the pixels
// ImageMagick itself reads from them (fixtures/NAME.bmp.rgb, top-down RGB bytes).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "files/bmp_codec.h"
#include "files/image_io.h"
#include "files/picture_fixtures.h"

namespace {

// A file that can't be opened gives an empty vector, not an error, so callers have to check the
// size.
std::vector<uint8_t> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Here tolerance is the largest difference allowed in a single channel of a single pixel. For
// 4-bit channels repeating gives 17v and shifting 16v, so they differ by v, at most 15: 5 becomes
// 85 against 80.
struct MagickFixture {
  const char* name;
  int depth;
  // 16-bit channels are stretched over 0..255 by repeating their bits; ImageMagick rounds
  // 5- and 6-bit channels a little differently, and only shifts 4-bit ones (15 becomes 240).
  int tolerance;
};

void PrintTo(const MagickFixture& f, std::ostream* os) { *os << f.name; }

class MagickBmpFixtures : public ::testing::TestWithParam<MagickFixture> {};

TEST_P(MagickBmpFixtures, ReadToThePixelsImageMagickReads) {
  const MagickFixture& f = GetParam();
  const std::filesystem::path dir = PELFIN_FILES_FIXTURES;
  const std::vector<uint8_t> rgb = Bytes(dir / (std::string(f.name) + ".rgb"));
  // Also catches a missing fixture, which reads as empty, before the loop below indexes into it.
  ASSERT_EQ(rgb.size(), 20u * 12 * 3) << f.name;
  PictureTables t;
  Surface s;
  int32_t w = 0, h = 0;
  // Goes through the general image reader into a Surface, not through DecodeBmp directly, so the
  // format choice and the conversion to colours are tested as well.
  ASSERT_TRUE(ReadImage(t, s, nullptr, dir / f.name, {}, w, h, false)) << f.name;
  ASSERT_EQ(w, 20);
  ASSERT_EQ(h, 12);
  EXPECT_EQ(t.last_image_depth, f.depth);
  // Keeps the largest channel error of the whole picture, so a bad fixture gives one failure that
  // shows how far off it is.
  int worst = 0;
  for (int i = 0; i < 20 * 12; ++i) {
    // Takes the surface as 20 pixels a row with no gap between rows, top row first, in the same
    // order as the RGB bytes.
    const uint32_t px = s.pixels[std::size_t(i)];
    const int got[3] = {int(px >> 16 & 255), int(px >> 8 & 255), int(px & 255)};
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(got[k] - int(rgb[std::size_t(3 * i + k)])));
  }
  EXPECT_LE(worst, f.tolerance) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Written, MagickBmpFixtures,
    ::testing::Values(MagickFixture{"core_1.bmp", 1, 0}, MagickFixture{"core_4.bmp", 4, 0},
                      MagickFixture{"core_8.bmp", 8, 0}, MagickFixture{"core_24.bmp", 24, 0},
                      MagickFixture{"info_4.bmp", 4, 0}, MagickFixture{"info_8.bmp", 8, 0},
                      MagickFixture{"info_rle8.bmp", 8, 0}, MagickFixture{"v5_1.bmp", 1, 0},
                      MagickFixture{"v5_rle8.bmp", 8, 0}, MagickFixture{"v5_24.bmp", 24, 0},
                      MagickFixture{"v5_565.bmp", 16, 1}, MagickFixture{"v5_argb4444.bmp", 16, 15},
                      MagickFixture{"v5_argb32.bmp", 32, 0}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// A BMP of w x h with a 40-byte header, a 16-entry gray table and run-length codes.
std::vector<uint8_t> RleBmp(int w, int h, int bits, std::vector<uint8_t> codes) {
  BitmapInfoHeader info;
  info.width = w;
  info.height = h;
  info.bit_count = uint16_t(bits);
  info.compression = bits == 8 ? kBiRle8 : kBiRle4;
  // The length of run-length data can't be worked out from width and height, so the header has to
  // carry it.
  info.image_size = uint32_t(codes.size());
  info.colours_used = 16;
  std::vector<uint32_t> table;
  for (uint32_t i = 0; i < 16; ++i) table.push_back(i * 0x111111);
  return EncodeBmp(info, table, codes);
}

// When rows is filled it needs one string for each picture row, since the test indexes it by y.
struct RleCase {
  const char* name;
  int width, height, bits;
  std::vector<uint8_t> codes;
  std::vector<std::string> rows;  // top first, one hex digit an index; empty: refused
};

void PrintTo(const RleCase& c, std::ostream* os) { *os << c.name; }

class RleCodes : public ::testing::TestWithParam<RleCase> {};

TEST_P(RleCodes, DrawTheirPixelsOrAreRefused) {
  const RleCase& c = GetParam();
  const std::vector<uint8_t> file = RleBmp(c.width, c.height, c.bits, c.codes);
  DecodedPicture p;
  std::string error;
  if (c.rows.empty()) {
    EXPECT_FALSE(DecodeBmp(file, p, &error)) << c.name;
    DecodedPicture packed;
    // A packed DIB is the same data without the file header, hence without a stored pixel offset;
    // both entry points have to refuse the same codes.
    EXPECT_FALSE(DecodePackedDib(std::span(file).subspan(kBmpFileHeaderSize), packed)) << c.name;
    return;
  }
  ASSERT_TRUE(DecodeBmp(file, p, &error)) << c.name << ": " << error;
  EXPECT_EQ(p.depth, c.bits);
  ASSERT_TRUE(p.indexed);
  for (int y = 0; y < c.height; ++y) {
    std::string row;
    // The mask keeps the lookup inside the 16 digits, so an index of 16 or more would show up as
    // its low four bits.
    for (int x = 0; x < c.width; ++x) row += "0123456789abcdef"[PixelAt(p, x, y) & 15];
    EXPECT_EQ(row, c.rows[std::size_t(y)]) << c.name << " row " << y;
  }
  DecodedPicture packed;
  ASSERT_TRUE(DecodePackedDib(std::span(file).subspan(kBmpFileHeaderSize), packed)) << c.name;
  EXPECT_EQ(packed.pixels, p.pixels) << c.name;
}

// A pair (n, v) draws n pixels; 0,0 ends a row, 0,1 the picture, 0,2,dx,dy moves, and 0,n with n
// of 3 or more copies n indices, padded to an even byte count. In the first move case, one 7
// leaves x at 1, the move goes to x = 3 one row up, and two 3s give "00033". In the cut run, 200
// fives fill three places and the 6 after them is dropped too. A literal cut at the row's end
// still uses up all its bytes and padding, or the next code would be read from the wrong place.
INSTANTIATE_TEST_SUITE_P(
    Codes, RleCodes,
    ::testing::Values(
        // Rows are coded bottom first.
        RleCase{"rle8_runs_and_literals", 5, 2, 8, {3, 1, 2, 2, 0, 0, 0, 5, 9, 8, 7, 6, 5, 0, 0, 1}, {"98765", "11122"}},
        RleCase{"rle8_move_skips_pixels_as_index_0", 5, 3, 8, {1, 7, 0, 2, 2, 1, 2, 3, 0, 1}, {"00000", "00033", "70000"}},
        RleCase{"rle8_early_end_leaves_index_0", 3, 2, 8, {2, 4, 0, 1}, {"000", "440"}},
        RleCase{"rle8_run_past_the_row_is_cut", 3, 2, 8, {200, 5, 1, 6, 0, 0, 1, 2, 0, 1}, {"200", "555"}},
        RleCase{"rle8_move_past_the_picture_ends_it", 3, 2, 8, {1, 3, 0, 2, 250, 250, 1, 9, 0, 1}, {"000", "300"}},
        RleCase{"rle8_literal_past_the_row_is_cut", 2, 1, 8, {0, 3, 1, 2, 3, 0, 0, 1}, {"12"}},
        RleCase{"rle4_alternating_runs", 5, 1, 4, {5, 0x12, 0, 0, 0, 1}, {"12121"}},
        RleCase{"rle4_odd_literal_padded_to_a_word", 4, 2, 4, {0, 3, 0xAB, 0xC0, 0, 0, 4, 0x55, 0, 1}, {"5555", "abc0"}},
        RleCase{"rle4_move", 4, 2, 4, {0, 2, 1, 1, 2, 0xF0, 0, 1}, {"0f00", "0000"}},
        RleCase{"data_ending_before_the_last_row", 3, 3, 8, {3, 1, 0, 0}, {}},
        RleCase{"literal_cut_short", 4, 1, 8, {0, 4, 1, 2}, {}},
        RleCase{"move_cut_short", 4, 1, 8, {0, 2, 1}, {}},
        RleCase{"no_codes_at_all", 4, 1, 8, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RleCodes, LineEndsPastTheLastRowFinishThePicture) {
  // Every row closed, then nothing more: no end-of-picture code is needed.
  DecodedPicture p;
  // Two line ends close both rows. The refused case data_ending_before_the_last_row closes only
  // one row of three.
  ASSERT_TRUE(DecodeBmp(RleBmp(2, 2, 8, {2, 1, 0, 0, 2, 3, 0, 0}), p));
  EXPECT_EQ(PixelAt(p, 1, 0), 3u);
  EXPECT_EQ(PixelAt(p, 1, 1), 1u);
}

TEST(CoreHeader, ThreeByteTableAndSixteenBitSizes) {
  // 3 x 2 at 8 bits: header 12 bytes, 256 entries of 3 bytes, rows of 4 bytes.
  std::vector<uint8_t> b = {'B', 'M'};
  // 794 bytes, with the table right after the 12-byte header.
  const uint32_t offset = 14 + 12 + 3 * 256;
  AppendLe32(b, offset + 8);
  AppendLe32(b, 0);
  AppendLe32(b, offset);
  // The header size is what tells the core header from the longer ones; its width and height are
  // 16-bit fields.
  AppendLe32(b, 12);
  AppendLe16(b, 3);
  AppendLe16(b, 2);
  AppendLe16(b, 1);
  AppendLe16(b, 8);
  for (int i = 0; i < 256; ++i) b.insert(b.end(), {uint8_t(i), uint8_t(2 * i), uint8_t(255 - i)});  // blue, green, red
  // Bottom row first, each with one byte of padding: 1 lands at (0,1) and 6 at (2,0).
  b.insert(b.end(), {1, 2, 3, 0, 4, 5, 6, 0});
  DecodedPicture p;
  std::string error;
  ASSERT_TRUE(DecodeBmp(b, p, &error)) << error;
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 2);
  EXPECT_EQ(PixelAt(p, 0, 1), 1u);
  EXPECT_EQ(PixelAt(p, 2, 0), 6u);
  // The core header has no field for the number of colours, so the table is always the full 256
  // entries at 8 bits.
  ASSERT_EQ(p.colours.size(), 256u);
  // Entry 5 is stored as 5, 10, 250 in blue, green, red order, which makes 0xFA0A05.
  EXPECT_EQ(p.colours[5], 0xFA0A05u);
  b.resize(offset - 1);  // the table cut short
  EXPECT_FALSE(DecodeBmp(b, p));
}

// 4096 x 4096 and 16384 x 1024 are both 16777216 pixels, the most that is taken. One more column,
// 4097 x 4096, is refused for its area, and 16385 x 1 for its side although it has few pixels.
TEST(PictureBudget, LargestPicturesAreTakenAndMoreThanThatIsRefused) {
  std::string error;
  DibLayout layout;
  for (auto [w, h, taken] : {std::tuple{4096, 4096, true}, {16384, 1024, true}, {1024, 16384, true},
                             {4097, 4096, false}, {16384, 16384, false}, {16385, 1, false}}) {
    BitmapInfoHeader info;
    info.width = w;
    info.height = h;
    info.bit_count = 8;
    info.compression = kBiRle8;
    std::vector<uint8_t> header;
    AppendInfoHeader(header, info);
    // Only the header is passed, without table or pixels, so the size has to be judged before any
    // picture data is looked at. PictureSizeAllowed must give the same answer.
    EXPECT_EQ(ParseDibInfo(header.data(), header.size(), layout, error), taken) << w << "x" << h;
    EXPECT_EQ(PictureSizeAllowed(w, h), taken) << w << "x" << h;
  }
}

}  // namespace
