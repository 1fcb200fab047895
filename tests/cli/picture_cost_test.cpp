// Small picture files made to be expensive: each one is converted by pelfin-cli, run as a
// child process, which must read or refuse it within 256 MB and 2 s. The time is the child's
// CPU time (user and system), not the wall clock, so that a busy machine does not fail it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/dib.h"
#include "files/gif_codec.h"
#include "files/jpeg_codec.h"
#include "files/little_endian.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

constexpr long kMaxPeakKb = 256 * 1024;
constexpr double kMaxCpuSeconds = 2.0;

void AppendBe16(std::vector<uint8_t>& b, int v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}

// A GIF with a screen of screen_w x screen_h and one image of image_w x image_h at (left, top)
// whose data is a single pixel (clear, index 0, end): the rest of the image is missing.
std::vector<uint8_t> TinyGif(int screen_w, int screen_h, int left, int top, int image_w, int image_h) {
  std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
  AppendLe16(b, screen_w);
  AppendLe16(b, screen_h);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two-entry map
  b.push_back(0x2C);
  AppendLe16(b, left);
  AppendLe16(b, top);
  AppendLe16(b, image_w);
  AppendLe16(b, image_h);
  b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0, 0x3B});
  return b;
}

// A GIF of one colour, its data complete.
std::vector<uint8_t> PlainGif(int w, int h) {
  std::vector<uint8_t> pixels(std::size_t(RoundUp4(w)) * h, 1);
  std::vector<uint32_t> table(256, 0xFFFFFF);
  return EncodeGif(pixels.data(), w, h, std::size_t(RoundUp4(w)), std::span<const uint32_t, 256>(table.data(), 256));
}

// Bits into entropy-coded JPEG bytes (0xFF followed by a stuffed 0x00), padded with ones.
struct BitWriter {
  std::vector<uint8_t> bytes;
  uint32_t acc = 0;
  int n = 0;
  void Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      acc = acc << 1 | ((value >> i) & 1);
      if (++n == 8) Flush();
    }
  }
  void Flush() {
    bytes.push_back(uint8_t(acc));
    if (uint8_t(acc) == 0xFF) bytes.push_back(0);
    acc = 0;
    n = 0;
  }
  std::vector<uint8_t> Finish() {
    while (n != 0) Put(1, 1);
    return bytes;
  }
};

// A progressive JPEG of w x h with `components`, whose scans are AC scans (no DC scan at all)
// made of end-of-band runs of 32767 blocks: a few bytes a scan cover the whole picture.
std::vector<uint8_t> EndOfBandJpeg(int w, int h, int components, int scans) {
  std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
  b.insert(b.end(), 64, 1);
  b.insert(b.end(), {0xFF, 0xC2});
  AppendBe16(b, 8 + 3 * components);
  b.push_back(8);
  AppendBe16(b, h);
  AppendBe16(b, w);
  b.push_back(uint8_t(components));
  for (int c = 0; c < components; ++c) b.insert(b.end(), {uint8_t(c + 1), 0x11, 0});
  // AC table 0: the one symbol 0xE0 (a run of 2^14 + 14 more bits of blocks), code "0".
  b.insert(b.end(), {0xFF, 0xC4, 0, 20, 0x10, 1});
  b.insert(b.end(), 15, 0);
  b.push_back(0xE0);
  const uint64_t blocks = uint64_t((w + 7) / 8) * ((h + 7) / 8);
  for (int s = 0; s < scans; ++s) {
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, uint8_t(s % components + 1), 0x00, 1, 63, 0});
    BitWriter bits;
    for (uint64_t covered = 0; covered < blocks; covered += 32767) bits.Put(0x3FFF, 15);  // the code "0", then 14 more bits
    const std::vector<uint8_t> data = bits.Finish();
    b.insert(b.end(), data.begin(), data.end());
  }
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// 1001 empty comments before a baseline frame of w x h with no scan.
std::vector<uint8_t> MarkersBeforeFrame(int w, int h) {
  std::vector<uint8_t> b = {0xFF, 0xD8};
  for (int i = 0; i < 1001; ++i) b.insert(b.end(), {0xFF, 0xFE, 0, 2});
  b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8});
  AppendBe16(b, h);
  AppendBe16(b, w);
  b.insert(b.end(), {1, 1, 0x11, 0, 0xFF, 0xD9});
  return b;
}

// A real 16 x 16 JPEG whose frame claims w x h: its data ends after the first rows.
std::vector<uint8_t> ShortJpeg(int w, int h) {
  std::vector<uint8_t> px(DibStride(16, 24) * 16, 128);
  std::vector<uint8_t> b = EncodeJpeg(px.data(), 16, 16, DibStride(16, 24));
  for (std::size_t i = 0; i + 9 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == 0xC0) {
      b[i + 5] = uint8_t(h >> 8); b[i + 6] = uint8_t(h);
      b[i + 7] = uint8_t(w >> 8); b[i + 8] = uint8_t(w);
      break;
    }
  return b;
}

// A BMP of w x h (height negative for top-down) with a 40-byte header and the given table
// and pixel bytes.
std::vector<uint8_t> Bmp(int w, int h, int bits, uint32_t compression, int colours, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> b = {'B', 'M'};
  const uint32_t offset = 14 + 40 + 4 * uint32_t(colours);
  AppendLe32(b, offset + uint32_t(pixels.size()));
  AppendLe32(b, 0);
  AppendLe32(b, offset);
  AppendLe32(b, 40);
  AppendLe32(b, uint32_t(w));
  AppendLe32(b, uint32_t(h));
  AppendLe16(b, 1);
  AppendLe16(b, bits);
  AppendLe32(b, compression);
  AppendLe32(b, uint32_t(pixels.size()));
  AppendLe32(b, 0);
  AppendLe32(b, 0);
  AppendLe32(b, uint32_t(colours));
  AppendLe32(b, 0);
  for (int i = 0; i < colours; ++i) AppendLe32(b, uint32_t(i * 0x010101));
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

std::vector<uint8_t> Repeat(std::initializer_list<uint8_t> codes, std::size_t times, std::initializer_list<uint8_t> end) {
  std::vector<uint8_t> out;
  for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), codes);
  out.insert(out.end(), end);
  return out;
}

// Rows of runs of 255 pixels far past the row's end, each row closed.
std::vector<uint8_t> RunsPastTheRows(int rows) {
  std::vector<uint8_t> out;
  for (int y = 0; y < rows; ++y) {
    for (int r = 0; r < 64; ++r) out.insert(out.end(), {255, uint8_t(y + r)});
    out.insert(out.end(), {0, 0});
  }
  out.insert(out.end(), {0, 1});
  return out;
}

struct Costly {
  const char* name;
  std::function<std::vector<uint8_t>()> make;
  bool read;  // read and converted (else refused)
};

void PrintTo(const Costly& c, std::ostream* os) { *os << c.name; }

class ExpensivePictures : public ::testing::TestWithParam<Costly> {};

TEST_P(ExpensivePictures, AreReadOrRefusedWithinTheBounds) {
  const Costly& c = GetParam();
  TempDir dir;
  const std::filesystem::path in = dir / c.name;
  {
    const std::vector<uint8_t> bytes = c.make();
    ASSERT_LE(bytes.size(), std::size_t{1} << 20) << "the bounds hold for files of at most 1 MB";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  const ProgramResult r = RunProgram("pelfin-cli", {"convert", in.string(), (dir / "out.bmp").string()});
  EXPECT_EQ(r.exit_code == 0, c.read) << r.err;
  EXPECT_LE(r.peak_rss_kb, kMaxPeakKb) << "peak kilobytes";
  EXPECT_LE(r.cpu_seconds, kMaxCpuSeconds) << "CPU seconds";
  std::cout << "[ cost     ] " << c.name << ": " << r.peak_rss_kb / 1024 << " MB, " << r.cpu_seconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExpensivePictures,
    ::testing::Values(
        Costly{"image_far_off_a_tiny_screen.gif", [] { return TinyGif(1, 1, 16383, 16383, 1, 1); }, false},
        Costly{"huge_image_on_a_tiny_screen.gif", [] { return TinyGif(1, 1, 0, 0, 16384, 16384); }, false},
        Costly{"largest_plain.gif", [] { return PlainGif(4096, 4096); }, true},
        Costly{"widest_plain.gif", [] { return PlainGif(16384, 1024); }, true},
        Costly{"end_of_band_runs_huge_frame.jpg", [] { return EndOfBandJpeg(16384, 16384, 3, 3); }, false},
        Costly{"end_of_band_runs_499_scans.jpg", [] { return EndOfBandJpeg(4096, 4096, 1, 499); }, false},
        Costly{"end_of_band_runs_600_scans.jpg", [] { return EndOfBandJpeg(64, 64, 1, 600); }, false},
        Costly{"end_of_band_runs_largest.jpg", [] { return EndOfBandJpeg(4096, 4096, 3, 6); }, true},
        Costly{"markers_before_a_huge_frame.jpg", [] { return MarkersBeforeFrame(16384, 16384); }, false},
        Costly{"short_data_largest_frame.jpg", [] { return ShortJpeg(4096, 4096); }, false},
        Costly{"huge_claim_100_bytes.bmp", [] { return Bmp(16384, 16384, 24, 0, 0, std::vector<uint8_t>(100, 7)); }, false},
        Costly{"rle8_huge_claim.bmp",
               [] { return Bmp(16384, 16384, 8, 1, 256, Repeat({0, 2, 255, 255}, 100, {0, 1})); }, false},
        Costly{"rle8_largest_nothing_drawn.bmp", [] { return Bmp(4096, 4096, 8, 1, 256, {0, 1}); }, true},
        Costly{"rle8_runs_past_the_rows.bmp", [] { return Bmp(4096, 4096, 8, 1, 256, RunsPastTheRows(4096)); }, true},
        Costly{"rle4_moves_that_go_nowhere.bmp",
               [] { return Bmp(4096, 4096, 4, 2, 16, Repeat({0, 2, 0, 0}, 250000, {})); }, false},
        Costly{"rle4_moves_past_the_picture.bmp",
               [] { return Bmp(4096, 4096, 4, 2, 16, Repeat({0, 2, 255, 255}, 1000, {0, 1})); }, true}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
