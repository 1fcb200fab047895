// The line-drawing areas of TraceOutlines against the paint-and-reread cycle they stand
// for, done with the raster layer's own flood fills and palette-index reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "editor/contour.h"
#include "editor/contour_trace.h"
#include "raster/flood_fill.h"
#include "raster/pixel_buffers.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

std::vector<uint8_t> Indices(const Surface& s) {
  std::vector<uint8_t> buffer(DibImageBytes(s.width, s.height, 8));
  EXPECT_TRUE(ReadIndexPixels(s, buffer, 8, s.width, s.height));
  return buffer;
}

// The mask exactly as the fills and reads of the slow cycle give it, border cleared.
ContourMask ReferenceMask(Surface s, bool use_outside) {
  const int32_t w = s.width, h = s.height;
  const size_t stride = DibRowBytes(w, 8);
  const COLORREF markers[4] = {kWhite, kBlack, kGreen, kBlue};
  for (int x = 0; x < 4; ++x) SetPixel(s, x, h - 1, markers[x]);
  std::vector<uint8_t> idx = Indices(s);
  const uint8_t W = idx[0], G = idx[2], B = idx[3];
  auto at = [&](int x, int y) { return idx[static_cast<size_t>(h - 1 - y) * stride + x]; };
  FloodFill(s, kBlackBrush, 0, 0, kBlack);
  FloodFill(s, SolidBrush(kGreen), 0, 0, kWhite);
  idx = Indices(s);
  auto fill = [&](int x, int y) {
    if (use_outside)
      FloodFill(s, SolidBrush(kBlue), x, y, kGreen);
    else
      ExtFloodFill(s, SolidBrush(kBlue), x, y, kWhite, FLOODFILLSURFACE);
    idx = Indices(s);
  };
  for (int y = 0; y < h; ++y) {
    uint8_t prev = at(0, y);
    for (int x = 1; x < w; ++x) {
      const uint8_t here = at(x, y);
      if (prev == G && here == W) fill(x, y);
      prev = here;
    }
  }
  for (int y = 0; y < h; ++y) {
    uint8_t next = at(w - 1, y);
    for (int x = w - 2; x >= 0; --x) {
      const uint8_t here = at(x, y);
      if (next == G && here == W) fill(x, y);
      next = here;
    }
  }
  ContourMask m;
  m.width = w;
  m.height = h;
  m.cells.resize(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const bool blue = idx[static_cast<size_t>(r) * stride + c] == B;
      m.cells[static_cast<size_t>(r) * w + c] = (blue != use_outside) ? 1 : 0;
    }
  FinishMask(m, MaskRule::kShapeIsSet, false);
  return m;
}

// Returns the number of outlines found.
int ExpectSameOutlines(const Surface& picture, bool use_outside) {
  ContourMask reference = ReferenceMask(picture, use_outside);
  auto expected = std::make_unique<OutlineList>();
  TraceMask(*expected, reference);
  Surface scratch = picture;
  auto got = std::make_unique<OutlineList>();
  TraceOutlines(*got, scratch, picture.width, picture.height, use_outside ? kBoardFlagUseOutside : 0, false);
  EXPECT_EQ(got->count, expected->count);
  for (int32_t i = 0; i < std::min(got->count, expected->count); ++i) {
    EXPECT_EQ(got->outlines[i].is_outer, expected->outlines[i].is_outer) << i;
    EXPECT_EQ(got->outlines[i].points, expected->outlines[i].points) << i;
  }
  return got->count;
}

// Random black pixels on white, with a few pixels of colours near white, green and blue
// and of other colours; the top-left pixel stays white.
Surface RandomDrawing(uint32_t seed, int size, double black_share) {
  Surface s;
  CreateSurface(s, nullptr, size, size);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  const COLORREF odd[] = {RGB(250, 250, 250), RGB(10, 240, 10), RGB(5, 5, 250), RGB(0, 255, 0),
                          RGB(0, 0, 255), RGB(128, 128, 128), RGB(3, 3, 3)};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double p = u(rng);
      COLORREF c = p < black_share ? kBlack : kWhite;
      if (p > 0.985) c = odd[rng() % 7];
      SetPixel(s, x, y, c);
    }
  SetPixel(s, 0, 0, kWhite);
  return s;
}

TEST(LineDrawingFills, MatchTheRasterFloodFillsOnRandomDrawings) {
  int inside = 0, outside = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const Surface picture = RandomDrawing(seed, 24 + static_cast<int>(seed % 9), 0.30 + 0.01 * (seed % 15));
    inside += ExpectSameOutlines(picture, false);
    outside += ExpectSameOutlines(picture, true);
  }
  // The drawings do enclose areas, so the comparison is not one of empty lists.
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);
}

// Square lines (some with a gap) on white, with pixels of colours near white, green and
// blue and of other colours scattered in; `noisy_rows` rows at the bottom are random
// black and white.
Surface SparseDrawing(uint32_t seed, int w, int h, int noisy_rows) {
  Surface s;
  CreateSurface(s, nullptr, w, h);
  for (uint32_t& p : s.pixels) p = PixelWord(kWhite);
  std::mt19937 rng(seed);
  for (int k = 0; k < 6; ++k) {
    const int x0 = static_cast<int>(rng() % (w - 4)), y0 = static_cast<int>(rng() % (h - 4));
    const int x1 = std::min(w - 1, x0 + 3 + static_cast<int>(rng() % 20));
    const int y1 = std::min(h - 1, y0 + 3 + static_cast<int>(rng() % 20));
    for (int x = x0; x <= x1; ++x) SetPixel(s, x, y0, kBlack), SetPixel(s, x, y1, kBlack);
    for (int y = y0; y <= y1; ++y) SetPixel(s, x0, y, kBlack), SetPixel(s, x1, y, kBlack);
    if (k % 3 == 0) SetPixel(s, x1, (y0 + y1) / 2, kWhite);
  }
  const COLORREF odd[] = {RGB(250, 250, 250), RGB(10, 240, 10), RGB(5, 5, 250), RGB(0, 255, 0),
                          RGB(0, 0, 255), RGB(128, 128, 128), RGB(3, 3, 3)};
  for (int k = 0; k < 12; ++k)
    SetPixel(s, static_cast<int>(rng() % w), static_cast<int>(rng() % h), odd[rng() % 7]);
  for (int y = h - noisy_rows; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(s, x, y, rng() & 1 ? kBlack : kWhite);
  SetPixel(s, 0, 0, kWhite);
  return s;
}

TEST(LineDrawingFills, MatchTheRasterFloodFillsOnSparseDrawings) {
  // Few runs of equal colour a row: the fills work on the runs.
  int found = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const Surface picture = SparseDrawing(seed, 48, 40, 0);
    found += ExpectSameOutlines(picture, false);
    found += ExpectSameOutlines(picture, true);
  }
  EXPECT_GT(found, 12);
}

TEST(LineDrawingFills, MatchTheRasterFloodFillsWhenNoiseBelowEndsTheRuns) {
  // The rows above the noise are read as runs first; the noise makes too many of them and
  // the cell fills take the whole picture over.
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    const Surface picture = SparseDrawing(seed, 64, 64, 24);
    ExpectSameOutlines(picture, false);
    ExpectSameOutlines(picture, true);
  }
}

TEST(LineDrawingFills, MatchTheRasterFloodFillsOnNestedShapes) {
  Surface s;
  CreateSurface(s, nullptr, 40, 40);
  for (uint32_t& p : s.pixels) p = PixelWord(kWhite);
  auto square = [&](int a, int b) {
    for (int k = a; k <= b; ++k) {
      SetPixel(s, k, a, kBlack), SetPixel(s, k, b, kBlack);
      SetPixel(s, a, k, kBlack), SetPixel(s, b, k, kBlack);
    }
  };
  square(2, 37);
  square(6, 33);
  square(10, 29);
  square(14, 25);
  SetPixel(s, 6, 20, kWhite);  // a gap joins the second ring to the first
  SetPixel(s, 19, 19, RGB(250, 250, 250));
  EXPECT_GT(ExpectSameOutlines(s, false), 1);
  EXPECT_GT(ExpectSameOutlines(s, true), 1);
}

TEST(LineDrawingFills, MatchTheRasterFloodFillsInAWindingCorridor) {
  // Walls open alternately at the bottom and the top: the background winds down and up
  // through the picture, and each wall has a white room behind a door on its far side.
  Surface s;
  CreateSurface(s, nullptr, 41, 30);
  for (uint32_t& p : s.pixels) p = PixelWord(kWhite);
  for (int wall = 0; wall < 9; ++wall) {
    const int x = 4 + wall * 4;
    const bool open_below = wall % 2 == 0;
    for (int y = open_below ? 0 : 3; y <= (open_below ? 26 : 29); ++y) SetPixel(s, x, y, kBlack);
    // A closed room hanging on the wall.
    for (int k = 0; k <= 6; ++k) {
      SetPixel(s, x + 1 + (k % 2), 10 + k, kBlack);
      SetPixel(s, x + 2, 10 + k, kBlack);
    }
  }
  EXPECT_GT(ExpectSameOutlines(s, false) + ExpectSameOutlines(s, true), 0);
}

}  // namespace

namespace {

TEST(TraceOutlinesOnSurfaces, DegeneratePicturesNeitherCrashNorHang) {
  auto list = std::make_unique<OutlineList>();
  for (COLORREF colour : {kWhite, kBlack}) {
    for (int32_t size : {1, 2, 3, 4, 5}) {
      for (uint8_t flags : {uint8_t{0}, kBoardFlagUseOutside}) {
        Surface s;
        ASSERT_TRUE(CreateSurface(s, nullptr, size, size));
        for (uint32_t& p : s.pixels) p = PixelWord(colour);
        EXPECT_FALSE(TraceOutlines(*list, s, size, size, flags, true));
        EXPECT_EQ(list->count, 0);
      }
    }
  }
  // An empty surface, and sizes that do not fit the surface.
  Surface empty;
  EXPECT_FALSE(TraceOutlines(*list, empty, 16, 16, 0, false));
  Surface small;
  CreateSurface(small, nullptr, 8, 8);
  EXPECT_FALSE(TraceOutlines(*list, small, 0, 8, 0, false));
  EXPECT_FALSE(TraceOutlines(*list, small, 16, 16, 0, true));  // beyond the surface reads black
}

TEST(TraceOutlinesOnSurfaces, ColourModeReadsEachColourAsItsNearestPaletteEntry) {
  // Many colours, off the palette too: the trace must see the indices a palette-index read
  // gives, the same as tracing that read.
  Surface s;
  ASSERT_TRUE(CreateSurface(s, nullptr, 60, 50));
  std::mt19937 rng(7);
  for (uint32_t& p : s.pixels) p = PixelWord(RGB(40, 40, 40));
  for (int k = 0; k < 30; ++k) {
    const COLORREF c = RGB(rng() % 256, rng() % 256, rng() % 256);
    const int x0 = static_cast<int>(rng() % 50), y0 = static_cast<int>(rng() % 40);
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = x0; x < x0 + 9; ++x) SetPixel(s, x, y, rng() % 4 ? c : RGB(rng() % 256, rng() % 256, rng() % 256));
  }
  SetPixel(s, 0, 0, RGB(40, 40, 40));
  const std::vector<uint8_t> idx = Indices(s);
  const IndexPixels view{idx.data(), static_cast<int32_t>(DibRowBytes(60, 8)), 60, 50};
  auto expected = std::make_unique<OutlineList>();
  auto got = std::make_unique<OutlineList>();
  for (bool widen : {false, true}) {
    TraceIndexPixels(*expected, view, false, LineDrawingIndices{}, 0, widen);
    Surface scratch = s;
    TraceOutlines(*got, scratch, 60, 50, 0, widen);
    ASSERT_GT(expected->count, 0);
    ASSERT_EQ(got->count, expected->count);
    for (int32_t i = 0; i < got->count; ++i) {
      EXPECT_EQ(got->outlines[i].is_outer, expected->outlines[i].is_outer) << i;
      EXPECT_EQ(got->outlines[i].points, expected->outlines[i].points) << i;
    }
  }
}

TEST(TraceOutlinesOnSurfaces, LargePictureIsTracedWhole) {
  Surface s;
  ASSERT_TRUE(CreateSurface(s, nullptr, 5000, 5000));
  for (uint32_t& p : s.pixels) p = PixelWord(kWhite);
  // A closed square line near the far corner; everything else is background.
  for (int k = 4900; k <= 4960; ++k) {
    SetPixel(s, k, 4900, kBlack), SetPixel(s, k, 4960, kBlack);
    SetPixel(s, 4900, k, kBlack), SetPixel(s, 4960, k, kBlack);
  }
  auto list = std::make_unique<OutlineList>();
  ASSERT_TRUE(TraceOutlines(*list, s, 5000, 5000, 0, false));
  ASSERT_EQ(list->count, 1);
  EXPECT_EQ(LowestOutlinePoint(*list, 5000), 4959);
}

}  // namespace
