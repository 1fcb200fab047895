// Fills on a board-sized picture: flood fills (one beside OpenCV's floodFill when
// libopencv-imgproc-dev is installed), polygon fills and the palette-index read.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "raster/blit.h"
#include "raster/flood_fill.h"
#include "raster/lines.h"
#include "raster/pixel_buffers.h"
#include "raster/polygon.h"

#ifdef PELFIN_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

// The ring and the star below are centred on 256, half this side, so their numbers must change
// along with it.
constexpr int kSide = 512;

// WHITENESS reads no source, hence the null one.
Surface White() {
  Surface s;
  CreateSurface(s, nullptr, kSide, kSide);
  BitBlt(s, 0, 0, kSide, kSide, nullptr, 0, 0, WHITENESS);
  return s;
}

// Vertical walls with gaps at alternate ends: one long winding area.
Surface Maze() {
  Surface s = White();
  // Walls stand 4 pixels apart, leaving corridors 3 pixels wide. The gap is at row 1 for x = 4, at
  // row 510 for x = 8, and so on, so a fill must run nearly the full height of each corridor to
  // reach the next.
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
    // Green is the border colour here and does not occur on the board, so the fill covers all 512
    // x 512 pixels. Switching between black and white makes every round change them.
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
    // A surface fill spreads over the colour it is given, so each round must name the colour the
    // last one left: white to green, then green to white. Without the switch, the second round
    // would find no white at the start pixel.
    ExtFloodFill(s, SolidBrush(green ? RGB(0, 255, 0) : RGB(255, 255, 255)), 0, 0,
                 green ? RGB(255, 255, 255) : RGB(0, 255, 0), FLOODFILLSURFACE);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExtFloodFillSurfaceMaze)->Unit(benchmark::kMicrosecond);

// The same fill by OpenCV (floodFill of the area of the start pixel's colour, 4-connected),
// charged for making its 3-channel picture from ours each round; both fills are checked to
// cover the same pixels before timing.
#ifdef PELFIN_BENCH_OPENCV
void BM_CvFloodFillMaze(benchmark::State& state) {
  const Surface s = Maze();
  Surface ours = s;
  // Pure green has the same value in RGB and BGR order, so the count below does not depend on how
  // either side orders its channels.
  ExtFloodFill(ours, SolidBrush(RGB(0, 255, 0)), 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE);
  // The Mat only wraps the surface's pixels, so s has to outlive it. The cast is there because the
  // constructor takes a non-const pointer; the picture is only read.
  const cv::Mat picture(kSide, kSide, CV_8UC4, const_cast<uint32_t*>(s.pixels.data()));
  cv::Mat bgr;
  cv::cvtColor(picture, bgr, cv::COLOR_BGRA2BGR);
  // floodFill returns the number of pixels it repainted. The two empty Scalars allow no colour
  // difference, so it takes exact matches only, and 4 selects 4-connected neighbours.
  const int filled = cv::floodFill(bgr, cv::Point(0, 0), cv::Scalar(0, 255, 0), nullptr, cv::Scalar(), cv::Scalar(), 4);
  long ours_filled = 0;
  for (uint32_t p : ours.pixels) ours_filled += (p & 0xFFFFFF) == 0x00FF00;
  if (ours_filled != filled) {
    state.SkipWithError(("the fills differ: ours " + std::to_string(ours_filled) + " pixels, OpenCV's " +
                         std::to_string(filled)).c_str());
    return;
  }
  for (auto _ : state) {
    cv::cvtColor(picture, bgr, cv::COLOR_BGRA2BGR);
    cv::floodFill(bgr, cv::Point(0, 0), cv::Scalar(0, 255, 0), nullptr, cv::Scalar(), cv::Scalar(), 4);
    benchmark::DoNotOptimize(bgr.data);
  }
}
#else
// Keeps the benchmark's name registered in builds without OpenCV, where it reports why it did not
// run.
void BM_CvFloodFillMaze(benchmark::State& state) {
  state.SkipWithError("OpenCV imgproc (libopencv-imgproc-dev) is not installed: no floodFill to compare with");
}
#endif
BENCHMARK(BM_CvFloodFillMaze)->Unit(benchmark::kMicrosecond);

void BM_FloodFillBorderMaze(benchmark::State& state) {
  Surface s = Maze();
  for (auto _ : state) {
    // Only black stops this fill, so the colours need not alternate: later rounds cross the
    // corridors although they are already green.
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
    // The radius swings between 210 and 250 in 17 waves, so the ring stays between 6 and 506 in
    // both directions.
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
    // Each step is 144 degrees, two fifths of a turn, so the edges cross as in a pentagram. The
    // first corners are (256, 1) and (405, 462).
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
  // The palette is built and selected before timing, so the loop measures the index read alone.
  SelectPalette(s, p);
  std::vector<std::uint8_t> buf(DibImageBytes(kSide, kSide, 8));
  for (auto _ : state) {
    ReadIndexPixels(s, buf, 8, kSide, kSide);
    benchmark::DoNotOptimize(buf.data());
  }
}
BENCHMARK(BM_ReadIndexPixels8)->Unit(benchmark::kMicrosecond);

}  // namespace
