// Small picture files made to be expensive: each one is converted by pelfin-cli, run as a
// child process, which must read or refuse it within 256 MB and 2 s. The time is the child's
// CPU time (user and system), not the wall clock, so that a busy machine does not fail it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/dib.h"
#include "files/costly_pictures.h"
#include "files/gif_codec.h"
#include "files/jpeg_codec.h"
#include "files/little_endian.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

constexpr long kMaxPeakKb = 256 * 1024;
constexpr double kMaxCpuSeconds = 2.0;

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
