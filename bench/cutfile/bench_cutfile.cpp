// The cut file of the busiest sample work: the two sample designs with the most outline
// points on the two boards, opened once; each iteration makes the parts (smoothing, kerf,
// labels, layout) and writes the file, as `pelfin-cli cut` and the File menu do.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "cutfile/curve_fit.h"
#include "cutfile/cut_file.h"
#include "cutfile/part_geometry.h"
#include "model/catalogue.h"
#include "model/stand_record.h"
#include "preview3d/work_preview.h"

namespace fs = std::filesystem;

namespace {

struct BusiestWork {
  BusiestWork() {
    char pattern[] = "/tmp/pelfin-bench-cut-XXXXXX";
    dir = mkdtemp(pattern);
    fs::create_directories(dir / "temp");
    const fs::path data = PELFIN_DATA_DIR;
    // Every sample traced alone; the two with the most outline points make the work.
    std::vector<std::pair<long, std::string>> points;
    for (const auto& e : fs::directory_iterator(data / "Pelfin_sample")) {
      if (e.path().extension() != ".bmp") continue;
      const WorkPreview one = Open(e.path(), {});
      long n = 0;
      for (int i = 0; i < one.outlines->lists[0].count; ++i) n += one.outlines->lists[0].outlines[i].point_count;
      points.emplace_back(n, e.path().string());
    }
    std::sort(points.rbegin(), points.rend());
    busiest = {points.at(0).second, points.at(1).second};
    work = std::make_unique<WorkPreview>(Open(busiest[0], busiest[1]));
  }
  ~BusiestWork() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  WorkPreview Open(const fs::path& front, const fs::path& back) {
    StandParams p;
    std::memset(&p, 0, sizeof p);
    p.stand_type = 1;
    p.view_width = 800;
    p.view_height = 600;
    LoadNewStand(p, LoadIni(fs::path(PELFIN_DATA_DIR) / kCatalogueFileName));
    p.design_count = back.empty() ? 1 : 2;
    p.base_corner_kind = 2;
    p.base_chamfer = 1;
    const fs::path file = dir / "work.idd";
    WriteStandParamsFile(file, p);
    fs::remove(dir / "work_1.bmp");
    fs::remove(dir / "work_2.bmp");
    fs::copy_file(front, dir / "work_1.bmp");
    if (!back.empty()) fs::copy_file(back, dir / "work_2.bmp");
    WorkPreview w;
    std::string error;
    if (!OpenWorkPreview(w, file, PELFIN_DATA_DIR, dir / "temp", false, error)) std::abort();
    return w;
  }
  fs::path dir;
  std::array<std::string, 2> busiest;
  std::unique_ptr<WorkPreview> work;
};

BusiestWork& Work() {
  static BusiestWork w;
  return w;
}

void CutFile(benchmark::State& state, const char* name, double tolerance) {
  BusiestWork& w = Work();
  CutOptions options;
  options.tolerance_mm = tolerance;
  for (auto _ : state) {
    const CutFileResult r = WriteCutFile(w.dir / name, w.work->params, *w.work->outlines, options);
    if (r.status != CutFileStatus::written) state.SkipWithError("not written");
  }
  state.SetLabel(fs::path(w.busiest[0]).stem().string() + " + " + fs::path(w.busiest[1]).stem().string());
}

BENCHMARK_CAPTURE(CutFile, svg, "parts.svg", 0.1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CutFile, dxf, "parts.dxf", 0.1)->Unit(benchmark::kMillisecond);
// The exact pixel path: everything but the smoothing.
BENCHMARK_CAPTURE(CutFile, svg_exact, "exact.svg", 0.0)->Unit(benchmark::kMillisecond);

// How far smoothing cuts the number of path segments: each sample design alone, its traced
// outlines fitted exactly (the pixel path) and at the tolerance. The counters are the
// result (exact / fitted = reduction); one iteration, its time is not a measure.
size_t Segments(const std::vector<CutPath>& paths) {
  size_t n = 0;
  for (const CutPath& p : paths) n += p.segments.size();
  return n;
}

void SegmentReduction(benchmark::State& state, const fs::path& design, double tolerance) {
  BusiestWork& w = Work();
  const WorkPreview one = w.Open(design, {});
  // Each board's outlines apart, as its piece is fitted.
  std::vector<std::vector<std::vector<CutPoint>>> boards;
  for (const PartGeometry& part : StandPartGeometry(one.params, *one.outlines)) {
    if (!part.traced) continue;
    boards.push_back(part.outer_edges);
    boards.back().insert(boards.back().end(), part.cut_outs.begin(), part.cut_outs.end());
  }
  size_t outlines = 0, exact = 0, fitted = 0;
  for (auto _ : state) {
    outlines = exact = fitted = 0;
    for (const auto& board : boards) {
      outlines += board.size();
      exact += Segments(pelfin::cutfile::FitOutlines(board, 0));
      fitted += Segments(pelfin::cutfile::FitOutlines(board, tolerance));
    }
  }
  state.counters["boards"] = static_cast<double>(boards.size());
  state.counters["outlines"] = static_cast<double>(outlines);
  state.counters["exact"] = static_cast<double>(exact);
  state.counters["fitted"] = static_cast<double>(fitted);
  state.counters["reduction"] = fitted > 0 ? static_cast<double>(exact) / static_cast<double>(fitted) : 0;
}

const bool kReductionsRegistered = [] {
  std::vector<fs::path> designs;
  for (const auto& e : fs::directory_iterator(fs::path(PELFIN_DATA_DIR) / "Pelfin_sample"))
    if (e.path().extension() == ".bmp") designs.push_back(e.path());
  std::sort(designs.begin(), designs.end());
  for (const fs::path& d : designs)
    for (double t : {0.1, 0.15, 0.3}) {
      char name[96];
      std::snprintf(name, sizeof name, "SegmentReduction/%s/%.2f", d.stem().c_str(), t);
      benchmark::RegisterBenchmark(name, SegmentReduction, d, t)->Iterations(1)->Unit(benchmark::kMillisecond);
    }
  return true;
}();

}  // namespace
