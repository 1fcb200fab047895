// A full render of the stand (clear, draw every part, 800 x 600), single thread, beside
// Mesa's llvmpipe drawing the same triangles in one thread.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "bench_scenes.h"
#include "preview3d/preview_render.h"
#include "preview3d/view_control.h"

#ifdef PELFIN_WITH_OSMESA
#include "llvmpipe_reference.h"
#endif

namespace {

void Render(benchmark::State& state, int holes, int points, bool board_only, bool plain) {
  auto scene = MakeStandScene(holes, points, board_only);
  SetPlainLook(scene->state, plain);
  RotateStand(scene->state, 20, -15);  // a turned view shows walls as well as faces
  long faces = 0, triangles = 0;
  CountScene(*scene, faces, triangles);
  for (auto _ : state) {
    RenderPreview(scene->state);
    benchmark::DoNotOptimize(scene->state.device.surface.pixels.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}

// The default stand with a typical design (40 outlines a board), in the default (smooth) look.
void BM_RenderTypicalStand(benchmark::State& s) { Render(s, 39, 90, false, false); }
// One board with 99 outlines, about 20 000 wall quads.
void BM_RenderBoardWith99Outlines(benchmark::State& s) { Render(s, 98, 184, true, false); }
// The same in the plain (classic) look.
void BM_RenderTypicalStandPlain(benchmark::State& s) { Render(s, 39, 90, false, true); }
void BM_RenderBoardWith99OutlinesPlain(benchmark::State& s) { Render(s, 98, 184, true, true); }

BENCHMARK(BM_RenderTypicalStand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardWith99Outlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTypicalStandPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardWith99OutlinesPlain)->Unit(benchmark::kMillisecond);

// A drag on the 3D view: each step turns the stand by a pixel's worth, renders it (nothing is
// rebuilt) and hands the picture on as the view shows it.
void BM_DragTypicalStand(benchmark::State& state) {
  auto scene = MakeStandScene(39, 90, false);
  PreviewMouseDown(scene->state, 400, 300);
  int step = 0;
  for (auto _ : state) {
    PreviewMouseMove(scene->state, 400 + (step++ % 40) - 20, 300);
    QImage shown = SurfaceImage(scene->state.device.surface);
    benchmark::DoNotOptimize(shown.constBits());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragTypicalStand)->Unit(benchmark::kMillisecond);

#ifdef PELFIN_WITH_OSMESA
// llvmpipe's fastest one-core mode rasterises in the calling thread (LP_NUM_THREADS=0;
// with 1 it adds a rasteriser thread beside it). Mesa reads the setting once, when OSMesa
// starts, so it is set before main; Reference checks that it took effect.
const bool kLlvmpipeSettings = [] {
  setenv("LP_NUM_THREADS", "0", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  return true;
}();

void Reference(benchmark::State& state, int holes, int points, bool board_only, LlvmpipeWork work) {
  auto scene = MakeStandScene(holes, points, board_only);
  SetPlainLook(scene->state, work == LlvmpipeWork::classic);
  RotateStand(scene->state, 20, -15);
  auto gl = MakeLlvmpipeReference(scene->state, work);
  if (!gl) {
    state.SkipWithError("OSMesa context could not be made");
    return;
  }
  DrawLlvmpipeReference(*gl);
  if (const std::string problem = LlvmpipeSetUpProblem(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) DrawLlvmpipeReference(*gl);
  state.counters["triangles"] = static_cast<double>(LlvmpipeTriangles(*gl));
  RenderPreview(scene->state);
  state.counters["differ_pct"] = 100 * LlvmpipeDifference(*gl, scene->state.device.surface);
}
#else
enum class LlvmpipeWork { classic, smooth };
void Reference(benchmark::State& state, int, int, bool, LlvmpipeWork) {
  state.SkipWithError("OSMesa (libosmesa6-dev) is not installed: no llvmpipe to compare with");
}
#endif
// llvmpipe doing the smooth look's work (4x multisampling, mipmaps), and the plain look's.
// differ_pct checks that both drew the same scene; against the smooth look it is larger,
// since GL adds and clips the lights where our smooth look eases them off.
void BM_LlvmpipeTypicalStand(benchmark::State& s) { Reference(s, 39, 90, false, LlvmpipeWork::smooth); }
void BM_LlvmpipeBoardWith99Outlines(benchmark::State& s) { Reference(s, 98, 184, true, LlvmpipeWork::smooth); }
void BM_LlvmpipeTypicalStandPlain(benchmark::State& s) { Reference(s, 39, 90, false, LlvmpipeWork::classic); }
void BM_LlvmpipeBoardWith99OutlinesPlain(benchmark::State& s) { Reference(s, 98, 184, true, LlvmpipeWork::classic); }
BENCHMARK(BM_LlvmpipeTypicalStand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LlvmpipeBoardWith99Outlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LlvmpipeTypicalStandPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LlvmpipeBoardWith99OutlinesPlain)->Unit(benchmark::kMillisecond);

}  // namespace
