// Figures with coordinates far outside the surface must cost what their visible part costs
// and draw exactly that part.

#include <gtest/gtest.h>

#include "raster/blit.h"
#include "raster/lines.h"
#include "raster/polygon.h"
#include "raster/shapes.h"
#include "raster_fixtures.h"

using Rows = std::vector<std::string>;

namespace {
constexpr int kFar = 2000000000;
}

TEST(FarCoordinates, LinesDrawOnlyTheirVisiblePart) {
  Surface s = WhiteSurface(5, 4);
  DrawLine(s, kBlackPen, Point{-kFar, 1}, Point{kFar, 1});
  DrawLine(s, kBlackPen, Point{3, kFar}, Point{3, -kFar});
  DrawLine(s, SolidPen(3, RGB(255, 0, 0)), Point{-kFar, 3}, Point{kFar, 3});
  EXPECT_EQ(RowsFromSurface(s), (Rows{"...#.", "#####", "rrrrr", "rrrrr"}));
}

TEST(FarCoordinates, RectanglesAndPolygonsFillTheVisiblePart) {
  Surface s = WhiteSurface(4, 3);
  Rectangle(s, kBlackPen, SolidBrush(RGB(255, 0, 0)), -kFar, -kFar, kFar, kFar);
  EXPECT_EQ(RowsFromSurface(s), Rows(3, "rrrr"));
  Surface p = WhiteSurface(4, 3);
  const Point huge[] = {{-kFar, -kFar}, {kFar, -kFar}, {kFar, kFar}, {-kFar, kFar}};
  Polygon(p, kNullPen, kBlackBrush, huge);
  EXPECT_EQ(RowsFromSurface(p), Rows(3, "####"));
}

TEST(FarCoordinates, HugeCurvedFiguresDrawNothing) {
  Surface s = WhiteSurface(4, 3);
  Ellipse(s, kBlackPen, kBlackBrush, -kFar, -kFar, kFar, kFar);
  RoundRect(s, kBlackPen, kBlackBrush, -kFar, -kFar, kFar, kFar, 40, 40);
  Arc(s, kBlackPen, -kFar, -kFar, kFar, kFar, 0, 0, 0, 0);
  EXPECT_EQ(RowsFromSurface(s), Rows(3, "...."));
}

TEST(FarCoordinates, StretchingFromOrToHugeRectanglesTouchesOnlyWhatIsThere) {
  Surface src = SurfaceFromRows({"rr", "rr"});
  Surface d = WhiteSurface(3, 2);
  SetStretchBltMode(d, HALFTONE);
  // Destination far larger than the surface: every visible pixel maps into the source.
  ASSERT_TRUE(StretchBlt(d, 0, 0, 1000000, 1000000, &src, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(d), Rows(2, "rrr"));
  // A source rectangle a million times the source: almost all of it reads black.
  ASSERT_TRUE(StretchBlt(d, 0, 0, 3, 2, &src, 0, 0, 1000000, 1000000, SRCCOPY));
  EXPECT_EQ(RowsFromSurface(d), Rows(2, "###"));
}
