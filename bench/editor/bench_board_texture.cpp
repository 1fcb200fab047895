// BuildBoardTexture of a typical 512 x 512 design: trace, height, polygons, grain, 24-bit file.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench_pictures.h"
#include "preview3d/board_texture.h"
#include "raster/blit.h"

namespace {

// Answers every message with ok and shows nothing, so the benchmark can't stop to wait for a user.
class QuietHost : public Host {
 public:
  MessageAnswer ShowMessage(int, MessageButtons) override { return MessageAnswer::ok; }
};

void BM_BuildBoardTexture(benchmark::State& state) {
  auto boards = std::make_unique<BoardState>();
  auto outlines = std::make_unique<BoardOutlines>();
  InitBoardState(*boards);
  NewBoards(*boards, *outlines);
  const Surface design = bench_pictures::LineDesign();
  BitBlt(boards->board_pictures[0], 0, 0, 512, 512, &design, 0, 0, SRCCOPY);
  StandParams params;
  // Zeroes all parameters first, so the run depends only on the fields set below.
  std::memset(&params, 0, sizeof params);
  params.board_size = 14;
  params.design_count = 1;
  params.board_grain[0] = static_cast<uint8_t>(state.range(0));
  std::string folder = (std::filesystem::temp_directory_path() / "pelfin-bench-XXXXXX").string();
  // mkdtemp fills in the name inside folder itself, so the string holds the real path afterwards.
  // On failure nothing was created, and returning early leaves nothing to remove.
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  WorkFileState work;
  work.temp_folder = folder;
  QuietHost host;
  const std::filesystem::path grain_folder = std::filesystem::path(PELFIN_DATA_DIR) / "Pelfin_texture";
  for (auto _ : state)
    benchmark::DoNotOptimize(
        BuildBoardTexture(0, 0, true, *boards, *outlines, params, work, grain_folder, host));
  // Read after the loop from the outlines object that all iterations share, so it shows the state
  // the last build left.
  state.counters["outlines"] = outlines->lists[0].count;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildBoardTexture)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
