// Pictures made by ImageMagick read here, and pictures written here read by ImageMagick.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "files/image_io.h"
#include "files/quantise.h"
#include "files/raster_library.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace {

// Both tools are needed: convert makes and decodes pictures, identify reports their format. Tests
// skip themselves when either is missing, so a machine without them does not fail.
bool HaveImageMagick() { return std::system("command -v convert >/dev/null 2>&1 && command -v identify >/dev/null 2>&1") == 0; }

// Collects what the command prints on standard output. It returns an empty string if the pipe
// cannot be opened, which no caller expects as a result, so the comparison fails there.
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// ImageMagick's own reading of a picture: top-down RGB bytes.
std::vector<uint8_t> MagickPixels(const std::filesystem::path& file, const std::filesystem::path& scratch) {
  // The rgb: prefix writes bare samples with no header, and -depth 8 makes each one byte. The
  // paths sit in single quotes, so they must not contain one themselves.
  const std::string cmd = "convert '" + file.string() + "' -depth 8 'rgb:" + scratch.string() + "'";
  // An empty result has the wrong size for any picture, so a failed conversion reaches
  // MaxDifference as 999 and not as a match.
  if (std::system(cmd.c_str()) != 0) return {};
  std::ifstream in(scratch, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int MaxDifference(const Surface& s, const std::vector<uint8_t>& rgb) {
  // Channels differ by at most 255, so 999 exceeds every tolerance and marks a size mismatch.
  if (rgb.size() != std::size_t(s.width) * s.height * 3) return 999;
  int worst = 0;
  for (std::size_t i = 0; i < std::size_t(s.width) * s.height; ++i) {
    const uint32_t w = s.pixels[i];
    const int c[3] = {int(w >> 16 & 255), int(w >> 8 & 255), int(w & 255)};
    // Keeps the largest gap in any single channel, not a sum: 0xF8 against 0xFF counts as 7. The
    // top byte of the surface pixel is left out, as the reference has no alpha.
    for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(c[k] - int(rgb[3 * i + k])));
  }
  return worst;
}

struct MadeByMagick {
  const char* file;
  const char* options;  // between the source and the output name
  const char* prefix;   // ImageMagick's format prefix of the output name
  // The last_image_depth that reading must report, which can differ from the depth asked for in
  // the options.
  int depth;
  // The largest difference allowed in any channel, as MaxDifference measures it.
  int tolerance;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MadeByMagick; without it, failures would show the struct as raw bytes.
void PrintTo(const MadeByMagick& m, std::ostream* os) { *os << m.file; }

class ReadsMagickPictures : public ::testing::TestWithParam<MadeByMagick> {};

TEST_P(ReadsMagickPictures, AsImageMagickSeesThem) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
  const MadeByMagick& m = GetParam();
  TempDir dir;
  const std::filesystem::path file = dir / m.file;
  // The width 37 is no multiple of 4 or 8, so rows need padding at every depth. The gradient runs
  // top to bottom, and the off-centre rectangle makes a left-right mirror image visible too.
  const std::string make = "convert -size 37x23 gradient:red-blue -fill lime -draw 'rectangle 3,4 9,15' " +
                           std::string(m.options) + " '" + m.prefix + file.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  PictureTables t;
  Surface s;
  int32_t w = 0, h = 0;
  ASSERT_TRUE(ReadImage(t, s, nullptr, file, {}, w, h, false)) << m.file;
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 23);
  EXPECT_EQ(t.last_image_depth, m.depth) << m.file;
  // The reference is decoded from the same file, not from the source picture, so colours lost when
  // convert wrote it do not count; only the two readers are compared.
  EXPECT_LE(MaxDifference(s, MagickPixels(file, dir / "ref.rgb")), m.tolerance) << m.file;
}

// Each row gives the file, convert options, format prefix, expected depth and tolerance. An empty
// prefix lets the extension choose the format. The GIFs expect 5 bits: 23 gradient rows plus lime
// make at most 24 colours, too many for 16 entries but within 32. Palette and true-colour kinds
// must match exactly, while 16-bit and JPEG kinds get a small allowance.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadsMagickPictures,
    ::testing::Values(MadeByMagick{"one.bmp", "-colors 2 -type palette", "BMP3:", 1, 0},
                      MadeByMagick{"four.bmp", "-colors 16 -type palette", "BMP3:", 4, 0},
                      MadeByMagick{"eight.bmp", "-colors 200 -type palette -compress none", "BMP3:", 8, 0},
                      MadeByMagick{"true.bmp", "-type truecolor", "BMP3:", 24, 0},
                      MadeByMagick{"alpha.bmp", "-alpha on -define bmp:format=bmp4", "BMP:", 32, 0},
                      MadeByMagick{"core1.bmp", "-colors 2 -type palette", "BMP2:", 1, 0},
                      MadeByMagick{"core4.bmp", "-colors 16 -type palette", "BMP2:", 4, 0},
                      MadeByMagick{"core8.bmp", "-type palette", "BMP2:", 8, 0},
                      MadeByMagick{"core24.bmp", "-type truecolor", "BMP2:", 24, 0},
                      MadeByMagick{"rle8.bmp", "-type palette -compress RLE", "BMP3:", 8, 0},
                      MadeByMagick{"rle8_format_bmp3.bmp", "-type palette -define bmp:format=bmp3", "BMP:", 8, 0},
                      MadeByMagick{"v5_palette.bmp", "-type palette", "BMP:", 8, 0},
                      MadeByMagick{"v5_four.bmp", "-colors 16 -type palette", "BMP:", 4, 0},
                      MadeByMagick{"v5_one.bmp", "-colors 2 -type palette", "BMP:", 1, 0},
                      MadeByMagick{"v5_true.bmp", "-type truecolor", "BMP:", 24, 0},
                      MadeByMagick{"rgb565.bmp", "-alpha off -define bmp:subtype=RGB565", "BMP:", 16, 1},
                      MadeByMagick{"rgb555.bmp", "-alpha off -define bmp:subtype=RGB555", "BMP:", 16, 1},
                      MadeByMagick{"argb1555.bmp", "-alpha on -define bmp:subtype=ARGB1555", "BMP:", 16, 1},
                      MadeByMagick{"depth4.bmp", "-depth 4 -type palette", "BMP3:", 8, 0},
                      MadeByMagick{"pic.gif", "", "", 5, 0},
                      MadeByMagick{"interlaced.gif", "-interlace GIF", "", 5, 0},
                      MadeByMagick{"photo.jpg", "-quality 90", "", 24, 3},
                      MadeByMagick{"gray.jpeg", "-colorspace gray", "", 24, 3},
                      MadeByMagick{"progressive.JPG", "-interlace JPEG", "", 24, 3}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores and must be unique, so one.bmp
      // becomes one_bmp. File names in the table must therefore still differ after this
      // replacement.
      std::string n = info.param.file;
      for (char& c : n) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// A different mix of colours at nearly every pixel. Channels stay within a byte for x up to 28 and
// y up to 23; the 21 x 13 picture used below peaks at 180, 132 and 240.
Surface Colourful(int w, int h) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.pixels[y * w + x] = 0xFF000000u | uint32_t((x * 9) << 16 | (y * 11) << 8 | (x * y) % 256);
  return s;
}

TEST(WrittenPictures, OpenInImageMagickWithTheirPixels) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  const Surface s = Colourful(21, 13);
  PictureTables t;
  FakeHost host;
  const struct {
    const char* file;
    int bits;
    const char* format;
    int tolerance;
  } cases[] = {{"w24.bmp", 24, "BMP3", 0}, {"w8.bmp", 8, "BMP3", 0}, {"w.gif", 8, "GIF", 0}, {"w.jpg", 24, "JPEG", 12}};
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteImage(t, s, dir / c.file, nullptr, c.bits, 21, 13, host)) << c.file;
    EXPECT_EQ(Output("identify -format '%m %w %h' '" + (dir / c.file).string() + "'"),
              std::string(c.format) + " 21 13") << c.file;
    // An 8-bit file holds reduced colours, so the same reduction is applied here first and the
    // comparison can stay exact. The 24-bit BMP is compared with the source as it is, and only the
    // JPEG needs slack.
    Surface expected = s;
    if (c.bits == 8)
      for (uint32_t& p : expected.pixels)
        p = 0xFF000000u | uint32_t(ReduceChannel(uint8_t(p >> 16))) << 16 |
            uint32_t(ReduceChannel(uint8_t(p >> 8))) << 8 | ReduceChannel(uint8_t(p));
    EXPECT_LE(MaxDifference(expected, MagickPixels(dir / c.file, dir / "ref.rgb")), c.tolerance) << c.file;
  }
}

TEST(WrittenPictures, OneBitBoardOpensInImageMagickAsTwoColours) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  Surface board;
  CreateSurface(board, nullptr, 30, 10);
  // Runs of 3 white and 4 black pixels. A row of 30 is not a multiple of 7, so the pattern shifts
  // from row to row and a misplaced row shows.
  for (int i = 0; i < 300; ++i) board.pixels[i] = (i % 7 < 3) ? 0xFFFFFFFFu : 0xFF000000u;
  ColourTable bw{};
  // Entry 0 is already black, because the braces zero the table.
  bw[1] = 0xFFFFFF;
  ASSERT_TRUE(WriteRasterFile(dir / "b_1.bmp", 1, board, 30, 10, bw));
  // %k is the number of distinct colours, so the file must hold exactly black and white.
  EXPECT_EQ(Output("identify -format '%m %w %h %k' '" + (dir / "b_1.bmp").string() + "'"), "BMP3 30 10 2");
  EXPECT_EQ(MaxDifference(board, MagickPixels(dir / "b_1.bmp", dir / "ref.rgb")), 0);
}

// A progressive JPEG whose frame header is changed to claim 16384 x 16384: its scans hold a
// 64 x 64 picture only, and reading it is refused without taking the claimed size.
TEST(MagickJpeg, TruncatedLargeProgressiveJpegIsRefusedWithoutTakingItsFullSize) {
  if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
  TempDir dir;
  const std::filesystem::path file = dir / "big.jpg";
  ASSERT_EQ(std::system(("convert -size 64x64 gradient:red-blue -interlace JPEG '" + file.string() + "'").c_str()), 0);
  std::vector<uint8_t> bytes;
  {
    // The inner block closes this stream before the same file is rewritten below.
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::size_t sof = 0;
  // FF C2 marks a progressive frame, where a baseline file has FF C0; the size fields sit at the
  // same offsets in both.
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC2) { sof = i; break; }
  ASSERT_NE(sof, 0u) << "not a progressive file";
  bytes[sof + 5] = 0x40; bytes[sof + 6] = 0x00;
  bytes[sof + 7] = 0x40; bytes[sof + 8] = 0x00;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // RUSAGE_SELF leaves out child processes, so the memory convert used does not blur the baseline.
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  PictureTables t;
  Surface s;
  int32_t w = 0, h = 0;
  EXPECT_FALSE(ReadImage(t, s, nullptr, file, {}, w, h, false));
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // A progressive decoder has to keep the coefficients of the whole picture between scans. At two
  // bytes each, the brightness channel alone would take 512 MB at the claimed size, well over this
  // 200 MB limit.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024) << "kilobytes more at the peak";
}

}  // namespace
