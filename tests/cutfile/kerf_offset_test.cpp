// Offsetting polygons for the kerf: round joins, areas, holes, vanishing rings, orientation.
#include "cutfile/kerf_offset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelfin::cutfile {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<CutPoint> Rect(double x0, double y0, double x1, double y1, bool clockwise_on_page) {
    std::vector<CutPoint> r = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (!clockwise_on_page) std::reverse(r.begin(), r.end());
    return r;
}

double Area(const std::vector<CutPoint>& ring) { return std::fabs(ShoelaceSum(ring)) / 2; }

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
};
Box Bounds(const std::vector<CutPoint>& ring) {
    Box b;
    for (const CutPoint& p : ring) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

struct SquareCase {
    double delta;
    size_t rings;
    double area;    // of the ring, when there is one
    double extent;  // its side
};

class SquareOffset : public ::testing::TestWithParam<SquareCase> {};

TEST_P(SquareOffset, GivesTheRoundedOrShrunkSquareEitherWayRound) {
    const SquareCase c = GetParam();
    for (bool clockwise : {true, false}) {
        const auto rings = OffsetPolygons({Rect(0, 0, 10, 10, clockwise)}, c.delta);
        ASSERT_EQ(rings.size(), c.rings) << "clockwise " << clockwise;
        if (c.rings == 0) continue;
        EXPECT_NEAR(Area(rings[0]), c.area, 0.02) << "clockwise " << clockwise;
        const Box b = Bounds(rings[0]);
        EXPECT_NEAR(b.x1 - b.x0, c.extent, 1e-3);
        EXPECT_NEAR(b.y1 - b.y0, c.extent, 1e-3);
        EXPECT_NEAR((b.x0 + b.x1) / 2, 5, 1e-3);
        // An outer ring runs counter-clockwise on the page, whichever way it came in.
        EXPECT_LT(ShoelaceSum(rings[0]), 0);
        // Closed implicitly: no repeated point at the end.
        EXPECT_FALSE(rings[0].front().x == rings[0].back().x && rings[0].front().y == rings[0].back().y);
        if (c.delta > 0) {
            // Round joins: every point of a corner's arc is delta from the corner.
            for (const CutPoint& p : rings[0]) {
                if (p.x > 10 && p.y > 10) {
                    EXPECT_NEAR(std::hypot(p.x - 10, p.y - 10), c.delta, 0.0025);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Deltas, SquareOffset,
                         ::testing::Values(SquareCase{1, 1, 100 + 40 + kPi, 12}, SquareCase{0.1, 1, 104 + 0.01 * kPi, 10.2},
                                           SquareCase{-1, 1, 64, 8}, SquareCase{-4.9, 1, 0.04, 0.2},
                                           SquareCase{-5.1, 0, 0, 0}, SquareCase{-6, 0, 0, 0}));

TEST(OffsetPolygons, GrowingABoardShrinksItsHolesAndDropsThoseThatVanish) {
    // A 20 mm board with a 4 mm hole and a 1 mm hole, given in either direction.
    for (bool clockwise : {true, false}) {
        const auto rings = OffsetPolygons(
            {Rect(0, 0, 20, 20, clockwise), Rect(3, 3, 7, 7, !clockwise), Rect(12, 12, 13, 13, clockwise)}, 1);
        ASSERT_EQ(rings.size(), 2u);
        const auto outer = std::max_element(rings.begin(), rings.end(),
                                            [](const auto& a, const auto& b) { return Area(a) < Area(b); });
        const auto& hole = rings[outer == rings.begin() ? 1 : 0];
        EXPECT_NEAR(Area(*outer), 400 + 80 + kPi, 0.03);
        EXPECT_LT(ShoelaceSum(*outer), 0);
        // The hole shrinks by 1 mm all round and keeps its sharp corners; it runs clockwise.
        EXPECT_NEAR(Area(hole), 4, 1e-3);
        EXPECT_GT(ShoelaceSum(hole), 0);
        const Box b = Bounds(hole);
        EXPECT_NEAR(b.x0, 4, 1e-3);
        EXPECT_NEAR(b.x1, 6, 1e-3);
    }
}

TEST(OffsetPolygons, CutOutsAloneShrinkAndPinchApart) {
    // A dumbbell cut-out: two 4 mm squares joined by a 1 mm wide neck; shrunk by 0.75 mm the
    // neck closes and two 2.5 mm squares remain, each with a small round bump where the neck
    // left (the points 0.75 mm from the neck's corners).
    const std::vector<CutPoint> dumbbell = {{0, 0}, {4, 0}, {4, 1.5}, {8, 1.5}, {8, 0}, {12, 0},
                                            {12, 4}, {8, 4}, {8, 2.5}, {4, 2.5}, {4, 4}, {0, 4}};
    const auto rings = OffsetPolygons({dumbbell}, -0.75);
    ASSERT_EQ(rings.size(), 2u);
    for (const auto& r : rings) {
        EXPECT_GT(Area(r), 2.5 * 2.5);
        EXPECT_LT(Area(r), 2.5 * 2.5 + 0.1);
        EXPECT_LT(ShoelaceSum(r), 0);
        const Box b = Bounds(r);
        EXPECT_NEAR(b.y0, 0.75, 1e-3);
        EXPECT_NEAR(b.y1, 3.25, 1e-3);
    }
    EXPECT_NEAR(Area(rings[0]), Area(rings[1]), 1e-6);
    // A repeated closing point is the same ring.
    std::vector<CutPoint> closed = dumbbell;
    closed.push_back(dumbbell.front());
    EXPECT_EQ(OffsetPolygons({closed}, -0.75).size(), 2u);
}

TEST(OffsetPolygons, NothingToOffsetGivesNothing) {
    EXPECT_TRUE(OffsetPolygons({}, 1).empty());
    EXPECT_TRUE(OffsetPolygons({{{0, 0}, {1, 1}}}, 1).empty());
    EXPECT_TRUE(OffsetPolygons({{{0, 0}, {1, 0}, {1, std::nan("")}}}, 1).empty());
    EXPECT_TRUE(OffsetPolygons({Rect(0, 0, 1, 1, true)}, std::nan("")).empty());
    // Delta 0 returns the region itself, in the page's orientation.
    const auto same = OffsetPolygons({Rect(0, 0, 2, 3, true)}, 0);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_NEAR(Area(same[0]), 6, 1e-9);
    EXPECT_LT(ShoelaceSum(same[0]), 0);
}

}  // namespace
}  // namespace pelfin::cutfile
