// Picture codecs: the 8-bit reduction, JPEG reading against plain libjpeg-turbo, and the
// 1-bit board files.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "files/bmp_codec.h"
#include "files/dib.h"
#include "files/image_io.h"
#include "files/jpeg_codec.h"
#include "files/picture_kind.h"
#include "files/quantise.h"
#include "files/raster_library.h"

namespace {

namespace fs = std::filesystem;

// Owns one temporary directory: the constructor makes it and the destructor deletes it with
// whatever the benchmarks wrote there.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "pelfin-bench-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of a
    // non-const string; it returns that same buffer, now holding the real name.
    dir = mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, which matters inside
    // a destructor.
    fs::remove_all(dir, ec);
  }
};
Scratch& Folder() {
  // Built on the first call and destroyed at normal program exit, so a run whose benchmarks need
  // no file creates no directory.
  static Scratch s;
  return s;
}

// 1000 x 1000 pixels with 50 000 distinct colours.
const std::vector<uint8_t>& ColourfulPicture() {
  static const std::vector<uint8_t> px = [] {
    std::vector<uint32_t> colours(50000);
    std::mt19937 rng(7);
    for (uint32_t& c : colours) c = rng() & 0xFFFFFF;
    std::vector<uint8_t> out(DibStride(1000, 24) * 1000);
    for (std::size_t i = 0; i < 1000 * 1000; ++i) {
      // 7919 shares no factor with 50000, so the index visits all table entries before repeating,
      // 20 times over the million pixels, and neighbours take distant entries: i = 1 gives 7919, i
      // = 7 gives 55433 % 50000 = 5433.
      const uint32_t c = colours[(i * 7919) % colours.size()];
      out[3 * i] = uint8_t(c);
      out[3 * i + 1] = uint8_t(c >> 8);
      out[3 * i + 2] = uint8_t(c >> 16);
    }
    return out;
  }();
  return px;
}

void BM_Quantise8_1000x1000_50000Colours(benchmark::State& state) {
  const std::vector<uint8_t>& px = ColourfulPicture();
  ColourTable table;
  for (auto _ : state) benchmark::DoNotOptimize(Quantise8(px.data(), 1000, 1000, DibStride(1000, 24), table));
}
BENCHMARK(BM_Quantise8_1000x1000_50000Colours)->Unit(benchmark::kMillisecond);

// A 4000 x 3000 photograph-like JPEG (smooth gradients with noise).
const fs::path& LargeJpeg() {
  // Encoded once and kept for both JPEG benchmarks, so they read the same bytes; each calls this
  // before its loop, which keeps the encoding out of the times.
  static const fs::path path = [] {
    const int w = 4000, h = 3000;
    std::vector<uint8_t> px(DibStride(w, 24) * h);
    std::mt19937 rng(3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &px[DibStride(w, 24) * y + 3 * x];
        p[0] = uint8_t(x * 255 / w + rng() % 16);
        p[1] = uint8_t(y * 255 / h + rng() % 16);
        // The sum falls from 255 back to 0 along diagonals, which adds sharp edges to the two
        // smooth channels.
        p[2] = uint8_t((x + y) % 256);
      }
    std::vector<uint8_t> file = EncodeJpeg(px.data(), w, h, DibStride(w, 24), 90);
    fs::path p = Folder().dir / "large.jpg";
    FILE* f = fopen(p.c_str(), "wb");
    fwrite(file.data(), 1, file.size(), f);
    fclose(f);
    return p;
  }();
  return path;
}

void BM_ReadImage_Jpeg4000x3000(benchmark::State& state) {
  const fs::path& path = LargeJpeg();
  for (auto _ : state) {
    // Fresh tables and surface in each iteration, so every read starts from the same state and
    // pays for its own allocations.
    PictureTables tables;
    Surface s;
    int32_t w = 0, h = 0;
    // SkipWithError doesn't leave the function: the rest of this iteration still runs, then the
    // loop ends.
    if (!ReadImage(tables, s, nullptr, path, {}, w, h, false)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(BM_ReadImage_Jpeg4000x3000)->Unit(benchmark::kMillisecond);

// The same file read and decoded with libjpeg-turbo alone, into one RGB buffer.
void BM_PlainLibjpeg_Jpeg4000x3000(benchmark::State& state) {
  const fs::path& path = LargeJpeg();
  for (auto _ : state) {
    std::vector<uint8_t> file;
    ReadFileBytes(path, file);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager has to be in place before jpeg_create_decompress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from this buffer without copying it, so file must stay alive and
    // unchanged until decoding ends.
    jpeg_mem_src(&cinfo, file.data(), file.size());
    jpeg_read_header(&cinfo, TRUE);
    // Must stand between these two calls: reading the header sets a default output colour space,
    // and starting the decompression fixes the choice and the output size used below.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    std::vector<uint8_t> out(std::size_t(cinfo.output_width) * cinfo.output_height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
      // jpeg_read_scanlines advances output_scanline, which both ends the loop and places the next
      // row.
      JSAMPROW row = &out[std::size_t(cinfo.output_scanline) * cinfo.output_width * 3];
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainLibjpeg_Jpeg4000x3000)->Unit(benchmark::kMillisecond);

Surface BoardPicture() {
  Surface s;
  CreateSurface(s, nullptr, 512, 512);
  // Blocks of 9 x 13 pixels in diagonal bands, one block in three black: in row 0, x = 0 to 8 is
  // black and x = 9 to 26 is white.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) s.pixels[y * 512 + x] = ((x / 9 + y / 13) % 3) ? 0xFFFFFFFFu : 0xFF000000u;
  return s;
}
ColourTable BlackWhite() {
  // The braces zero every entry, so entry 0 is already black and only white needs setting.
  ColourTable t{};
  t[1] = 0xFFFFFF;
  return t;
}

void BM_ReadImage_Board512_1Bit(benchmark::State& state) {
  const fs::path path = Folder().dir / "board_1.bmp";
  WriteRasterFile(path, 1, BoardPicture(), 512, 512, BlackWhite());
  Palette palette;
  for (auto _ : state) {
    PictureTables tables;
    Surface s;
    int32_t w = 0, h = 0;
    if (!ReadImage(tables, s, &palette, path, {}, w, h, true)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(s.pixels.data());
  }
}
BENCHMARK(BM_ReadImage_Board512_1Bit)->Unit(benchmark::kMicrosecond);

// The encoding of a board file in memory.
void BM_EncodeBoard512_1Bit(benchmark::State& state) {
  // Picture and table are made before the loop, so only the encoding is timed.
  const Surface s = BoardPicture();
  const ColourTable bw = BlackWhite();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeSurfaceBmp(s, 1, 512, 512, bw));
}
BENCHMARK(BM_EncodeBoard512_1Bit)->Unit(benchmark::kMicrosecond);

// The whole save: encode, temporary file, flush to disk, rename. The flush is the disk's time.
void BM_WriteRasterFile_Board512_1Bit(benchmark::State& state) {
  const Surface s = BoardPicture();
  const ColourTable bw = BlackWhite();
  const fs::path path = Folder().dir / "saved_1.bmp";
  for (auto _ : state)
    if (!WriteRasterFile(path, 1, s, 512, 512, bw)) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteRasterFile_Board512_1Bit)->Unit(benchmark::kMicrosecond);

}  // namespace
