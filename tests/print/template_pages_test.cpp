#include "print/template_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "print_fixture.h"

namespace {

struct Drawing {
  std::vector<DrawCall> record;
  PageDevice dc{nullptr, &record};
  std::vector<DrawCall> Of(DrawOp op) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : record)
      if (c.op == op) out.push_back(c);
    return out;
  }
  // Centres of crosses: pairs of 12-unit strokes, as (x, y).
  std::vector<QPointF> CrossCentres() const {
    std::vector<QPointF> out;
    auto lines = Of(DrawOp::line);
    auto same = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6; };
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      QPointF a = lines[i].exact_points[0], b = lines[i].exact_points[1];
      QPointF c = lines[i + 1].exact_points[0], d = lines[i + 1].exact_points[1];
      QPointF m1 = (a + b) / 2, m2 = (c + d) / 2;
      bool screw = same(b - a, {0, 12}) && same(d - c, {12, 0});
      bool diagonal = same(b - a, {12, 12}) && same(d - c, {-12, 12});
      if ((screw || diagonal) && same(m1, m2)) {
        out.push_back(m1);
        ++i;
      }
    }
    return out;
  }
};

// One template unit of a 14 cm board: 512 / 14 per cm.
constexpr double kUnit = 512.0 / 14.0;

void ExpectPoints(const std::vector<QPointF>& got, const std::vector<QPointF>& want, double tol = 1e-3) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x(), want[i].x(), tol) << "point " << i;
    EXPECT_NEAR(got[i].y(), want[i].y(), tol) << "point " << i;
  }
}

void ExpectBox(const QRectF& got, double left, double top, double right, double bottom, double tol = 1e-3) {
  EXPECT_NEAR(got.left(), left, tol);
  EXPECT_NEAR(got.top(), top, tol);
  EXPECT_NEAR(got.right(), right, tol);
  EXPECT_NEAR(got.bottom(), bottom, tol);
}

const std::vector<QPoint> kSquare = {{0, 0}, {512, 0}, {512, 512}, {0, 512}, {0, 0}};

TEST(BaseTopView, PlainBaseOfADesignBoardStand) {
  Drawing d;
  StandParams p = DefaultStand();
  p.board_pos_z[0] = p.board_pos_z[1] = 0;  // both boards on the pillar's axis
  DrawBaseTopView(d.dc, p);
  // No gray reference square without a corner cut; the base outline in the drawing pen.
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].points, kSquare);
  EXPECT_EQ(polylines[0].pen, PenKind::drawing);
  // The round pillar at its 2 cm diameter, gray, a whole circle.
  auto arcs = d.Of(DrawOp::arc);
  ASSERT_GE(arcs.size(), 1u);
  ExpectBox(arcs[0].exact_box, 256 - kUnit, 256 - kUnit, 256 + kUnit, 256 + kUnit);
  EXPECT_EQ(arcs[0].pen, PenKind::gray);
  EXPECT_EQ(arcs[0].span16, 360 * 16);
  // Screw crosses of both boards, twice on the same spots.
  ExpectPoints(d.CrossCentres(), {{128, 256}, {384, 256}, {128, 256}, {384, 256}});
}

TEST(BaseTopView, SwitchHoleAndSlot) {
  Drawing d;
  StandParams p = DefaultStand();
  p.switch_pos_x[0] = 3;  // cx = 256 + 109
  p.switch_pos_x[1] = -3; // cx = 256 - 109
  DrawBaseTopView(d.dc, p);
  auto arcs = d.Of(DrawOp::arc);
  ASSERT_EQ(arcs.size(), 4u);  // pillar circle, hole, two half circles
  for (const DrawCall& a : arcs) EXPECT_EQ(a.pen, PenKind::gray);
  // The round hole of switch 0: 0.3 cm radius about cx = 256 + 3 cm.
  const double A = 0.3 * kUnit;
  const double hx = 256 + 3 * kUnit;
  ExpectBox(arcs[1].exact_box, hx - A, 256 - A, hx + A, 256 + A);
  // The slot: 1.8 cm long, its half circles' centres k = 0.9 - 0.3 cm from cx = 256 - 3 cm.
  const double cx = 256 - 3 * kUnit, k = 0.6 * kUnit;
  ExpectBox(arcs[2].exact_box, cx - k - A, 256 - A, cx - k + A, 256 + A);
  ExpectBox(arcs[3].exact_box, cx + k - A, 256 - A, cx + k + A, 256 + A);
  EXPECT_NEAR(arcs[3].exact_box.right() - arcs[2].exact_box.left(), 1.8 * kUnit, 1e-3);
  // Start and end points become counter-clockwise angles: the left half from the top
  // through the left to the bottom, the right half from the bottom through the right.
  EXPECT_EQ(arcs[2].start16, 90 * 16);
  EXPECT_EQ(arcs[2].span16, 180 * 16);
  EXPECT_EQ(arcs[3].start16, 270 * 16);
  EXPECT_EQ(arcs[3].span16, 180 * 16);
  auto lines = d.Of(DrawOp::line);
  ASSERT_GE(lines.size(), 2u);
  ExpectPoints(lines[lines.size() - 2].exact_points, {{cx - k, 256 - A}, {cx + k, 256 - A}});
  ExpectPoints(lines.back().exact_points, {{cx - k, 256 + A}, {cx + k, 256 + A}});
  EXPECT_EQ(lines.back().pen, PenKind::gray);
}

TEST(BaseTopView, ScrewCrossesFollowReversalAndBoardPositions) {
  Drawing d;
  StandParams p = DefaultStand();
  p.board_flags[0] = 2;  // front design reversed
  p.board_pos_z[0] = -3;
  p.board_pos_z[1] = 3;
  DrawBaseTopView(d.dc, p);
  ExpectPoints(d.CrossCentres(), {{383, 256 + 3 * kUnit}, {127, 256 + 3 * kUnit},
                                  {128, 256 - 3 * kUnit}, {384, 256 - 3 * kUnit}});
}

TEST(BaseTopView, PillarStandHasFourDiagonalCrosses) {
  Drawing d;
  DrawBaseTopView(d.dc, DefaultStand(2));
  ExpectPoints(d.CrossCentres(), {{190, 190}, {322, 190}, {322, 322}, {190, 322}});
}

TEST(BaseTopView, StraightCornersAndChamfer) {
  Drawing d;
  StandParams p = DefaultStand();
  p.base_corner_kind = 1;
  p.base_chamfer = 1;
  DrawBaseTopView(d.dc, p);
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 3u);
  EXPECT_EQ(polylines[0].points, kSquare);  // gray reference square
  EXPECT_EQ(polylines[0].pen, PenKind::gray);
  // Corner cut c = 2 cm; chamfer inset o = 0.5 cm: the chamfer's diagonal meets the edges
  // at u = c + (√2 - 1)·o, so it lies exactly o from the cut's diagonal.
  const double c = 2 * kUnit, o = 0.5 * kUnit, u = c + (std::sqrt(2.0) - 1) * o, f = 512;
  ExpectPoints(polylines[1].exact_points, {{u, o}, {f - u, o}, {f - o, u}, {f - o, f - u}, {f - u, f - o},
                                           {u, f - o}, {o, f - u}, {o, u}, {u, o}});
  EXPECT_NEAR(((polylines[1].exact_points[0].x() + polylines[1].exact_points[0].y()) - c) / std::sqrt(2.0), o, 1e-3);
  EXPECT_EQ(polylines[1].pen, PenKind::drawing);
  ExpectPoints(polylines[2].exact_points, {{c, 0}, {f - c, 0}, {f, c}, {f, f - c}, {f - c, f}, {c, f},
                                           {0, f - c}, {0, c}, {c, 0}});
}

TEST(BaseTopView, CurvedCornersAreQuarterArcsTurningCounterClockwise) {
  Drawing d;
  StandParams p = DefaultStand();
  p.base_corner_kind = 2;
  DrawBaseTopView(d.dc, p);
  auto arcs = d.Of(DrawOp::arc);
  // Pillar circle, four outline corners, switch hole, two slot halves.
  ASSERT_EQ(arcs.size(), 8u);
  // Radius 2 cm: the top-left arc's box is (0, 0)-(2r, 2r), from the top edge to the left.
  const double r = 2 * kUnit;
  ExpectBox(arcs[1].exact_box, 0, 0, 2 * r, 2 * r);
  ExpectPoints(arcs[1].exact_points, {{r, 0}, {0, r}});
  const int expected_start[4] = {90, 0, 180, 270};  // top-left, top-right, bottom-left, bottom-right
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(arcs[1 + i].pen, PenKind::drawing);
    EXPECT_NEAR(arcs[1 + i].start16, expected_start[i] * 16, 16) << i;
    EXPECT_NEAR(arcs[1 + i].span16, 90 * 16, 16) << i;
  }
  ExpectBox(arcs[4].exact_box, 512 - 2 * r, 512 - 2 * r, 512, 512);
}

TEST(BaseTopView, CurvedChamferArcsRunOnIntoTheStraightEdges) {
  Drawing d;
  StandParams p = DefaultStand();
  p.base_corner_kind = 2;
  p.base_chamfer = 1;
  DrawBaseTopView(d.dc, p);
  auto arcs = d.Of(DrawOp::arc);
  auto all_lines = d.Of(DrawOp::line);
  ASSERT_GE(arcs.size(), 8u);
  ASSERT_GE(all_lines.size(), 16u);
  // After the four screw crosses' eight strokes: the chamfer's four straight edges.
  const std::vector<DrawCall> lines(all_lines.begin() + 8, all_lines.begin() + 12);
  const double r = 2 * kUnit, o = 0.5 * kUnit;
  // Each chamfer arc keeps its outline arc's centre, o smaller in radius; its end points are
  // the straight lines' ends, where the arc's tangent is the line's direction.
  for (int i = 0; i < 4; ++i) {
    const QRectF inner = arcs[1 + i].exact_box, outer = arcs[5 + i].exact_box;
    EXPECT_NEAR(inner.center().x(), outer.center().x(), 1e-3) << i;
    EXPECT_NEAR(inner.center().y(), outer.center().y(), 1e-3) << i;
    EXPECT_NEAR(inner.width() / 2, r - o, 1e-3) << i;
    EXPECT_NEAR(outer.width() / 2, r, 1e-3) << i;
    for (QPointF end : arcs[1 + i].exact_points) {
      const QPointF radius = end - inner.center();
      // On the circle, and on an axis through the centre (so the tangent is axis-parallel).
      EXPECT_NEAR(std::hypot(radius.x(), radius.y()), r - o, 1e-3) << i;
      EXPECT_NEAR(std::min(std::abs(radius.x()), std::abs(radius.y())), 0, 1e-3) << i;
      bool meets_a_line = false;
      for (int j = 0; j < 4; ++j)
        for (QPointF q : lines[j].exact_points) meets_a_line |= std::hypot(q.x() - end.x(), q.y() - end.y()) < 1e-3;
      EXPECT_TRUE(meets_a_line) << i;
    }
  }
  // The chamfer's straight edges lie o inside the outline's.
  ExpectPoints(lines[0].exact_points, {{r, o}, {512 - r, o}});
  ExpectPoints(lines[3].exact_points, {{o, r}, {o, 512 - r}});
}

TEST(BaseSideView, DepthCornerLinesAndChamferLine) {
  Drawing d;
  StandParams p = DefaultStand();
  p.base_corner_kind = 2;
  p.base_chamfer = 1;
  DrawBaseSideView(d.dc, p);
  // The base's own thickness (3 cm) high, 14 cm wide; corner lines at 2 cm, chamfer at 0.5 cm.
  const double T = 3 * kUnit, c = 2 * kUnit, e = 0.5 * kUnit;
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 1u);
  ExpectPoints(polylines[0].exact_points, {{0, 0}, {512, 0}, {512, T}, {0, T}, {0, 0}});
  auto lines = d.Of(DrawOp::line);
  ASSERT_EQ(lines.size(), 3u);
  ExpectPoints(lines[0].exact_points, {{c, 0}, {c, T}});
  ExpectPoints(lines[1].exact_points, {{512 - c, 0}, {512 - c, T}});
  ExpectPoints(lines[2].exact_points, {{0, e}, {512, e}});
}

TEST(BaseTopView, TheBaseIsBaseSizeAcrossWithTheBoardsAboutItsCentre) {
  Drawing d;
  StandParams p = DefaultStand();
  p.board_size = 10;  // a 14 cm base under a 10 cm board
  p.board_pos_z[0] = p.board_pos_z[1] = 0;
  DrawBaseTopView(d.dc, p);
  const double B = 14 * 51.2, h = B / 2;
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 1u);
  ExpectPoints(polylines[0].exact_points, {{0, 0}, {B, 0}, {B, B}, {0, B}, {0, 0}});
  // The board's canvas is centred on the base: its screws 128 units either side of h.
  ExpectPoints(d.CrossCentres(), {{h - 128, h}, {h + 128, h}, {h - 128, h}, {h + 128, h}});
  ExpectBox(d.Of(DrawOp::arc)[0].exact_box, h - 51.2, h - 51.2, h + 51.2, h + 51.2);
}

TEST(PartDrawing, BoardWithoutOutlinesIsThePlainSquareWithCrossesOnItsBottom) {
  Drawing d;
  auto outlines = std::make_unique<OutlineList>();
  DrawPartDrawing(d.dc, DefaultStand(), *outlines, 0);
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].points, kSquare);
  EXPECT_EQ(polylines[0].pen, PenKind::drawing);
  ExpectPoints(d.CrossCentres(), {{128, 512}, {384, 512}});
}

TEST(PartDrawing, BoardOutlinesOverAGraySquareWithCrossesOnTheLowestPoint) {
  Drawing d;
  auto outlines = std::make_unique<OutlineList>();
  outlines->outlines[0].points = {{100, 100}, {400, 100}, {400, 383}, {100, 383}, {100, 100}};
  outlines->outlines[0].is_outer = 1;
  outlines->outlines[1].points = {{200, 200}, {300, 200}, {250, 250}, {200, 200}};
  outlines->count = 2;
  StandParams p = DefaultStand();
  p.board_flags[1] = 2;  // reversing does not move the board's own marks
  p.screw_x[1][0] = 150;
  DrawPartDrawing(d.dc, p, *outlines, 1);
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 3u);
  EXPECT_EQ(polylines[0].points, kSquare);
  EXPECT_EQ(polylines[0].pen, PenKind::gray);
  EXPECT_EQ(polylines[1].pen, PenKind::drawing);
  EXPECT_EQ(polylines[2].points.size(), 4u);
  ExpectPoints(d.CrossCentres(), {{150, 383}, {384, 383}});
}

TEST(PartDrawing, PillarFrontAndTopViews) {
  StandParams p = DefaultStand(2);  // 5.5 × 12, corner 1
  {
    Drawing d;
    auto none = std::make_unique<OutlineList>();
    DrawPartDrawing(d.dc, p, *none, 0);
    // W = 5.5 cm, H = 12 cm, no corner lines for a plain pillar.
    const double W = 5.5 * kUnit, H = 12 * kUnit;
    auto polylines = d.Of(DrawOp::polyline);
    ASSERT_EQ(polylines.size(), 1u);
    ExpectPoints(polylines[0].exact_points, {{0, 0}, {H, 0}, {H, W}, {0, W}, {0, 0}});
    EXPECT_TRUE(d.Of(DrawOp::line).empty());
  }
  {
    Drawing d;
    auto none = std::make_unique<OutlineList>();
    DrawPartDrawing(d.dc, p, *none, 1);
    auto polylines = d.Of(DrawOp::polyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].pen, PenKind::drawing);
    // Centre e = 2.75 cm, the round pillar's 2 cm circle gray, crosses at ±66.
    const double e = 2.75 * kUnit;
    auto arcs = d.Of(DrawOp::arc);
    ASSERT_EQ(arcs.size(), 1u);
    ExpectBox(arcs[0].exact_box, e - kUnit, e - kUnit, e + kUnit, e + kUnit);
    EXPECT_EQ(arcs[0].pen, PenKind::gray);
    ExpectPoints(d.CrossCentres(), {{e - 66, e - 66}, {e + 66, e - 66}, {e + 66, e + 66}, {e - 66, e + 66}});
  }
  {
    Drawing d;
    auto none = std::make_unique<OutlineList>();
    p.pillar_corner_kind = 1;
    DrawPartDrawing(d.dc, p, *none, 0);
    // Where the 1 cm corner cuts meet the faces: 1 cm and 4.5 cm across.
    auto lines = d.Of(DrawOp::line);
    ASSERT_EQ(lines.size(), 2u);
    ExpectPoints(lines[0].exact_points, {{0, kUnit}, {12 * kUnit, kUnit}});
    ExpectPoints(lines[1].exact_points, {{0, 4.5 * kUnit}, {12 * kUnit, 4.5 * kUnit}});
  }
}

TEST(TemplatePages, DrawingsStartAtTheirPagePointsAndThePageEndsInPageUnits) {
  RecordingPage page(
      "[Design]\nBaseText=60,360,台座\nBasePosition1=300,420\nBasePosition2=300,1310\n"
      "LeftText=30,40,前\nLeftPosition=300,10\nRightPosition=300,850\n"
      "[Design2]\nLeftPosition=100,100\n");
  StandParams p = DefaultStand();
  PrintSources s;
  s.params = &p;
  DrawBaseTemplatePage(page.ctx, s);
  EXPECT_FALSE(page.dc.mapping().template_units);
  bool top = false, side = false;
  for (const DrawCall& c : page.record) {
    if (c.op == DrawOp::text) {
      EXPECT_FALSE(c.template_units);
    }
    if (c.template_units && c.page_origin == QPoint(300, 420)) top = true;
    if (c.template_units && c.page_origin == QPoint(300, 1310)) side = true;
  }
  EXPECT_TRUE(top);
  EXPECT_TRUE(side);

  page.record.clear();
  DrawPartsTemplatePage(page.ctx, s);
  EXPECT_FALSE(page.dc.mapping().template_units);
  int left = 0, right = 0;
  for (const DrawCall& c : page.record) {
    left += c.template_units && c.page_origin == QPoint(300, 10);
    right += c.template_units && c.page_origin == QPoint(300, 850);
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
  ASSERT_EQ(page.Calls(DrawOp::text).size(), 1u);  // no RightText: no caption

  // A pillar stand reads "Design2": only its left drawing.
  page.record.clear();
  p = DefaultStand(2);
  DrawPartsTemplatePage(page.ctx, s);
  EXPECT_TRUE(page.Calls(DrawOp::text).empty());
  for (const DrawCall& c : page.record) {
    EXPECT_EQ(c.page_origin, QPoint(100, 100));
  }
}

}  // namespace
