// The live 3D view's work for one committed change of a typical design: a sample picture on
// the front board (shared by the back board, as a new work has it, both wood-grained), each
// change a stroke more or less. Run with --benchmark_repetitions=5 for the medians.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/image_io.h"
#include "model/catalogue.h"
#include "model/ini_file.h"
#include "preview3d/live_stand.h"
#include "raster/blit.h"
#include "raster/lines.h"
#include "raster/pens.h"

namespace {

const std::filesystem::path kData = PELFIN_DATA_DIR;

// The stand record of a new type-1 work and two boards: the sample, and the sample with a stroke.
struct Design {
  StandParams params{};
  LiveBoards boards[2];
  bool ok = false;

  explicit Design(const char* sample) {
    std::memset(&params, 0, sizeof params);
    params.stand_type = 1;
    params.view_width = 800;
    params.view_height = 600;
    params.background_color = 0x808000;
    LoadNewStand(params, LoadIni(kData / "PELFIN_DATA.INI"));
    params.board_grain[0] = params.board_grain[1] = 2;
    params.design_count = 1;
    Surface picture;
    int32_t w = 0, h = 0;
    PictureTables tables;
    if (!ReadImage(tables, picture, nullptr, kData / "Pelfin_sample" / sample, {}, w, h, false))
      return;
    for (int i = 0; i < 2; ++i) {
      LiveBoards& b = boards[i];
      b.params = params;
      b.width = b.height = 512;
      for (Surface& s : b.pictures) {
        CreateSurface(s, nullptr, 512, 512);
        PatBlt(s, kWhiteBrush, 0, 0, 512, 512, WHITENESS);
        StretchBlt(s, 0, 0, 512, 512, &picture, 0, 0, w, h, SRCCOPY);
      }
      if (i == 1) DrawLine(b.pictures[0], SolidPen(6, RGB(0, 0, 0)), {40, 40}, {470, 90});
    }
    ok = true;
  }
};

// One change: the board traced, textured and its mesh rebuilt (arg 1: and the dock's
// picture rendered, 230 x 560 device pixels).
void BM_LiveChange(benchmark::State& state, const char* sample) {
  Design d(sample);
  LiveStand live;
  if (!d.ok || !live.Open(d.params, kData / "Pelfin_texture")) {
    state.SkipWithError("no sample design or no scene");
    return;
  }
  const bool render = state.range(0) != 0;
  live.Update(d.boards[0]);
  int i = 1;
  for (auto _ : state) {
    live.Update(d.boards[i]);
    if (render) benchmark::DoNotOptimize(live.Render(230, 560).pixels.data());
    i = 1 - i;
  }
  state.counters["outlines"] = live.Outlines().lists[0].count;
}
BENCHMARK_CAPTURE(BM_LiveChange, butterfly, "butterfly.bmp")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LiveChange, flowers, "flowers.bmp")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LiveChange, cat, "cat.bmp")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A turn of a drag: the render alone.
void BM_LiveTurn(benchmark::State& state) {
  Design d("butterfly.bmp");
  LiveStand live;
  if (!d.ok || !live.Open(d.params, kData / "Pelfin_texture")) {
    state.SkipWithError("no sample design or no scene");
    return;
  }
  live.Update(d.boards[0]);
  for (auto _ : state) {
    live.Turn(1, 0);
    benchmark::DoNotOptimize(live.Render(230, 560).pixels.data());
  }
}
BENCHMARK(BM_LiveTurn)->Unit(benchmark::kMillisecond);

}  // namespace
