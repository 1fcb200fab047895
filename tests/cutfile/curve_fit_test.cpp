// Fitting smooth cut paths to pixel outlines: the tolerance holds (both ways from half a
// pixel step on), corners stay sharp, paths never cross, tolerance 0 is the pixel path itself.
#include "cutfile/curve_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cutfile/path_measure.h"
#include "cutfile/pixel_outlines.h"

namespace pelfin::cutfile {
namespace {

using test::kPixelMm;

constexpr double kPi = 3.14159265358979323846;

test::Mask Circle(double radius_px, int size) {
    const double c = size / 2.0;
    return test::DrawMask(size, size, [=](double x, double y) { return std::hypot(x - c, y - c) <= radius_px; });
}

// A square of side `side` px turned by `degrees` about the mask's centre.
test::Mask TurnedSquare(double side, double degrees, int size) {
    const double c = size / 2.0, a = degrees * kPi / 180;
    return test::DrawMask(size, size, [=](double x, double y) {
        const double u = (x - c) * std::cos(a) + (y - c) * std::sin(a);
        const double v = -(x - c) * std::sin(a) + (y - c) * std::cos(a);
        return std::fabs(u) <= side / 2 && std::fabs(v) <= side / 2;
    });
}

// The path keeps within the tolerance of the outline, and the outline within the tolerance
// of the path; below half the pixel step the outline's pixel corners may lie up to half a
// step further (a smooth path along a shallow staircase passes half a step from them).
::testing::AssertionResult Within(const CutPath& path, const std::vector<CutPoint>& outline, double tolerance) {
    const std::vector<CutPoint> dense_path = test::DensePath(path, tolerance / 20);
    const std::vector<CutPoint> dense_outline = test::DensePolygon(outline, tolerance / 20);
    const double strays = test::DirectedDistance(dense_path, dense_outline);
    const double uncovered = test::DirectedDistance(dense_outline, dense_path);
    const double corners = tolerance < kPixelMm / 2 ? tolerance + kPixelMm / 2 : tolerance;
    if (strays <= tolerance && uncovered <= corners) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the path strays " << strays << " mm from the outline (at most "
                                         << tolerance << "), the outline lies " << uncovered
                                         << " mm from the path (at most " << corners << ")";
}

int Cubics(const CutPath& path) {
    int n = 0;
    for (const CutSegment& s : path.segments) n += s.cubic ? 1 : 0;
    return n;
}

size_t Corners(const std::vector<CutPoint>& outline) {
    size_t n = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const CutPoint a = outline[(i + outline.size() - 1) % outline.size()], b = outline[i],
                       c = outline[(i + 1) % outline.size()];
        n += test::Cross(a, b, c) != 0 ? 1 : 0;
    }
    return n;
}

// --- The tolerance holds, and staircases become few smooth segments ---

struct CircleCase {
    double tolerance_mm;
    size_t most_segments;
    bool smooth;  // no joint turning more than 30 degrees
};

class StaircaseCircle : public ::testing::TestWithParam<CircleCase> {};

TEST_P(StaircaseCircle, FitsWithinToleranceBothWaysWithFewSegments) {
    const CircleCase c = GetParam();
    const auto outlines = test::TraceOutlines(Circle(50, 110));
    ASSERT_EQ(outlines.size(), 1u);
    const std::vector<CutPath> paths = FitOutlines(outlines, c.tolerance_mm);
    ASSERT_EQ(paths.size(), 1u);
    const CutPath& path = paths[0];
    EXPECT_TRUE(Within(path, outlines[0], c.tolerance_mm));
    const size_t pixel_segments = Corners(outlines[0]);
    EXPECT_LE(path.segments.size(), c.most_segments) << "of " << pixel_segments << " pixel edges";
    EXPECT_GT(Cubics(path), 0);
    for (const test::Joint& j : test::Joints(path)) {
        EXPECT_LT(j.turn_degrees, c.smooth ? 30 : 90) << "at " << j.at.x << "," << j.at.y;
    }
    // The same way round as the outline.
    EXPECT_GT(test::SignedArea2(test::DensePath(path, 0.1)) * test::SignedArea2(outlines[0]), 0);
}

INSTANTIATE_TEST_SUITE_P(Tolerances, StaircaseCircle,
                         // 0.1 mm is less than half the pixel step: the fit can only
                         // round the steps off; from about a pixel on, it is a few cubics.
                         ::testing::Values(CircleCase{0.1, 150, false}, CircleCase{0.15, 60, true},
                                           CircleCase{0.3, 10, true}, CircleCase{1.0, 6, true}));

TEST(FitOutlines, ReversedOutlineRunsReversedAndIsDeterministic) {
    auto outlines = test::TraceOutlines(Circle(20, 50));
    std::reverse(outlines[0].begin(), outlines[0].end());
    const std::vector<CutPath> a = FitOutlines(outlines, 0.12);
    const std::vector<CutPath> b = FitOutlines(outlines, 0.12);
    ASSERT_EQ(a[0].segments.size(), b[0].segments.size());
    for (size_t i = 0; i < a[0].segments.size(); ++i) {
        EXPECT_EQ(a[0].segments[i].to.x, b[0].segments[i].to.x);
        EXPECT_EQ(a[0].segments[i].to.y, b[0].segments[i].to.y);
        EXPECT_EQ(a[0].segments[i].c1.x, b[0].segments[i].c1.x);
    }
    EXPECT_GT(test::SignedArea2(test::DensePath(a[0], 0.1)) * test::SignedArea2(outlines[0]), 0);
    EXPECT_TRUE(Within(a[0], outlines[0], 0.12));
}

// --- True corners stay sharp ---

struct SquareCase {
    const char* name;
    double degrees;
    double tolerance_mm;
    // Whether the tolerance lets a side be one straight line: below about half the pixel
    // step a turned side keeps (rounded) steps, and only the corners are checked.
    bool straight_sides;
};

class Square : public ::testing::TestWithParam<SquareCase> {};

TEST_P(Square, KeepsFourSharpCornersAtTheTrueCorners) {
    const SquareCase c = GetParam();
    const double side = 60;
    const int size = 100;
    const auto outlines = test::TraceOutlines(TurnedSquare(side, c.degrees, size));
    ASSERT_EQ(outlines.size(), 1u);
    const CutPath path = FitOutlines(outlines, c.tolerance_mm)[0];
    EXPECT_TRUE(Within(path, outlines[0], c.tolerance_mm));
    const std::vector<test::Joint> joints = test::Joints(path);
    const double a = c.degrees * kPi / 180, mid = size / 2.0;
    for (int k = 0; k < 4; ++k) {
        const double u = (k == 0 || k == 3) ? -side / 2 : side / 2, v = k < 2 ? -side / 2 : side / 2;
        const CutPoint corner{(mid + u * std::cos(a) - v * std::sin(a)) * kPixelMm,
                              (mid + u * std::sin(a) + v * std::cos(a)) * kPixelMm};
        // The sharpest joint near the true corner turns nearly the whole right angle.
        double sharpest = 0;
        for (const test::Joint& j : joints) {
            if (test::Dist(j.at, corner) <= kPixelMm + c.tolerance_mm) sharpest = std::max(sharpest, j.turn_degrees);
        }
        EXPECT_GT(sharpest, 75) << "corner " << k;
    }
    if (!c.straight_sides) {
        return;
    }
    size_t sharp = 0;
    for (const test::Joint& j : joints) {
        if (j.turn_degrees > 45) {
            ++sharp;
            EXPECT_NEAR(j.turn_degrees, 90, 15);
        } else {
            EXPECT_LT(j.turn_degrees, 25) << "a half-sharp joint at " << j.at.x << "," << j.at.y;
        }
    }
    EXPECT_EQ(sharp, 4u);
}

INSTANTIATE_TEST_SUITE_P(Turns, Square,
                         ::testing::Values(SquareCase{"upright", 0, 0.1, true}, SquareCase{"upright_coarse", 0, 1.0, true},
                                           SquareCase{"turned27", 27, 0.15, true},
                                           SquareCase{"turned27_coarse", 27, 0.4, true},
                                           SquareCase{"turned27_fine", 27, 0.1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Paths never cross, themselves or each other ---

class ThinRing : public ::testing::TestWithParam<double> {};

TEST_P(ThinRing, OutlinesTwoPixelsApartNeverCross) {
    const double tolerance = GetParam();
    const test::Mask ring = test::DrawMask(80, 80, [](double x, double y) {
        const double r = std::hypot(x - 40, y - 40);
        return r <= 30 && r > 28;
    });
    const auto outlines = test::TraceOutlines(ring);
    ASSERT_EQ(outlines.size(), 2u);
    const std::vector<CutPath> paths = FitOutlines(outlines, tolerance);
    const auto outer = test::DensePath(paths[0], 0.05), inner = test::DensePath(paths[1], 0.05);
    EXPECT_EQ(test::Crossings(outer, inner, false), 0);
    EXPECT_EQ(test::Crossings(outer, outer, true), 0);
    EXPECT_EQ(test::Crossings(inner, inner, true), 0);
    EXPECT_GT(test::Gap(outer, inner), kPixelMm / 8);
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(Within(paths[i], outlines[i], tolerance));
}

INSTANTIATE_TEST_SUITE_P(Tolerances, ThinRing, ::testing::Values(0.1, 0.3, 1.0, 3.0));

TEST(FitOutlines, SelfTouchingOutlineStaysWithoutCrossings) {
    // Two blobs meeting at one pixel corner, traced as one outline touching itself there,
    // and the same two traced apart.
    const test::Mask blobs = test::DrawMask(60, 60, [](double x, double y) {
        return (std::hypot(x - 18, y - 18) < 12 && x < 30 && y < 30) ||
               (std::hypot(x - 42, y - 42) < 12 && x > 30 && y > 30) ||
               (x < 30 && y < 30 && x > 24 && y > 24) || (x > 30 && y > 30 && x < 36 && y < 36);
    });
    for (bool joined : {true, false}) {
        const auto outlines = test::TraceOutlines(blobs, joined);
        ASSERT_EQ(outlines.size(), joined ? 1u : 2u);
        for (double tolerance : {0.1, 0.5, 2.0}) {
            const std::vector<CutPath> paths = FitOutlines(outlines, tolerance);
            std::vector<std::vector<CutPoint>> dense;
            for (size_t i = 0; i < paths.size(); ++i) {
                dense.push_back(test::DensePath(paths[i], 0.05));
                EXPECT_TRUE(Within(paths[i], outlines[i], tolerance));
                EXPECT_EQ(test::Crossings(dense[i], dense[i], true), 0) << "joined " << joined << " tol " << tolerance;
            }
            if (dense.size() == 2) {
                EXPECT_EQ(test::Crossings(dense[0], dense[1], false), 0) << "tol " << tolerance;
            }
        }
    }
}

TEST(FitOutlines, RandomBlobsKeepEveryPromise) {
    // Unions of random discs and holes (a fixed sequence), with specks, necks and corners
    // touching: every path within tolerance both ways, none crossing itself or another.
    uint32_t seed = 12345;
    auto next = [&seed](double range) {
        seed = seed * 1664525u + 1013904223u;
        return range * static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int trial = 0; trial < 12; ++trial) {
        struct Disc {
            double x, y, r;
            bool hole;
        };
        std::vector<Disc> discs;
        for (int i = 0; i < 14; ++i) discs.push_back({next(48), next(48), 0.6 + next(8), i % 3 == 2});
        const test::Mask mask = test::DrawMask(48, 48, [&](double x, double y) {
            bool on = false;
            for (const Disc& d : discs) {
                if (std::hypot(x - d.x, y - d.y) <= d.r) on = !d.hole;
            }
            return on;
        });
        const auto outlines = test::TraceOutlines(mask, trial % 2 == 1);
        for (double tolerance : {0.1, 0.3, 1.0}) {
            const std::vector<CutPath> paths = FitOutlines(outlines, tolerance);
            ASSERT_EQ(paths.size(), outlines.size());
            std::vector<std::vector<CutPoint>> dense;
            for (size_t i = 0; i < paths.size(); ++i) {
                dense.push_back(test::DensePath(paths[i], 0.05));
                EXPECT_TRUE(Within(paths[i], outlines[i], tolerance)) << "trial " << trial << " outline " << i;
            }
            for (size_t i = 0; i < dense.size(); ++i) {
                for (size_t k = i; k < dense.size(); ++k) {
                    EXPECT_EQ(test::Crossings(dense[i], dense[k], i == k), 0)
                        << "trial " << trial << " tolerance " << tolerance << " outlines " << i << "," << k;
                }
            }
        }
    }
}

// --- Tolerance 0 (or far below the pixel step) is the pixel path ---

TEST(FitOutlines, ToleranceZeroGivesThePixelBoundaryExactly) {
    const auto outlines = test::TraceOutlines(Circle(12, 30));
    // A tolerance far below the pixel step (0.27 mm) has nothing to smooth: the pixel path too.
    for (double tolerance : {0.0, -1.0, std::nan(""), 1e-9, 0.001}) {
        const CutPath path = FitOutlines(outlines, tolerance)[0];
        // The pixel corners where the boundary turns, in order, and nothing else.
        std::vector<CutPoint> turns;
        const auto& o = outlines[0];
        for (size_t i = 0; i < o.size(); ++i) {
            if (test::Cross(o[(i + o.size() - 1) % o.size()], o[i], o[(i + 1) % o.size()]) != 0) turns.push_back(o[i]);
        }
        ASSERT_EQ(path.segments.size(), turns.size());
        EXPECT_EQ(Cubics(path), 0);
        const CutPoint last = path.segments.back().to;
        EXPECT_TRUE(last.x == path.start.x && last.y == path.start.y);
        size_t at = 0;
        while (at < turns.size() && !(turns[at].x == path.start.x && turns[at].y == path.start.y)) ++at;
        ASSERT_LT(at, turns.size());
        for (size_t i = 0; i < turns.size(); ++i) {
            const CutPoint want = turns[(at + i + 1) % turns.size()];
            EXPECT_EQ(path.segments[i].to.x, want.x);
            EXPECT_EQ(path.segments[i].to.y, want.y);
        }
    }
}

TEST(FitOutlines, DegenerateOutlinesGivePathsInPlace) {
    const std::vector<std::vector<CutPoint>> outlines = {
        {}, {{1, 1}}, {{1, 1}, {1, 1}}, {{0, 0}, {0.27, 0}, {0.27, 0.27}, {0, 0.27}, {0, 0}}};
    const std::vector<CutPath> paths = FitOutlines(outlines, 0.1);
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_TRUE(paths[0].segments.empty());
    EXPECT_TRUE(paths[1].segments.empty());
    EXPECT_TRUE(paths[2].segments.empty());
    // A single pixel: its four corners (closed, the repeated point dropped).
    EXPECT_EQ(paths[3].segments.size(), 4u);
    EXPECT_TRUE(Within(paths[3], {{0, 0}, {0.27, 0}, {0.27, 0.27}, {0, 0.27}}, 0.1));
}

}  // namespace
}  // namespace pelfin::cutfile
