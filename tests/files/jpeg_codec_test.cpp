#include "files/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "files/costly_pictures.h"
#include "files/picture_fixtures.h"

namespace {

std::vector<uint8_t> SmoothPicture(int w, int h) {
  std::vector<uint8_t> px(DibStride(w, 24) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[DibStride(w, 24) * y + 3 * x];
      p[0] = uint8_t(40 + 4 * x);  // blue grows to the right
      p[1] = uint8_t(60 + 4 * y);  // green grows upwards (row 0 is the bottom)
      p[2] = 200;
    }
  return px;
}

TEST(JpegCodec, WrittenPictureReadsBackCloseAndTheRightWayUp) {
  const int w = 21, h = 10;
  std::vector<uint8_t> px = SmoothPicture(w, h);
  std::vector<uint8_t> file = EncodeJpeg(px.data(), w, h, DibStride(w, 24), 95);
  ASSERT_FALSE(file.empty());
  DecodedPicture p;
  ASSERT_TRUE(DecodeJpeg(file, p));
  EXPECT_EQ(p.width, w);
  EXPECT_EQ(p.height, h);
  EXPECT_EQ(p.depth, 24);
  for (std::size_t i = 0; i < px.size(); ++i)
    if ((i % DibStride(w, 24)) < std::size_t(3 * w)) {
      ASSERT_NEAR(p.pixels[i], px[i], 8) << i;
    }
}

TEST(JpegCodec, FourBytePixelsCarryAnOpaqueFourthByte) {
  const int w = 8, h = 8;
  std::vector<uint8_t> px = SmoothPicture(w, h);
  std::vector<uint8_t> file = EncodeJpeg(px.data(), w, h, DibStride(w, 24));
  std::vector<uint8_t> rows(w * h * 4, 0);
  JpegSink sink{4, [](int ww, int hh) { return ww == 8 && hh == 8; }, [&](int y) { return &rows[y * w * 4]; }};
  ASSERT_TRUE(DecodeJpeg(file, sink));
  for (int i = 0; i < w * h; ++i) EXPECT_EQ(rows[4 * i + 3], 0xFF);
  EXPECT_NEAR(rows[2], 200, 8);
}

TEST(JpegCodec, BrokenFilesAreRefused) {
  const int w = 64, h = 48;
  std::vector<uint8_t> px = SmoothPicture(w, h);
  const std::vector<uint8_t> good = EncodeJpeg(px.data(), w, h, DibStride(w, 24));
  DecodedPicture p;
  for (std::size_t keep : {std::size_t{0}, std::size_t{2}, std::size_t{100}, good.size() / 2, good.size() - 2}) {
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_FALSE(DecodeJpeg(cut, p)) << "kept " << keep;
  }
  std::vector<uint8_t> garbage(2000);
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = uint8_t(i * 97 + 3);
  EXPECT_FALSE(DecodeJpeg(garbage, p));
  garbage[0] = 0xFF; garbage[1] = 0xD8;  // a start mark, then nonsense
  EXPECT_FALSE(DecodeJpeg(garbage, p));
}

TEST(JpegCodec, HugeDimensionsAreRefusedBeforeAllocating) {
  std::vector<uint8_t> px = SmoothPicture(8, 8);
  std::vector<uint8_t> file = EncodeJpeg(px.data(), 8, 8, DibStride(8, 24));
  // The baseline frame header: FF C0, length, precision, height, width.
  std::size_t sof = 0;
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) { sof = i; break; }
  ASSERT_NE(sof, 0u);
  file[sof + 5] = 0x4E; file[sof + 6] = 0x20;  // height 20000
  bool began = false;
  JpegSink sink{3, [&](int, int) { began = true; return true; }, [](int) -> uint8_t* { return nullptr; }};
  EXPECT_FALSE(DecodeJpeg(file, sink));
  EXPECT_FALSE(began);
}


// A small picture whose frame header claims 16384 x 16384: the data runs out after the
// first rows, and the rest would only be made up.
TEST(JpegCodec, TruncatedLargePictureStopsWhereItsDataEnds) {
  std::vector<uint8_t> px = SmoothPicture(16, 16);
  std::vector<uint8_t> file = EncodeJpeg(px.data(), 16, 16, DibStride(16, 24));
  std::size_t sof = 0;
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) { sof = i; break; }
  ASSERT_NE(sof, 0u);
  file[sof + 5] = 0x40; file[sof + 6] = 0x00;  // height 16384
  file[sof + 7] = 0x40; file[sof + 8] = 0x00;  // width 16384
  int rows_asked = 0;
  std::vector<uint8_t> row(16384 * 3);
  JpegSink sink{3, [](int w, int h) { return w == 16384 && h == 16384; }, [&](int) {
                  ++rows_asked;
                  return row.data();
                }};
  std::string error;
  EXPECT_FALSE(DecodeJpeg(file, sink, &error));
  EXPECT_EQ(error, "truncated JPEG data");
  EXPECT_LT(rows_asked, 64);
}

// A progressive JPEG of a small picture: the DC of all components, then each component's AC
// in one scan, none of them a refinement (so any scan may be repeated without upsetting the
// decoding of the next).
std::vector<uint8_t> ProgressiveJpeg(int w, int h) {
  std::vector<uint8_t> px = SmoothPicture(w, h);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  static const jpeg_scan_info scans[] = {
      {3, {0, 1, 2, 0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0}};
  cinfo.scan_info = scans;
  cinfo.num_scans = 4;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = px.data() + DibStride(w, 24) * (h - 1 - cinfo.next_scanline);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

// The file with its last scan (its header and data, up to the end mark) repeated.
std::vector<uint8_t> RepeatLastScan(const std::vector<uint8_t>& file, int times) {
  std::size_t last_sos = 0;
  for (std::size_t i = 2; i + 3 < file.size();) {
    if (file[i] != 0xFF) { ++i; continue; }
    const uint8_t m = file[i + 1];
    if (m == 0xD9) break;
    const std::size_t length = std::size_t(file[i + 2]) << 8 | file[i + 3];
    if (m == 0xDA) {
      last_sos = i;
      i += 2 + length;
      while (i + 1 < file.size() && !(file[i] == 0xFF && file[i + 1] != 0 && (file[i + 1] < 0xD0 || file[i + 1] > 0xD7))) ++i;
    } else {
      i += 2 + length;
    }
  }
  const std::size_t end = file.size() - 2;  // the end mark
  std::vector<uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
  for (int k = 0; k < times; ++k) out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(last_sos), file.begin() + static_cast<std::ptrdiff_t>(end));
  out.insert(out.end(), file.end() - 2, file.end());
  return out;
}

TEST(JpegCodec, ProgressiveFilesReadButEndlessScansAreRefused) {
  const std::vector<uint8_t> file = ProgressiveJpeg(24, 16);
  DecodedPicture p;
  ASSERT_TRUE(DecodeJpeg(file, p));
  EXPECT_EQ(p.width, 24);
  EXPECT_NEAR(p.pixels[2], 200, 8);
  std::string why;
  ASSERT_TRUE(DecodeJpeg(RepeatLastScan(file, 20), p, &why)) << why;  // repeated scans are only a warning
  std::string error;
  EXPECT_FALSE(DecodeJpeg(RepeatLastScan(file, 600), p, &error));
  EXPECT_EQ(error, "corrupt JPEG data");
}

// Progressive files whose scans are end-of-band runs: a few bytes cover a whole picture, and
// the work and memory they take are bounded however the rows are taken.
TEST(JpegCodec, EndOfBandRunsCostNoMoreThanTheLimitsAllow) {
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    bool read;
  } cases[] = {
      {"a few scans", EndOfBandJpeg(256, 128, 3, 6), true},
      {"coefficients beyond the memory limit", EndOfBandJpeg(16384, 16384, 1, 1), false},
      {"more than 500 scans", EndOfBandJpeg(16, 16, 1, 501), false},
      {"scans over too many blocks", EndOfBandJpeg(4096, 4096, 1, 300), false},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> row(16384 * 3);
    JpegSink sink{3, [](int, int) { return true; }, [&](int) { return row.data(); }};
    EXPECT_EQ(DecodeJpeg(c.file, sink), c.read) << c.name;
  }
}

TEST(JpegCodec, TheFrameSizeIsFoundBehindAnyNumberOfMarkers) {
  int w = 0, h = 0;
  ASSERT_TRUE(JpegPictureSize(MarkersBeforeFrame(5000, 30), w, h));
  EXPECT_EQ(w, 5000);
  EXPECT_EQ(h, 30);
  std::vector<uint8_t> cut = MarkersBeforeFrame(5000, 30);
  cut.resize(2000);  // inside the comments: no frame yet
  EXPECT_FALSE(JpegPictureSize(cut, w, h));
}

}  // namespace
