/*
 * Checks the BMP reader and writer by building small files in memory, damaging some of them, and
 * comparing what comes back. Pictures that should load go through both DecodeBmp and ReadBmpFile,
 * the second by way of a file in a fresh TempDir, and are then compared pixel by pixel with the
 * function that drew them. The refusal cases start from one good file and change bytes at fixed
 * header offsets. The last tests turn to EncodeBmp and the 40-byte info header, reading back what
 * was written.
 */
#include "files/bmp_codec.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <fstream>

#include "files/picture_fixtures.h"
#include "test_support/temp_dir.h"

namespace {

// Spreads n grays evenly from black to white: n = 7 gives 0, 42, 85, 127, 170, 212, 255, each
// copied into all three channels. The max() keeps n = 1 from dividing by zero and yields a single
// black entry.
std::vector<uint32_t> Grays(int n) {
  std::vector<uint32_t> t;
  for (int i = 0; i < n; ++i) t.push_back(0x010101u * static_cast<uint32_t>(i * 255 / std::max(n - 1, 1)));
  return t;
}

// For indexed depths the decoded value is the table index itself, so expect returns its input; for
// the deeper ones it gives the 0xRRGGBB colour.
struct DepthCase {
  const char* name;
  BmpFixture fixture;
  // The decoded value expected for the stored value v.
  std::function<uint32_t(uint32_t)> expect;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of a dump of the object's bytes.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class BmpDepths : public ::testing::TestWithParam<DepthCase> {};

// Widths that end rows in the middle of a byte and need row padding, both row orders.
TEST_P(BmpDepths, ReadsEveryPixelInItsPlace) {
  const DepthCase& c = GetParam();
  for (bool top_down : {false, true}) {
    BmpFixture s = c.fixture;
    s.top_down = top_down;
    DecodedPicture p;
    std::string error;
    const std::vector<uint8_t> bytes = MakeBmp(s);
    ASSERT_TRUE(DecodeBmp(bytes, p, &error)) << c.name << ": " << error;
    TempDir dir;
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before ReadBmpFile opens it.
    std::ofstream(dir / "p.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    DecodedPicture from_file;
    ASSERT_TRUE(ReadBmpFile(dir / "p.bmp", from_file)) << c.name;
    EXPECT_EQ(from_file.pixels, p.pixels) << c.name;
    EXPECT_EQ(p.width, s.width);
    EXPECT_EQ(p.height, s.height);
    EXPECT_EQ(p.depth, s.bits);
    EXPECT_EQ(p.indexed, s.bits <= 8);
    if (s.bits <= 8) {
      // A short table has to keep its length: the 7-entry case must come back with 7 colours, not
      // padded to 256.
      EXPECT_EQ(p.colours, s.table);
    }
    // ASSERT stops at the first wrong pixel, so a flipped or shifted picture gives one message
    // rather than one for each pixel.
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        ASSERT_EQ(PixelAt(p, x, y), c.expect(s.pixel(x, y)))
            << c.name << (top_down ? " top-down" : " bottom-up") << " at " << x << "," << y;
  }
}

uint32_t Same(uint32_t v) { return v; }
// Narrow channels stretched over 0..255 by repeating their bits.
uint32_t Full5(uint32_t c) { return c << 3 | c >> 2; }
// 63 becomes 252 | 3 = 255 and 32 becomes 128 | 2 = 130, so both ends of the range are reached.
uint32_t Full6(uint32_t c) { return c << 2 | c >> 4; }

// Rows pad to 4 bytes: 11 pixels at 1 bit fill 2 bytes, 5 at 4 bits fill 3, 5 at 24 bits fill 15.
// In 5-5-5, pixel (0,1) is stored as 0x7C01 and must decode to 0xFF0008. The 32-bit case puts 0xAA
// in the top byte, which must not reach the colour. The long-header case has red in the low byte,
// so 0x332211 decodes to 0x112233.
INSTANTIATE_TEST_SUITE_P(
    AllDepths, BmpDepths,
    ::testing::Values(
        DepthCase{"1 bit", {.width = 11, .height = 3, .bits = 1, .table = {0x000000, 0xFFFFFF},
                            .pixel = [](int x, int y) { return uint32_t((x * 3 + y) % 2); }}, Same},
        DepthCase{"4 bits", {.width = 5, .height = 4, .bits = 4, .table = Grays(16),
                             .pixel = [](int x, int y) { return uint32_t((x + 5 * y) % 16); }}, Same},
        DepthCase{"8 bits, short table", {.width = 3, .height = 2, .bits = 8, .table = Grays(7), .colours_used = 7,
                                          .pixel = [](int x, int y) { return uint32_t(x + 3 * y); }}, Same},
        DepthCase{"24 bits", {.width = 5, .height = 3, .bits = 24,
                              .pixel = [](int x, int y) { return uint32_t(0x123456 * (x + 1) + y) & 0xFFFFFF; }}, Same},
        DepthCase{"16 bits 5-5-5", {.width = 3, .height = 2, .bits = 16,
                                    .pixel = [](int x, int y) { return uint32_t(0x7C00 >> (5 * x)) | uint32_t(y); }},
                  [](uint32_t v) { return Full5(v >> 10 & 31) << 16 | Full5(v >> 5 & 31) << 8 | Full5(v & 31); }},
        DepthCase{"16 bits 5-6-5 bit fields", {.width = 3, .height = 2, .bits = 16, .compression = kBiBitfields,
                                               .masks = {0xF800, 0x07E0, 0x001F},
                                               .pixel = [](int x, int y) { return uint32_t(0xF800 >> (5 * x)) ^ uint32_t(y * 0x0821); }},
                  [](uint32_t v) { return Full5(v >> 11) << 16 | Full6(v >> 5 & 63) << 8 | Full5(v & 31); }},
        DepthCase{"32 bits", {.width = 3, .height = 2, .bits = 32,
                              .pixel = [](int x, int y) { return 0xAA000000u | uint32_t(0x10305 * (x + 7 * y)); }},
                  [](uint32_t v) { return v & 0xFFFFFF; }},
        DepthCase{"32 bits bit fields in a long header", {.width = 2, .height = 2, .bits = 32, .header_size = 124,
                                                          .compression = kBiBitfields,
                                                          .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
                                                          .pixel = [](int x, int y) { return uint32_t(0x332211 + x + 16 * y); }},
                  [](uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in parameter names, so "16 bits
      // 5-5-5" becomes "16_bits_5_5_5". The cast is needed because isalnum is undefined for
      // negative char values.
      for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(BmpReader, FileAndMemoryReadersAgreeAndReadA512SquareOneBitBoard) {
  TempDir dir;
  // Sets the diagonal and the last column, so a swap of rows or of bits within a byte moves a
  // pixel that is checked below.
  BmpFixture s{.width = 512, .height = 512, .bits = 1, .table = {0x102030, 0xF0E0D0},
            .pixel = [](int x, int y) { return uint32_t(x == y || x == 511); }};
  std::vector<uint8_t> bytes = MakeBmp(s);
  std::ofstream(dir / "b.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  DecodedPicture from_file, from_memory;
  ASSERT_TRUE(ReadBmpFile(dir / "b.bmp", from_file));
  ASSERT_TRUE(DecodeBmp(bytes, from_memory));
  EXPECT_EQ(from_file.pixels, from_memory.pixels);
  EXPECT_EQ(from_file.colours, (std::vector<uint32_t>{0x102030, 0xF0E0D0}));
  EXPECT_EQ(from_file.width, 512);
  // Column 7 is the last bit of a row's first byte and column 8 the first bit of the next.
  // Reversed bits would read column 0 here and flipped rows would read row 504, both of them 0.
  EXPECT_EQ(PixelAt(from_file, 7, 7), 1u);
  EXPECT_EQ(PixelAt(from_file, 8, 7), 0u);
  EXPECT_EQ(PixelAt(from_file, 511, 0), 1u);
}

TEST(BmpReader, RefusesWhatIsNotARegularFileWithoutWaiting) {
  TempDir dir;
  DecodedPicture p;
  EXPECT_FALSE(ReadBmpFile(dir / "none.bmp", p));
  EXPECT_FALSE(ReadBmpFile(dir.path(), p));
  // Must succeed, or the check below would pass merely because the file is missing.
  ASSERT_EQ(mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
  EXPECT_FALSE(ReadBmpFile(dir / "pipe.bmp", p));  // opening it would wait for a writer
}

// Each case spoils one thing of a good 8-bit file; every one must be refused, from memory
// and from disk, without reading outside the data.
struct Refusal {
  const char* name;
  // Edits the bytes in place and may also shorten or empty them.
  std::function<void(std::vector<uint8_t>&)> spoil;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class BmpRefusals : public ::testing::TestWithParam<Refusal> {};

// Rows of 6 pixels take 8 bytes. The cases below count on a 40-byte info header after the 14-byte
// file header, so the colour table starts at byte 54.
std::vector<uint8_t> GoodFile() {
  return MakeBmp({.width = 6, .height = 5, .bits = 8, .table = Grays(256)});
}

TEST_P(BmpRefusals, AreRefusedCleanly) {
  std::vector<uint8_t> bytes = GoodFile();
  GetParam().spoil(bytes);
  DecodedPicture p;
  std::string error;
  EXPECT_FALSE(DecodeBmp(bytes, p, &error)) << GetParam().name;
  // A refusal must also say why, so an error path that forgets its message fails here.
  EXPECT_FALSE(error.empty());
  TempDir dir;
  std::ofstream(dir / "x.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  EXPECT_FALSE(ReadBmpFile(dir / "x.bmp", p)) << GetParam().name;
}

// Overwrites two bytes, low byte first, without a bounds check: b must hold at least at + 2 bytes.
void Put16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) { b[at] = uint8_t(v); b[at + 1] = uint8_t(v >> 8); }

// Offsets are from the start of the file: 10 pixel offset, 14 header size, 18 width, 22 height, 26
// planes, 28 bit count, 30 compression, 46 colours used. Sides may reach 16384, so 16385 is the
// first one too long. Height 0x80000000 is the one negative value whose sign can't be turned in 32
// bits. Dropping the last byte loses only row padding, yet that is refused too. An offset equal to
// the file size leaves no pixel bytes at all.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, BmpRefusals,
    ::testing::Values(
        Refusal{"zero_size", [](auto& b) { b.clear(); }},
        Refusal{"only_file_header", [](auto& b) { b.resize(14); }},
        Refusal{"truncated_header", [](auto& b) { b.resize(30); }},
        Refusal{"truncated_table", [](auto& b) { b.resize(54 + 500); }},
        Refusal{"truncated_pixels", [](auto& b) { b.pop_back(); }},
        Refusal{"wrong_mark", [](auto& b) { b[0] = 'M'; b[1] = 'B'; }},
        Refusal{"core_header_size_12", [](auto& b) { PutLe32(b, 14, 12); }},
        Refusal{"header_size_64", [](auto& b) { PutLe32(b, 14, 64); }},
        Refusal{"zero_width", [](auto& b) { PutLe32(b, 18, 0); }},
        Refusal{"negative_width", [](auto& b) { PutLe32(b, 18, uint32_t(-6)); }},
        Refusal{"width_16385", [](auto& b) { PutLe32(b, 18, 16385); }},
        Refusal{"zero_height", [](auto& b) { PutLe32(b, 22, 0); }},
        Refusal{"height_minus_16385", [](auto& b) { PutLe32(b, 22, uint32_t(-16385)); }},
        Refusal{"height_int_min", [](auto& b) { PutLe32(b, 22, 0x80000000u); }},
        Refusal{"huge_dimensions_small_file", [](auto& b) { PutLe32(b, 18, 16384); PutLe32(b, 22, 16384); }},
        Refusal{"two_planes", [](auto& b) { Put16(b, 26, 2); }},
        Refusal{"bit_count_0", [](auto& b) { Put16(b, 28, 0); }},
        Refusal{"bit_count_2", [](auto& b) { Put16(b, 28, 2); }},
        Refusal{"bit_count_64", [](auto& b) { Put16(b, 28, 64); }},
        Refusal{"rle8_on_4_bits", [](auto& b) { Put16(b, 28, 4); PutLe32(b, 30, 1); }},
        Refusal{"rle4_on_8_bits", [](auto& b) { PutLe32(b, 30, 2); }},
        Refusal{"rle8_top_down", [](auto& b) { PutLe32(b, 30, 1); PutLe32(b, 22, uint32_t(-3)); }},
        Refusal{"jpeg_inside", [](auto& b) { PutLe32(b, 30, 4); }},
        Refusal{"bit_fields_on_8_bits", [](auto& b) { PutLe32(b, 30, 3); }},
        Refusal{"colours_used_257", [](auto& b) { PutLe32(b, 46, 257); }},
        Refusal{"negative_pixel_offset", [](auto& b) { PutLe32(b, 10, 0xFFFFFFF0u); }},
        Refusal{"pixel_offset_inside_headers", [](auto& b) { PutLe32(b, 10, 20); }},
        Refusal{"pixel_offset_past_end", [](auto& b) { PutLe32(b, 10, uint32_t(b.size())); }},
        Refusal{"garbage", [](auto& b) { for (std::size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 131 + 7); }}),
    [](const auto& info) { return std::string(info.param.name); });

// In turn: an empty red mask; blue 0x00F0 sharing bits 0x00E0 with green 0x07E0; a red mask with a
// gap, 0xF0F0; and a red mask above the 16 bits a pixel has.
TEST(BmpReader, RefusesBadBitFieldMasks) {
  for (std::vector<uint32_t> masks : {std::vector<uint32_t>{0, 0x07E0, 0x1F}, {0xF800, 0x07E0, 0x00F0},
                                      {0xF0F0, 0x0700, 0x000F}, {0x1F0000, 0x07E0, 0x1F}}) {
    BmpFixture s{.width = 2, .height = 2, .bits = 16, .compression = kBiBitfields, .masks = masks};
    DecodedPicture p;
    EXPECT_FALSE(DecodeBmp(MakeBmp(s), p)) << std::hex << masks[0] << " " << masks[1] << " " << masks[2];
  }
}

TEST(BmpWriter, HeadersDescribeTheFileAndItReadsBack) {
  const uint32_t table[2] = {0x000000, 0xFFFFFF};
  // The leftmost pixel is the high bit, so 0x80 sets x = 0 and 0x40 sets x = 1; each row is padded
  // to 4 bytes.
  const uint8_t pixels[8] = {0x80, 0, 0, 0, 0x40, 0, 0, 0};  // 2 rows of a 3-wide 1-bit picture
  BitmapInfoHeader h;
  h.width = 3;
  h.height = 2;
  h.bit_count = 1;
  h.image_size = 8;
  h.colours_used = h.colours_important = 2;
  std::vector<uint8_t> file = EncodeBmp(h, table, pixels);
  ASSERT_EQ(file.size(), 14u + 40 + 8 + 8);
  // 19778 is 0x4D42, the letters BM read as a little-endian number.
  EXPECT_EQ(ReadLe16(file.data()), 19778);
  EXPECT_EQ(ReadLe32(file.data() + 2), file.size());
  // Pixels start after 14 bytes of file header, 40 of info header and two 4-byte table entries.
  EXPECT_EQ(ReadLe32(file.data() + 10), 62u);
  DecodedPicture p;
  ASSERT_TRUE(DecodeBmp(file, p));
  EXPECT_EQ(PixelAt(p, 0, 1), 1u);  // buffer row 0 is the bottom row
  EXPECT_EQ(PixelAt(p, 1, 0), 1u);
  EXPECT_EQ(PixelAt(p, 1, 1), 0u);
}


TEST(BmpHeader, ReadsBackWhatWasWrittenAndKeepsDefaultsPastTheEnd) {
  BitmapInfoHeader h;
  h.width = 300;
  h.height = -20;  // top-down
  h.bit_count = 8;
  h.compression = kBiRgb;
  h.image_size = 6000;
  h.x_pels_per_metre = 2835;
  h.colours_used = 16;
  h.colours_important = 3;
  std::vector<uint8_t> bytes;
  AppendInfoHeader(bytes, h);
  ASSERT_EQ(bytes.size(), 40u);
  const BitmapInfoHeader back = ReadInfoHeader(bytes);
  EXPECT_EQ(back.size, 40u);
  EXPECT_EQ(back.width, 300);
  EXPECT_EQ(back.height, -20);
  // Never set above: the struct's own default has to be written and read back.
  EXPECT_EQ(back.planes, 1);
  EXPECT_EQ(back.bit_count, 8);
  EXPECT_EQ(back.image_size, 6000u);
  EXPECT_EQ(back.x_pels_per_metre, 2835);
  EXPECT_EQ(back.colours_used, 16u);
  EXPECT_EQ(back.colours_important, 3u);

  // Only the sizes: what a probe of a short block sees.
  const BitmapInfoHeader sizes = ReadInfoHeader(std::span(bytes).first(12));
  EXPECT_EQ(sizes.width, 300);
  EXPECT_EQ(sizes.height, -20);
  // The first 12 bytes hold the size, width and height. The bit count sits at bytes 14 and 15, so
  // the 8 written there is out of reach and the default 0 stays.
  EXPECT_EQ(sizes.bit_count, 0);
  EXPECT_EQ(sizes.colours_used, 0u);
}

}  // namespace
