// The editing history: what 50 steps on both 512 x 512 boards cost in memory (counter
// "MB", which must stay under 64) and in time, for a line drawing, a board of filled
// shapes and the worst black-and-white case (noise), each step a figure or a pen stroke.

#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "bench_pictures.h"
#include "editor/tools.h"
#include "editor/undo.h"

namespace {

enum Kind { kDesign = 0, kBlobs = 1, kNoise = 2 };

Surface Start(Kind kind) {
  switch (kind) {
    case kBlobs: return bench_pictures::Blobs(512, 512);
    case kNoise: return bench_pictures::Noise();
    default: return bench_pictures::LineDesign();
  }
}

struct Boards {
  std::array<Surface, 2> surfaces;
  std::array<std::array<int32_t, 2>, 2> screws{{{100, 400}, {100, 400}}};
  EditorState editor;
  BoardRef Ref(int part) {
    Surface& s = surfaces[static_cast<std::size_t>(part)];
    return BoardRef{&s, s.width, s.height, screws[static_cast<std::size_t>(part)].data(), part};
  }
};

// One step through the tools: a rectangle, an ellipse or a pen stroke at random places.
void Edit(Boards& b, int part, std::mt19937& rng) {
  BoardRef ref = b.Ref(part);
  auto pt = [&] {
    std::uniform_int_distribution<int32_t> d(kCanvasMargin, kCanvasMargin + 511);
    return Point{d(rng), d(rng)};
  };
  const int32_t tools[] = {kToolRectangle, kToolEllipse, kToolPen};
  b.editor.tools.current_tool = tools[rng() % 3];
  const Point from = pt(), to = pt();
  OnPress(b.editor, ref, from, {});
  OnMove(b.editor, ref, to, {});
  OnRelease(b.editor, ref, to, {});
}

constexpr int kSteps = 50;

void BM_HistoryOfFiftySteps(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Boards b;
    b.surfaces = {Start(kind), Start(kind)};
    std::mt19937 rng(11);
    state.ResumeTiming();
    for (int n = 0; n < kSteps; ++n)
      for (int part = 0; part < 2; ++part) Edit(b, part, rng);
    bytes = HistoryBytes(b.editor.undo, 0) + HistoryBytes(b.editor.undo, 1);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["steps"] = 2 * kSteps;
  state.SetItemsProcessed(state.iterations() * 2 * kSteps);
}
BENCHMARK(BM_HistoryOfFiftySteps)->Arg(kDesign)->Arg(kBlobs)->Arg(kNoise)->Unit(benchmark::kMillisecond);

void BM_UndoAndRedo(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  Boards b;
  b.surfaces = {Start(kind), Start(kind)};
  std::mt19937 rng(11);
  for (int n = 0; n < kSteps; ++n) Edit(b, 0, rng);
  BoardRef ref = b.Ref(0);
  for (auto _ : state) {
    UndoStep(b.editor.undo, ref);
    RedoStep(b.editor.undo, ref);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_UndoAndRedo)->Arg(kDesign)->Arg(kBlobs)->Arg(kNoise)->Unit(benchmark::kMicrosecond);

}  // namespace
