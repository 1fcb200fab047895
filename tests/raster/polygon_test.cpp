/*
 * Checks how polygons are filled and outlined, from a plain square to a figure that crosses
 * itself. The fill takes the pixels whose centres lie inside, so a shape covers neither its right
 * nor its bottom edge. Most tests use the null pen, because an outline would paint those edges and
 * hide the rule. The last test compares the fill pixel by pixel with an independent
 * point-in-polygon count.
 */
#include "raster/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "raster_fixtures.h"

using Rows = std::vector<std::string>;

TEST(Polygon, FillLeavesOutTheRightAndBottomEdge) {
  // The corners (1, 1) and (5, 4) enclose columns 1 to 4 and rows 1 to 3. Two polygons that share
  // an edge thus do not overlap.
  const Point square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  Surface s = WhiteSurface(7, 6);
  Polygon(s, kNullPen, kBlackBrush, square);
  EXPECT_EQ(RowsFromSurface(s), (Rows{".......", ".####..", ".####..", ".####..", "......." ,
                                      "......."}));
}

TEST(Polygon, PenOutlineClosesBackToTheFirstPoint) {
  const Point triangle[] = {{0, 0}, {4, 0}, {0, 4}};
  Surface s = WhiteSurface(5, 5);
  // Three points are given; the pen adds the side from (0, 4) back to (0, 0). The outline does
  // reach column 4 and row 4, which a fill would leave out.
  Polygon(s, kBlackPen, kNullBrush, triangle);
  EXPECT_EQ(RowsFromSurface(s), (Rows{"#####", "#..#.", "#.#..", "##...", "#...."}));
}

TEST(Polygon, AlternateModeLeavesTheHoleOfASelfOverlappingStar) {
  // A five-pointed star drawn in one stroke around the centre (20, 20).
  std::vector<Point> star;
  for (int i = 0; i < 5; ++i) {
    // Starts at the top, since y grows downwards, and turns 144 degrees per point. That skips a
    // corner each time and makes the sides cross.
    const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    star.push_back(Point{static_cast<int>(std::lround(20 + 18 * std::cos(a))),
                         static_cast<int>(std::lround(20 + 18 * std::sin(a)))});
  }
  Surface alternate = WhiteSurface(40, 40);
  Polygon(alternate, kNullPen, kBlackBrush, star, ALTERNATE);
  Surface winding = WhiteSurface(40, 40);
  Polygon(winding, kNullPen, kBlackBrush, star, WINDING);
  // The outline runs twice around the middle: an even number of crossings leaves a hole in
  // ALTERNATE, while a winding of two counts as inside in WINDING. The tips are circled once and
  // filled in both.
  EXPECT_EQ(GetPixel(alternate, 20, 21), RGB(255, 255, 255));  // the inner pentagon
  EXPECT_EQ(GetPixel(winding, 20, 21), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(alternate, 20, 6), RGB(0, 0, 0));  // the top point
  EXPECT_EQ(GetPixel(winding, 20, 6), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(alternate, 2, 2), RGB(255, 255, 255));
}

TEST(Polygon, HoleDrawnAfterItsOuterEdgeCutsBackIntoIt) {
  const Point outer[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  const Point hole[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
  Surface s;
  CreateSurface(s, nullptr, 8, 8);
  // This fill covers the whole 8 by 8 surface, so the result does not depend on what a new surface
  // holds. The second polygon simply paints over columns and rows 2 to 5.
  Polygon(s, kNullPen, kWhiteBrush, outer);
  Polygon(s, kNullPen, kBlackBrush, hole);
  EXPECT_EQ(RowsFromSurface(s), (Rows{"........", "........", "..####..", "..####..", "..####..",
                                      "..####..", "........", "........"}));
}

TEST(Polygon, DegenerateAndClippedInputsAreSafe) {
  Surface s = WhiteSurface(6, 6);
  const Point line[] = {{0, 0}, {5, 5}};
  Polygon(s, kNullPen, kBlackBrush, line);  // two points: no area
  EXPECT_EQ(GetPixel(s, 2, 2), RGB(255, 255, 255));
  const Point huge[] = {{-1000, -1000}, {1000, -1000}, {1000, 1000}, {-1000, 1000}};
  // The figure reaches far beyond the surface on all sides, so the clip alone decides what is
  // painted: columns and rows 1 and 2.
  SetClipRect(s, Rect{1, 1, 3, 3});
  Polygon(s, kNullPen, kBlackBrush, huge);
  EXPECT_EQ(RowsFromSurface(s), (Rows{"......", ".##...", ".##...", "......", "......", "......"}));
}

TEST(Polygon, FillCoversExactlyThePixelCentresInsideInBothModes) {
  // A self-crossing figure with sloped, vertical and horizontal edges.
  const Point pts[] = {{2, 3}, {37, 1}, {20, 30}, {5, 12}, {33, 12}, {33, 25},
                       {9, 36}, {9, 5}, {28, 38}};
  for (PolyFillMode mode : {ALTERNATE, WINDING}) {
    Surface s = WhiteSurface(40, 40);
    Polygon(s, kNullPen, kBlackBrush, pts, mode);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        // Crossing and winding numbers of a ray to the right from the pixel centre.
        const double px = x + 0.5, py = y + 0.5;
        int crossings = 0, winding = 0;
        for (std::size_t i = 0; i < std::size(pts); ++i) {
          const Point a = pts[i], b = pts[(i + 1) % std::size(pts)];
          // Skips an edge whose ends lie on the same side of the ray. That covers horizontal
          // edges, so the division below never meets zero. Corners have whole coordinates and py
          // ends in .5, so the ray never passes through a corner.
          if ((a.y <= py) == (b.y <= py)) continue;
          // Example: the edge from (2, 3) to (37, 1) meets py = 1.5 at 2 + 1.5 * 35 / 2 = 28.25,
          // so it counts for the pixels up to x = 27. It runs upwards and adds -1 to the winding.
          const double cx = a.x + (py - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
          if (cx > px) {
            ++crossings;
            winding += b.y > a.y ? 1 : -1;
          }
        }
        const bool inside = mode == ALTERNATE ? crossings % 2 == 1 : winding != 0;
        EXPECT_EQ(GetPixel(s, x, y) == RGB(0, 0, 0), inside) << "mode " << mode << " at " << x << "," << y;
      }
    }
  }
}
