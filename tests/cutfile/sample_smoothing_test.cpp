// The shipped sample designs smoothed at the default tolerance, as the cut file smooths each
// board: far fewer segments than the pixel path, no point of the path further from the pixel
// outline than the tolerance, and the outline's pixel corners cut off by at most half a pixel
// step more. (The cut file tests check the crossings.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cut_works.h"
#include "cutfile/curve_fit.h"
#include "cutfile/path_measure.h"

namespace {

using pelfin::cutfile::FitOutlines;
namespace measure = pelfin::cutfile::test;

constexpr double kTolerance = 0.1;

struct SampleCase {
  const char* design;
  // How many times fewer segments at least. The tree is drawn of long straight sides, so its
  // pixel path is short already, and each one-pixel jog along its sloping sides needs a bend
  // of its own.
  double least_reduction;
};

std::ostream& operator<<(std::ostream& os, const SampleCase& c) { return os << c.design; }

class SampleSmoothing : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleSmoothing, FewerSegmentsAndWithinTheToleranceOfThePixelOutline) {
  const SampleCase c = GetParam();
  TempDir dir;
  WorkPreview w;
  ASSERT_TRUE(OpenCutWork(Case(c.design, 1, c.design), dir, w));
  size_t exact = 0, fitted = 0;
  int boards = 0;
  for (const PartGeometry& part : StandPartGeometry(w.params, *w.outlines)) {
    if (!part.traced) continue;
    ++boards;
    std::vector<std::vector<CutPoint>> outlines = part.outer_edges;
    outlines.insert(outlines.end(), part.cut_outs.begin(), part.cut_outs.end());
    const double step = measure::ShortestEdge(outlines);
    ASSERT_LT(step, 1.0);
    const std::vector<CutPath> pixel = FitOutlines(outlines, 0);
    const std::vector<CutPath> smooth = FitOutlines(outlines, kTolerance);
    ASSERT_EQ(smooth.size(), outlines.size());
    for (size_t i = 0; i < outlines.size(); ++i) {
      exact += pixel[i].segments.size();
      fitted += smooth[i].segments.size();
      // The path's samples against the outline itself, and the outline's samples against
      // the path's (a fine polyline: its chords lie within far less than a micrometre of it).
      const auto path = measure::DensePath(smooth[i], 0.01);
      std::vector<CutPoint> closed = outlines[i];
      closed.push_back(closed.front());
      EXPECT_LE(measure::DirectedDistance(path, closed), kTolerance + 1e-9) << "outline " << i;
      EXPECT_LE(measure::DirectedDistance(measure::DensePolygon(outlines[i], 0.01), path), kTolerance + step / 2 + 1e-9)
          << "outline " << i;
    }
  }
  ASSERT_EQ(boards, 2);
  ASSERT_GT(fitted, 0u);
  const double reduction = static_cast<double>(exact) / static_cast<double>(fitted);
  std::cout << c.design << ": " << exact << " pixel segments, " << fitted << " smoothed (" << reduction << "x)\n";
  EXPECT_GE(reduction, c.least_reduction);
}

INSTANTIATE_TEST_SUITE_P(Designs, SampleSmoothing,
                         ::testing::Values(SampleCase{"bird", 5}, SampleCase{"butterfly", 5}, SampleCase{"cat", 5},
                                           SampleCase{"fish", 5}, SampleCase{"flowers", 5}, SampleCase{"hearts", 5},
                                           SampleCase{"moon", 5}, SampleCase{"stars", 5}, SampleCase{"tree", 3}),
                         [](const auto& info) { return std::string(info.param.design); });

}  // namespace
