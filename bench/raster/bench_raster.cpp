// Fills on a board-sized picture: flood fills, polygon fills and the palette-index read the
// contour extraction repeats after every fill.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "raster/blit.h"
#include "raster/flood_fill.h"
#include "raster/lines.h"
#include "raster/pixel_buffers.h"
#include "raster/polygon.h"

namespace {

constexpr int kSide = 512;

Surface White() {
  Surface s;
  CreateSurface(s, nullptr, kSide, kSide);
  BitBlt(s, 0, 0, kSide, kSide, nullptr, 0, 0, WHITENESS);
  return s;
}

// Vertical walls with gaps at alternate ends: one long winding area.
Surface Maze() {
  Surface s = White();
  for (int x = 4; x < kSide - 4; x += 4) {
    const int gap = (x / 4) % 2 ? 1 : kSide - 2;
    DrawLine(s, kBlackPen, Point{x, 0}, Point{x, gap});
    DrawLine(s, kBlackPen, Point{x, gap + 1}, Point{x, kSide});
  }
  return s;
}

void BM_FloodFillOpenBoard(benchmark::State& state) {
  Surface s = White();
  bool black = false;
  for (auto _ : state) {
    black = !black;
    FloodFill(s, black ? kBlackBrush : kWhiteBrush, 0, 0, RGB(0, 255, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloodFillOpenBoard)->Unit(benchmark::kMicrosecond);

void BM_ExtFloodFillSurfaceMaze(benchmark::State& state) {
  Surface s = Maze();
  bool green = false;
  for (auto _ : state) {
    green = !green;
    ExtFloodFill(s, SolidBrush(green ? RGB(0, 255, 0) : RGB(255, 255, 255)), 0, 0,
                 green ? RGB(255, 255, 255) : RGB(0, 255, 0), FLOODFILLSURFACE);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExtFloodFillSurfaceMaze)->Unit(benchmark::kMicrosecond);

void BM_FloodFillBorderMaze(benchmark::State& state) {
  Surface s = Maze();
  for (auto _ : state) {
    FloodFill(s, SolidBrush(RGB(0, 255, 0)), 0, 0, RGB(0, 0, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FloodFillBorderMaze)->Unit(benchmark::kMicrosecond);

// A traced outline: a wavy ring of 2000 points over the whole board.
std::vector<Point> WavyOutline() {
  std::vector<Point> pts;
  for (int i = 0; i < 2000; ++i) {
    const double a = 2 * std::numbers::pi * i / 2000;
    const double r = 230 + 20 * std::sin(17 * a);
    pts.push_back(Point{static_cast<int>(256 + r * std::cos(a)), static_cast<int>(256 + r * std::sin(a))});
  }
  return pts;
}

void BM_PolygonFillOutline(benchmark::State& state) {
  Surface s = White();
  const auto pts = WavyOutline();
  for (auto _ : state) {
    Polygon(s, kNullPen, kBlackBrush, pts);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PolygonFillOutline)->Unit(benchmark::kMicrosecond);

void BM_PolygonFillStar(benchmark::State& state) {
  Surface s = White();
  std::vector<Point> star;
  for (int i = 0; i < 5; ++i) {
    const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.push_back(Point{static_cast<int>(256 + 255 * std::cos(a)), static_cast<int>(256 + 255 * std::sin(a))});
  }
  for (auto _ : state) {
    Polygon(s, kNullPen, kBlackBrush, star);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PolygonFillStar)->Unit(benchmark::kMicrosecond);

void BM_ReadIndexPixels8(benchmark::State& state) {
  Surface s = Maze();
  Palette p;
  ColourTable table{};
  BuildDefaultPalette(p, table);
  SelectPalette(s, p);
  std::vector<std::uint8_t> buf(DibImageBytes(kSide, kSide, 8));
  for (auto _ : state) {
    ReadIndexPixels(s, buf, 8, kSide, kSide);
    benchmark::DoNotOptimize(buf.data());
  }
}
BENCHMARK(BM_ReadIndexPixels8)->Unit(benchmark::kMicrosecond);

}  // namespace
