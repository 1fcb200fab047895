// Long cubics along a pixel outline: within the limits, corners kept, and the outline's own
// edges where no cubic keeps within them.
#include "cutfile/long_cubics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cutfile/path_measure.h"

namespace pelfin::cutfile {
namespace {

// A closed 8-connected pixel chain (as traced outlines are): a staircase rising one pixel
// every `run` pixels along the bottom, closed by a straight top; points at vertices and
// edge midpoints, as the fitter's candidates are.
struct Chain {
    std::vector<CutPoint> points;
    std::vector<bool> midpoint;
    std::vector<int> corners;
};

Chain Staircase(int steps, int run, double pixel) {
    std::vector<CutPoint> vertices;
    double x = 0, y = 0;
    for (int s = 0; s < steps; ++s) {
        vertices.push_back({x * pixel, y * pixel});
        x += run - 1;
        vertices.push_back({x * pixel, y * pixel});
        x += 1;
        y -= 1;  // up the page (y down)
    }
    const CutPoint top_right{x * pixel, y * pixel};
    vertices.push_back(top_right);
    vertices.push_back({0, y * pixel});
    Chain c;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const CutPoint a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        if (i == vertices.size() - 2) c.corners.push_back(static_cast<int>(c.points.size()));
        if (i == vertices.size() - 1) c.corners.push_back(static_cast<int>(c.points.size()));
        if (i == 0) c.corners.push_back(0);
        c.points.push_back(a);
        c.midpoint.push_back(false);
        c.points.push_back({(a.x + b.x) / 2, (a.y + b.y) / 2});
        c.midpoint.push_back(true);
    }
    std::sort(c.corners.begin(), c.corners.end());
    return c;
}

std::vector<CutPoint> Polygon(const Chain& c) { return c.points; }

TEST(LongCubics, FollowAStaircaseWithinTheLimitsInFewCubicsAndKeepTheCorners) {
    const double pixel = 0.27, tolerance = 0.1, reverse = tolerance + pixel / 2;
    for (int run : {1, 2, 3, 6}) {
        const Chain c = Staircase(24, run, pixel);
        const CutPath path = FitLongCubics(c.points, c.midpoint, {tolerance, reverse, pixel}).path;
        // The path's samples against the outline itself, the outline's against the path's.
        const auto dense = test::DensePath(path, 0.01);
        std::vector<CutPoint> closed = Polygon(c);
        closed.push_back(closed.front());
        EXPECT_LE(test::DirectedDistance(dense, closed), tolerance + 1e-9) << "run " << run;
        EXPECT_LE(test::DirectedDistance(test::DensePolygon(Polygon(c), 0.01), dense), reverse + 1e-9) << "run " << run;
        const auto coarse = test::DensePath(path, 0.05);
        EXPECT_EQ(test::Crossings(coarse, coarse, true), 0) << "run " << run;
        // The sloping side: 48 pixel edges; straight enough from one-pixel to three-pixel runs
        // to take only a few cubics, and at most one per step on six-pixel runs.
        EXPECT_LE(path.segments.size(), run <= 3 ? 8u : 30u) << "run " << run;
        // Each corner of the outline is the end of a segment.
        for (int k : c.corners) {
            bool ends = test::Dist(path.start, c.points[static_cast<size_t>(k)]) < 1e-12;
            for (const CutSegment& s : path.segments) ends = ends || test::Dist(s.to, c.points[static_cast<size_t>(k)]) < 1e-12;
            EXPECT_TRUE(ends) << "run " << run << " corner " << k;
        }
    }
}

TEST(LongCubics, WhereNoCubicKeepsWithinTheLimitsThePathIsTheOutlinesEdges) {
    const Chain c = Staircase(6, 2, 0.27);
    const CutPath path = FitLongCubics(c.points, c.midpoint, {1e-6, 1e-6, 0.27}).path;
    const auto dense = test::DensePath(path, 0.005);
    EXPECT_LE(test::DirectedDistance(dense, test::DensePolygon(Polygon(c), 0.005)), 1e-6);
    EXPECT_LE(test::DirectedDistance(test::DensePolygon(Polygon(c), 0.005), dense), 1e-6);
}

TEST(LongCubics, TooFewPointsGiveAnEmptyPathInPlace) {
    const CutPath none = FitLongCubics({}, {}, {0.1, 0.2, 0.27}).path;
    EXPECT_TRUE(none.segments.empty());
    const CutPath one = FitLongCubics({{1, 2}}, {false}, {0.1, 0.2, 0.27}).path;
    EXPECT_TRUE(one.segments.empty());
    EXPECT_EQ(one.start.x, 1);
}

}  // namespace
}  // namespace pelfin::cutfile
