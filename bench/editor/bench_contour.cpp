// TraceOutlines against OpenCV's findContours and potrace on the same pictures. Both sides
// start from the same 32-bit picture and make their own black-and-white picture inside the
// timed loop. Before timing, each comparison checks that both sides find the same outlines
// (the same number, and points within what the two corner rules allow) and refuses to run
// when they do not. The references are used here only, never by the programs; when one is
// not installed its benchmarks report themselves skipped, naming the library.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "editor/contour.h"
#include "editor/contour_trace.h"
#include "files/image_io.h"

#ifdef PELFIN_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif
#ifdef PELFIN_BENCH_POTRACE
#include <potracelib.h>
#endif

namespace {

// One comparison: pictures traced as their caller traces them (a board widened, an import
// or a text not), the whole set once per round.
struct Case {
  std::string name;
  std::vector<Surface> pictures;
  bool line_drawing = false;  // the top-left pixel is white: the enclosed areas are the shapes
  bool widen = false;
};

std::vector<Surface> SampleDesigns() {
  std::vector<Surface> out;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PELFIN_DATA_DIR) / "Pelfin_sample"))
    if (entry.path().extension() == ".bmp") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    // Read as a board picture is: with a palette made from the picture's own colours.
    PictureTables tables;
    Palette palette;
    BuildPalette(palette, tables.colour_table);
    Surface s;
    int32_t w = 0, h = 0;
    if (ReadImage(tables, s, &palette, file, {}, w, h, true)) out.push_back(std::move(s));
  }
  return out;
}

enum CaseId { kLineDesign, kSamples, kDiscs, kNoise, kCaseCount };

const Case& GetCase(int id) {
  static const std::vector<Case> cases = [] {
    std::vector<Case> c(kCaseCount);
    c[kLineDesign] = {"line design 512", {bench_pictures::LineDesign()}, true, true};
    c[kSamples] = {"sample designs", SampleDesigns(), true, true};
    c[kDiscs] = {"white discs 4000x3000", {bench_pictures::WhiteDiscs()}, false, false};
    c[kNoise] = {"cell noise 512", {bench_pictures::CellNoise()}, false, false};
    return c;
  }();
  return cases[id];
}

[[maybe_unused]] bool IsWhite(uint32_t word) { return (word & 0xFFFFFF) == 0xFFFFFF; }

// What our side finds in all pictures of the case, without the list's limit of 99.
TraceTally OurTally(const Case& c) {
  TraceTally total;
  for (Surface s : c.pictures) {
    ContourMask mask;
    if (!OutlineMask(mask, s, s.width, s.height, 0, c.widen)) continue;
    const TraceTally t = TallyMask(mask);
    total.outlines += t.outlines;
    total.points += t.points;
    total.too_long += t.too_long;
  }
  return total;
}

// Our outlines repeat their first point at the end and always keep their second point; a
// reference's do neither, and may start on a straight run it then merges. The point counts
// agree when ours exceed the reference's by at most three an outline.
std::string Disagreement(const Case& c, const TraceTally& ours, int64_t outlines, int64_t points) {
  if (c.pictures.empty()) return "no pictures (the sample designs were not found)";
  if (ours.outlines == outlines && points <= ours.points && ours.points <= points + 3 * outlines &&
      ours.too_long == 0)
    return {};
  return c.name + ": ours " + std::to_string(ours.outlines) + " outlines, " + std::to_string(ours.points) +
         " points; the reference " + std::to_string(outlines) + " outlines, " + std::to_string(points) + " points";
}

void BM_TraceOutlines(benchmark::State& state) {
  const Case& c = GetCase(static_cast<int>(state.range(0)));
  state.SetLabel(c.name);
  std::vector<Surface> scratch = c.pictures;
  OutlineList list;
  int64_t stored = 0;
  for (auto _ : state) {
    stored = 0;
    for (size_t i = 0; i < scratch.size(); ++i) {
      Surface& s = scratch[i];
      TraceOutlines(list, s, s.width, s.height, 0, c.widen);
      stored += list.count;
      benchmark::DoNotOptimize(list.count);
      if (c.line_drawing) {
        // Take back the marker pixels the trace paints, so every round sees the same picture.
        state.PauseTiming();
        s.pixels = c.pictures[i].pixels;
        state.ResumeTiming();
      }
    }
  }
  const TraceTally tally = OurTally(c);
  state.counters["outlines"] = static_cast<double>(tally.outlines);
  state.counters["points"] = static_cast<double>(tally.points);
}

#define PELFIN_CASES ->Arg(kLineDesign)->Arg(kSamples)->Arg(kDiscs)->Arg(kNoise)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_TraceOutlines) PELFIN_CASES;

#ifdef PELFIN_BENCH_OPENCV
// The reference's own black-and-white picture: white is 255. In a line drawing the
// background reachable from the top-left corner is then filled with 0 (what stays are the
// enclosed areas), and the shapes are widened by a pixel as the board's are.
void ReferenceBinary(const Case& c, const Surface& s, cv::Mat& binary, const cv::Mat& cross) {
  const cv::Mat picture(s.height, s.width, CV_8UC4, const_cast<uint32_t*>(s.pixels.data()));
  cv::inRange(picture, cv::Scalar(255, 255, 255, 0), cv::Scalar(255, 255, 255, 255), binary);
  if (c.line_drawing) cv::floodFill(binary, cv::Point(0, 0), cv::Scalar(0));
  if (c.widen) cv::dilate(binary, binary, cross);
}

void BM_FindContours(benchmark::State& state) {
  const Case& c = GetCase(static_cast<int>(state.range(0)));
  state.SetLabel(c.name);
  const cv::Mat cross = cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(3, 3));
  cv::Mat binary;
  std::vector<std::vector<cv::Point>> contours;
  int64_t outlines = 0, points = 0;
  for (const Surface& s : c.pictures) {
    ReferenceBinary(c, s, binary, cross);
    cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    outlines += static_cast<int64_t>(contours.size());
    for (const auto& contour : contours) points += static_cast<int64_t>(contour.size());
  }
  if (const std::string why = Disagreement(c, OurTally(c), outlines, points); !why.empty()) {
    state.SkipWithError(("the tracers find different outlines: " + why).c_str());
    return;
  }
  for (auto _ : state) {
    for (const Surface& s : c.pictures) {
      ReferenceBinary(c, s, binary, cross);
      cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
      benchmark::DoNotOptimize(contours.data());
    }
  }
  state.counters["outlines"] = static_cast<double>(outlines);
  state.counters["points"] = static_cast<double>(points);
}
#else
void BM_FindContours(benchmark::State& state) {
  state.SkipWithError("OpenCV imgproc (libopencv-imgproc-dev) is not installed: no findContours to compare with");
}
#endif
BENCHMARK(BM_FindContours) PELFIN_CASES;

#ifdef PELFIN_BENCH_POTRACE
// potrace's bitmap of the shapes, a set bit for every white pixel. potrace has no fill of its
// own, so it is compared on the pictures traced in colour mode only.
void PotraceBitmap(const Surface& s, std::vector<potrace_word>& words, potrace_bitmap_t& bitmap) {
  constexpr int kBits = 8 * sizeof(potrace_word);
  const int dy = (s.width + kBits - 1) / kBits;
  words.assign(static_cast<size_t>(dy) * s.height, 0);
  for (int y = 0; y < s.height; ++y) {
    const uint32_t* src = s.pixels.data() + static_cast<size_t>(y) * s.width;
    potrace_word* line = words.data() + static_cast<size_t>(y) * dy;
    for (int x = 0; x < s.width; ++x)
      if (IsWhite(src[x])) line[x / kBits] |= potrace_word{1} << (kBits - 1 - x % kBits);
  }
  bitmap = potrace_bitmap_t{s.width, s.height, dy, words.data()};
}

void BM_Potrace(benchmark::State& state) {
  const Case& c = GetCase(static_cast<int>(state.range(0)));
  state.SetLabel(c.name);
  potrace_param_t* param = potrace_param_default();
  param->turdsize = 0;                             // keep every shape, as the other tracers do
  param->turnpolicy = POTRACE_TURNPOLICY_BLACK;    // shapes touching at a corner are one, as ours are
  std::vector<potrace_word> words;
  potrace_bitmap_t bitmap;
  int64_t paths = 0;
  for (const Surface& s : c.pictures) {
    PotraceBitmap(s, words, bitmap);
    potrace_state_t* result = potrace_trace(param, &bitmap);
    for (potrace_path_t* p = result ? result->plist : nullptr; p; p = p->next) ++paths;
    potrace_state_free(result);
  }
  const TraceTally ours = OurTally(c);
  if (ours.outlines != paths) {
    state.SkipWithError((c.name + ": ours " + std::to_string(ours.outlines) + " outlines, potrace " +
                         std::to_string(paths) + " paths")
                            .c_str());
    potrace_param_free(param);
    return;
  }
  for (auto _ : state) {
    for (const Surface& s : c.pictures) {
      PotraceBitmap(s, words, bitmap);
      potrace_state_t* result = potrace_trace(param, &bitmap);
      benchmark::DoNotOptimize(result);
      potrace_state_free(result);
    }
  }
  potrace_param_free(param);
  state.counters["outlines"] = static_cast<double>(paths);
}
#else
void BM_Potrace(benchmark::State& state) {
  state.SkipWithError("potrace (libpotrace-dev) is not installed: no potrace to compare with");
}
#endif
BENCHMARK(BM_Potrace)->Arg(kDiscs)->Arg(kNoise)->Unit(benchmark::kMillisecond);

}  // namespace
