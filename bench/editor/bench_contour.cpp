// TraceOutlines against OpenCV's findContours and potrace on the same pictures (when those
// libraries are installed; they are used here only, never by the programs).

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_pictures.h"
#include "editor/contour.h"

#ifdef PELFIN_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif
#ifdef PELFIN_BENCH_POTRACE
#include <potracelib.h>
#endif

namespace {

enum Kind { kDesign = 0, kNoise = 1, kBlobs = 2 };

const Surface& Picture(Kind kind) {
  static const Surface pictures[3] = {bench_pictures::LineDesign(), bench_pictures::Noise(),
                                      bench_pictures::Blobs()};
  return pictures[kind];
}

[[maybe_unused]] bool IsWhite(uint32_t word) { return (word & 0xFFFFFF) == 0xFFFFFF; }

void BM_TraceOutlines(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  Surface scratch = Picture(kind);
  const size_t bottom = static_cast<size_t>(scratch.height - 1) * scratch.width;
  uint32_t saved[4];
  std::memcpy(saved, &scratch.pixels[bottom], sizeof saved);
  OutlineList list;
  for (auto _ : state) {
    TraceOutlines(list, scratch, scratch.width, scratch.height, 0, true);
    benchmark::DoNotOptimize(list.count);
    // Take back the marker pixels the trace paints, so every round sees the same picture.
    std::memcpy(&scratch.pixels[bottom], saved, sizeof saved);
  }
  state.counters["outlines"] = list.count;
}
BENCHMARK(BM_TraceOutlines)->Arg(kDesign)->Arg(kNoise)->Arg(kBlobs)->Unit(benchmark::kMillisecond);

#ifdef PELFIN_BENCH_OPENCV
void BM_FindContours(benchmark::State& state) {
  const Surface& s = Picture(static_cast<Kind>(state.range(0)));
  cv::Mat binary(s.height, s.width, CV_8UC1);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      binary.at<uint8_t>(y, x) = IsWhite(s.pixels[static_cast<size_t>(y) * s.width + x]) ? 255 : 0;
  std::vector<std::vector<cv::Point>> contours;
  for (auto _ : state) {
    cv::findContours(binary, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    benchmark::DoNotOptimize(contours.size());
  }
  state.counters["contours"] = static_cast<double>(contours.size());
}
BENCHMARK(BM_FindContours)->Arg(kDesign)->Arg(kNoise)->Arg(kBlobs)->Unit(benchmark::kMillisecond);
#endif

#ifdef PELFIN_BENCH_POTRACE
void BM_Potrace(benchmark::State& state) {
  const Surface& s = Picture(static_cast<Kind>(state.range(0)));
  constexpr int kBits = 8 * sizeof(potrace_word);
  const int dy = (s.width + kBits - 1) / kBits;
  std::vector<potrace_word> words(static_cast<size_t>(dy) * s.height, 0);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (!IsWhite(s.pixels[static_cast<size_t>(y) * s.width + x]))
        words[static_cast<size_t>(y) * dy + x / kBits] |= potrace_word{1} << (kBits - 1 - x % kBits);
  potrace_bitmap_t bitmap{s.width, s.height, dy, words.data()};
  potrace_param_t* param = potrace_param_default();
  int paths = 0;
  for (auto _ : state) {
    potrace_state_t* result = potrace_trace(param, &bitmap);
    paths = 0;
    for (potrace_path_t* p = result ? result->plist : nullptr; p; p = p->next) ++paths;
    potrace_state_free(result);
  }
  potrace_param_free(param);
  state.counters["paths"] = paths;
}
BENCHMARK(BM_Potrace)->Arg(kDesign)->Arg(kNoise)->Arg(kBlobs)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
