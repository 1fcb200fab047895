#include "print/template_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  std::vector<QPoint> CrossCentres() const {
    std::vector<QPoint> out;
    auto lines = Of(DrawOp::line);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      QPoint a = lines[i].points[0], b = lines[i].points[1];
      QPoint c = lines[i + 1].points[0], d = lines[i + 1].points[1];
      QPoint m1 = (a + b) / 2, m2 = (c + d) / 2;
      bool screw = a.x() == b.x() && b.y() - a.y() == 12 && c.y() == d.y() && d.x() - c.x() == 12;
      bool diagonal = b - a == QPoint(12, 12) && d - c == QPoint(-12, 12);
      if ((screw || diagonal) && m1 == m2) {
        out.push_back(m1);
        ++i;
      }
    }
    return out;
  }
};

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
  // The round pillar: r = trunc(2 × 0.5 × 512 / 14) = 36, gray, a whole circle.
  auto arcs = d.Of(DrawOp::arc);
  ASSERT_GE(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].box, (BoxCorners{220, 220, 292, 292}));
  EXPECT_EQ(arcs[0].pen, PenKind::gray);
  EXPECT_EQ(arcs[0].span16, 360 * 16);
  // Screw crosses of both boards, twice on the same spots.
  EXPECT_EQ(d.CrossCentres(),
            (std::vector<QPoint>{{128, 256}, {384, 256}, {128, 256}, {384, 256}}));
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
  // A = 10: the round hole of switch 0.
  EXPECT_EQ(arcs[1].box, (BoxCorners{355, 246, 375, 266}));
  // k = 21: the slot spans cx - 31 ... cx + 31 with cx = 147.
  const int cx = 147;
  EXPECT_EQ(arcs[2].box, (BoxCorners{cx - 31, 246, cx - 11, 266}));
  EXPECT_EQ(arcs[3].box, (BoxCorners{cx + 11, 246, cx + 31, 266}));
  // Start and end points become counter-clockwise angles: the left half from the top
  // through the left to the bottom, the right half from the bottom through the right.
  EXPECT_EQ(arcs[2].start16, 90 * 16);
  EXPECT_EQ(arcs[2].span16, 180 * 16);
  EXPECT_EQ(arcs[3].start16, 270 * 16);
  EXPECT_EQ(arcs[3].span16, 180 * 16);
  auto lines = d.Of(DrawOp::line);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2].points, (std::vector<QPoint>{{cx - 21, 246}, {cx + 21, 246}}));
  EXPECT_EQ(lines.back().points, (std::vector<QPoint>{{cx - 21, 266}, {cx + 21, 266}}));
  EXPECT_EQ(lines.back().pen, PenKind::gray);
}

TEST(BaseTopView, ScrewCrossesFollowReversalAndBoardPositions) {
  Drawing d;
  StandParams p = DefaultStand();
  p.board_flags[0] = 2;  // front design reversed
  p.board_pos_z[0] = -3;
  p.board_pos_z[1] = 3;
  DrawBaseTopView(d.dc, p);
  EXPECT_EQ(d.CrossCentres(),
            (std::vector<QPoint>{{383, 365}, {127, 365}, {128, 147}, {384, 147}}));
}

TEST(BaseTopView, PillarStandHasFourDiagonalCrosses) {
  Drawing d;
  DrawBaseTopView(d.dc, DefaultStand(2));
  EXPECT_EQ(d.CrossCentres(), (std::vector<QPoint>{{190, 190}, {322, 190}, {322, 322}, {190, 322}}));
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
  // c = 73, o = 18, u = trunc(0.7 × 18) + 73 = 85.
  EXPECT_EQ(polylines[1].points,
            (std::vector<QPoint>{{85, 18}, {427, 18}, {494, 85}, {494, 427}, {427, 494}, {85, 494},
                                 {18, 427}, {18, 85}, {85, 18}}));
  EXPECT_EQ(polylines[1].pen, PenKind::drawing);
  EXPECT_EQ(polylines[2].points,
            (std::vector<QPoint>{{73, 0}, {439, 0}, {512, 73}, {512, 439}, {439, 512}, {73, 512},
                                 {0, 439}, {0, 73}, {73, 0}}));
}

TEST(BaseTopView, CurvedCornersAreQuarterArcsTurningCounterClockwise) {
  Drawing d;
  StandParams p = DefaultStand();
  p.base_corner_kind = 2;
  DrawBaseTopView(d.dc, p);
  auto arcs = d.Of(DrawOp::arc);
  // Pillar circle, four outline corners, switch hole, two slot halves.
  ASSERT_EQ(arcs.size(), 8u);
  // r = 73, D = trunc(2 × 1024 / 14) = 146.
  EXPECT_EQ(arcs[1].box, (BoxCorners{0, 0, 146, 146}));
  EXPECT_EQ(arcs[1].points, (std::vector<QPoint>{{73, 0}, {0, 73}}));
  const int expected_start[4] = {90, 0, 180, 270};  // top-left, top-right, bottom-left, bottom-right
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(arcs[1 + i].pen, PenKind::drawing);
    EXPECT_NEAR(arcs[1 + i].start16, expected_start[i] * 16, 16) << i;
    EXPECT_NEAR(arcs[1 + i].span16, 90 * 16, 16) << i;
  }
  EXPECT_EQ(arcs[4].box, (BoxCorners{366, 366, 512, 512}));
}

TEST(BaseSideView, DepthCornerLinesAndChamferLine) {
  Drawing d;
  StandParams p = DefaultStand();
  p.base_corner_kind = 2;
  p.base_chamfer = 1;
  DrawBaseSideView(d.dc, p);
  // T = trunc(1.5 × 512 / 14) = 54; c = 73; e = 18.
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].points, (std::vector<QPoint>{{0, 0}, {512, 0}, {512, 54}, {0, 54}, {0, 0}}));
  auto lines = d.Of(DrawOp::line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].points, (std::vector<QPoint>{{73, 0}, {73, 54}}));
  EXPECT_EQ(lines[1].points, (std::vector<QPoint>{{439, 0}, {439, 54}}));
  EXPECT_EQ(lines[2].points, (std::vector<QPoint>{{0, 18}, {512, 18}}));
}

TEST(PartDrawing, BoardWithoutOutlinesIsThePlainSquareWithCrossesOnItsBottom) {
  Drawing d;
  auto outlines = std::make_unique<OutlineList>();
  DrawPartDrawing(d.dc, DefaultStand(), *outlines, 0);
  auto polylines = d.Of(DrawOp::polyline);
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].points, kSquare);
  EXPECT_EQ(polylines[0].pen, PenKind::drawing);
  EXPECT_EQ(d.CrossCentres(), (std::vector<QPoint>{{128, 512}, {384, 512}}));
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
  EXPECT_EQ(d.CrossCentres(), (std::vector<QPoint>{{150, 383}, {384, 383}}));
}

TEST(PartDrawing, PillarFrontAndTopViews) {
  StandParams p = DefaultStand(2);  // 5.5 × 12, corner 1
  {
    Drawing d;
    auto none = std::make_unique<OutlineList>();
    DrawPartDrawing(d.dc, p, *none, 0);
    // W = 201, H = 438, no corner lines for a plain pillar.
    auto polylines = d.Of(DrawOp::polyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].points, (std::vector<QPoint>{{0, 0}, {438, 0}, {438, 201}, {0, 201}, {0, 0}}));
    EXPECT_TRUE(d.Of(DrawOp::line).empty());
  }
  {
    Drawing d;
    auto none = std::make_unique<OutlineList>();
    DrawPartDrawing(d.dc, p, *none, 1);
    auto polylines = d.Of(DrawOp::polyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_EQ(polylines[0].pen, PenKind::drawing);
    // Centre e = trunc(5.5 × 512 / 28) = 100, r = 36: gray circle, crosses at ±66.
    auto arcs = d.Of(DrawOp::arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].box, (BoxCorners{64, 64, 136, 136}));
    EXPECT_EQ(arcs[0].pen, PenKind::gray);
    EXPECT_EQ(d.CrossCentres(), (std::vector<QPoint>{{34, 34}, {166, 34}, {166, 166}, {34, 166}}));
  }
  {
    Drawing d;
    auto none = std::make_unique<OutlineList>();
    p.pillar_corner_kind = 1;
    DrawPartDrawing(d.dc, p, *none, 0);
    // c = 36, d = t(4.5) = 164: where the corner cuts meet the faces.
    auto lines = d.Of(DrawOp::line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (std::vector<QPoint>{{0, 36}, {438, 36}}));
    EXPECT_EQ(lines[1].points, (std::vector<QPoint>{{0, 164}, {438, 164}}));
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
