// The night view of the default stand with a typical design (40 outlines a board) at
// 800 x 600, single thread: the unlit pass and the LED's light on every pixel.
#include <benchmark/benchmark.h>

#include "bench_scenes.h"
#include "preview3d/night_render.h"
#include "preview3d/view_control.h"

namespace {

void Night(benchmark::State& state, int yaw, int pitch, float led_height) {
  auto scene = MakeStandScene(39, 90, false);
  RotateStand(scene->state, yaw, pitch);
  NightSettings room;
  room.led_height = led_height;
  for (auto _ : state) {
    RenderNightPreview(scene->state, scene->params, room);
    benchmark::DoNotOptimize(scene->state.device.surface.pixels.data());
  }
}

// The LED at its place in the shade, seen from the front.
void BM_NightFront(benchmark::State& s) { Night(s, 0, 0, -1); }
// Turned as a drag leaves it, the LED lowered between the boards (every wall pixel's light
// passes a board).
void BM_NightTurnedLedBetweenBoards(benchmark::State& s) { Night(s, 20, -15, 7); }
// From the side.
void BM_NightSide(benchmark::State& s) { Night(s, 90, 0, 7); }

BENCHMARK(BM_NightFront)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightTurnedLedBetweenBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightSide)->Unit(benchmark::kMillisecond);

}  // namespace
