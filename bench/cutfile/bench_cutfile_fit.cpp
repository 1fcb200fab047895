// A 512x512-pixel board (0.27 mm pixels) with about 100 cut-outs of mixed shapes: fitting
// every outline at the usual tolerances, and the kerf offset of all of them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "cutfile/curve_fit.h"
#include "cutfile/kerf_offset.h"
#include "cutfile/pixel_outlines.h"

namespace pelfin::cutfile {
namespace {

// Draws and traces the board on the first call and keeps the result, so the fitting and kerf
// benchmarks share the same outlines and neither times the tracing.
const std::vector<std::vector<CutPoint>>& BusyBoard() {
    static const std::vector<std::vector<CutPoint>> outlines = [] {
        const test::Mask mask = test::DrawMask(512, 512, [](double x, double y) {
            if (std::hypot(x - 256, y - 256) > 250) return false;  // a round board
            // The board is divided into cells of 46 pixels with one cut-out around each centre; u
            // and v are measured from that centre. For x = 100, cx is 2, the centre is 115 and u
            // is -15.
            const int cx = static_cast<int>(x / 46), cy = static_cast<int>(y / 46);
            const double u = x - (cx * 46 + 23), v = y - (cy * 46 + 23);
            const int kind = (cx * 7 + cy * 3) % 4;
            // % and * bind left to right, so this is a whole number of degrees from 0 to 89, then
            // turned into radians: cx = 3, cy = 2 gives 97 % 90 = 7 degrees.
            const double a = (cx * 13 + cy * 29) % 90 * 3.14159265358979 / 180;
            const double ru = u * std::cos(a) + v * std::sin(a), rv = -u * std::sin(a) + v * std::cos(a);
            bool hole = false;
            // Every shape stays within about 18 pixels of its centre, less than the half cell of
            // 23, so cut-outs in neighbouring cells can't merge.
            switch (kind) {
                case 0: hole = std::hypot(u, v) < 17; break;                          // circle
                case 1: hole = std::fabs(ru) < 15 && std::fabs(rv) < 10; break;       // turned rectangle
                case 2: hole = std::hypot(ru / 18, rv / 9) < 1; break;                // ellipse
                // The cut at ru > -4 opens the ring; a closed one would leave a loose island with
                // an outline of its own.
                default: hole = std::hypot(u, v) < 18 && std::hypot(u, v) > 10 && ru > -4; break;  // open ring
            }
            return !hole;
        });
        return test::TraceOutlines(mask);
    }();
    return outlines;
}

void BM_FitBusyBoard(benchmark::State& state) {
    const auto& outlines = BusyBoard();
    // Benchmark arguments are integers, so the tolerance is passed in hundredths: 15 means 0.15.
    const double tolerance = static_cast<double>(state.range(0)) / 100;
    size_t segments = 0;
    for (auto _ : state) {
        const auto paths = FitOutlines(outlines, tolerance);
        // Reset in each iteration, so the counter shows the segments of one fit and not a sum over
        // iterations.
        segments = 0;
        for (const auto& p : paths) segments += p.segments.size();
        benchmark::DoNotOptimize(segments);
    }
    size_t pixel_edges = 0;
    for (const auto& o : outlines) pixel_edges += o.size();
    state.counters["outlines"] = static_cast<double>(outlines.size());
    state.counters["pixel_edges"] = static_cast<double>(pixel_edges);
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_FitBusyBoard)->Arg(0)->Arg(10)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

// A square of 350 pixels turned 45 degrees: the longest straight staircases a board has, the
// worst case for the search of straight runs.
void BM_FitTurnedSquare(benchmark::State& state) {
    const double a = 3.14159265358979 / 4;
    const auto outlines = test::TraceOutlines(test::DrawMask(512, 512, [a](double x, double y) {
        const double u = (x - 256) * std::cos(a) + (y - 256) * std::sin(a);
        const double v = -(x - 256) * std::sin(a) + (y - 256) * std::cos(a);
        // Half the diagonal is 175 * 1.414, about 247, so the turned square still fits inside the
        // mask around its centre at 256.
        return std::fabs(u) <= 175 && std::fabs(v) <= 175;
    }));
    const double tolerance = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitOutlines(outlines, tolerance));
    }
}
BENCHMARK(BM_FitTurnedSquare)->Arg(10)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_KerfOffsetBusyBoard(benchmark::State& state) {
    // The offset takes the traced pixel outlines, not fitted paths, so no smoothing is in this
    // time.
    const auto& outlines = BusyBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(OffsetPolygons(outlines, 0.1));
    }
}
BENCHMARK(BM_KerfOffsetBusyBoard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelfin::cutfile
