// Printed templates measured on paper: a table of works is printed to a 600-dpi PDF; every
// template feature is measured in millimetres from the drawing calls (through the printer's
// own mapping) and a few in the pixels pdftoppm renders; every line of every page is checked
// to be at least the layout's pen wide.

#include <gtest/gtest.h>

#include <QImageReader>
#include <QPdfWriter>
#include <QPageLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "print/page_mapping.h"
#include "print/print_job.h"
#include "print_fixture.h"

namespace {

constexpr int kDpi = 600;
constexpr double kMarginMm = 5;
constexpr double kTolerance = 0.1;  // mm
constexpr int kPenWidth = 2;        // page units

const char* kLayout =
    "[General]\nPenWidth=2\n"
    "[Title]\nLine=1080,56\nSchool=0,200,S\nClass=400,120,C\nNumber=720,120,N\nName=0,200,P\n"
    "[Report]\nTitlePos=60,40\nItemPos1=60,880,T\nItemLine1=60,925,1080,52,3\n"
    "[Design]\nTitlePos=60,40\nBaseText=60,360,B\nBasePosition1=300,420\nBasePosition2=300,1310\n"
    "LeftPosition=300,20\nRightPosition=300,870\n"
    "[Design2]\nLeftPosition=300,120\nRightPosition=300,960\n";
const QPoint kTop(300, 420), kSide(300, 1310);

struct Work {
  const char* name;
  int type;
  float board;
  int corner;  // 0 square, 1 octagon (straight cuts), 2 curved
  bool chamfer;
  bool reversed;
};

const Work kWorks[] = {
    {"boards 14, square", 1, 14, 0, false, false},
    {"boards 14, square, chamfer", 1, 14, 0, true, false},
    {"boards 10, octagon, chamfer, reversed", 1, 10, 1, true, true},
    {"boards 14, curved, chamfer", 1, 14, 2, true, false},
    {"boards 10, curved", 1, 10, 2, false, false},
    {"pillar 14, octagon", 2, 14, 1, false, false},
    {"pillar 10, curved, chamfer", 2, 10, 2, true, false},
};

StandParams StandOf(const Work& w) {
  StandParams p = DefaultStand(w.type);
  p.board_size = w.board;
  p.base_corner_kind = static_cast<uint8_t>(w.corner);
  p.base_chamfer = w.chamfer;
  p.pillar_corner_kind = static_cast<uint8_t>(w.corner);
  p.board_flags[0] = w.reversed ? 2 : 0;
  p.board_pos_x[0] = 0.7f;
  p.board_pos_z[0] = -1.8f;
  p.board_pos_z[1] = 1.8f;
  p.screw_x[0][0] = 100;
  p.switch_pos_x[0] = 3.3f;
  p.switch_pos_z[0] = 3.0f;
  p.switch_pos_x[1] = -3.1f;
  p.switch_pos_z[1] = -2.6f;
  return p;
}

// One printed job: its drawing calls and the device it was drawn for.
struct PrintedJob {
  RecordingPage page{kLayout};
  StandParams p;
  std::vector<DrawCall> record;
  std::filesystem::path pdf;
  std::vector<QImage> pages;  // rendered at 600 dpi, when pdftoppm is there

  PrintedJob(const StandParams& params, int kinds) : p(params) {
    PrintSources s;
    s.params = &p;
    pdf = page.dir / "job.pdf";
    QPdfWriter writer(QString::fromStdString(pdf.string()));
    writer.setResolution(kDpi);
    // As the job's PDFs are laid out: inside a 5 mm margin on every side.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    ok = PrintPages(writer, page.ctx, s, kinds, &record);
  }
  bool ok = false;

  bool Render() {
    std::string cmd = "pdftoppm -r 600 -gray -aa no -aaVector no -png '" + pdf.string() + "' '" +
                      (page.dir / "r").string() + "'";
    if (std::system(cmd.c_str()) != 0) {
      ADD_FAILURE() << cmd;
      return false;
    }
    QImageReader::setAllocationLimit(0);  // a 600-dpi A4 page is beyond the reader's default
    for (int n = 1; n <= 4; ++n) {
      QImage image;
      for (std::string name : {"r-" + std::to_string(n), "r-0" + std::to_string(n), "r-00" + std::to_string(n)})
        if (image.load(QString::fromStdString((page.dir / (name + ".png")).string()))) break;
      if (image.isNull()) break;
      // The printable area only, so that device pixels and picture pixels are the same.
      const int m = static_cast<int>(std::lround(kMarginMm / 25.4 * kDpi));
      pages.push_back(image.copy(m, m, image.width() - 2 * m, image.height() - 2 * m).convertToFormat(QImage::Format_Grayscale8));
    }
    return !pages.empty();
  }

  // Device pixels per page unit, and per template unit.
  double PagePixels() const { return static_cast<double>(page.ctx.device_width) / page.ctx.page_width; }
  double TemplatePixels() const { return PrinterTemplateScale(page.ctx.dpi_x, p.board_size) / 1000.0; }
  double PenPixels() const { return kPenWidth * PagePixels(); }
  // A recorded point on the device.
  QPointF Device(const DrawCall& c, QPointF q) const {
    // Page units, or another mapping of the page's own (the scale check's 1/100 mm).
    if (!c.template_units)
      return {c.mapping.origin_x + q.x() * c.mapping.scale_x, c.mapping.origin_y + q.y() * c.mapping.scale_y};
    const QPointF origin(static_cast<double>(static_cast<int64_t>(c.page_origin.x()) * page.ctx.device_width / page.ctx.page_width),
                         static_cast<double>(static_cast<int64_t>(c.page_origin.y()) * page.ctx.device_height / page.ctx.page_height));
    return origin + q * TemplatePixels();
  }
  double Mm(double template_units) const { return template_units * TemplatePixels() / kDpi * 25.4; }

  std::vector<DrawCall> At(QPoint origin, DrawOp op, std::optional<PenKind> pen = {}) const {
    std::vector<DrawCall> out;
    for (const DrawCall& c : record)
      if (c.template_units && c.page_origin == origin && c.op == op && (!pen || c.pen == *pen)) out.push_back(c);
    return out;
  }
  // The bounding box of every drawing-pen line drawn at `origin` (or only its polylines), in
  // template units.
  QRectF Extent(QPoint origin, bool polylines_only = false) const {
    QRectF box;
    for (const DrawCall& c : record) {
      if (!c.template_units || c.page_origin != origin || c.pen != PenKind::drawing) continue;
      if (polylines_only && c.op != DrawOp::polyline) continue;
      if (c.op == DrawOp::arc) box |= c.exact_box.normalized();
      if (c.op == DrawOp::line || c.op == DrawOp::polyline)
        for (QPointF q : c.exact_points) box |= QRectF(q, QSizeF(1e-9, 1e-9));
    }
    return box;
  }
};

bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

bool Ink(const QImage& im, int x, int y) {
  return x >= 0 && y >= 0 && x < im.width() && y < im.height() && qGray(im.pixel(x, y)) < 200;
}

// How many inked pixels the line through `at` in direction `dir` crosses there.
int InkRun(const QImage& im, QPointF at, QPointF dir) {
  const double len = std::hypot(dir.x(), dir.y());
  dir /= len;
  int run = 0;
  for (int sign : {1, -1}) {
    for (double s = sign > 0 ? 0 : -0.5; std::abs(s) < 60; s += sign * 0.5) {
      QPointF q = at + dir * s;
      if (!Ink(im, static_cast<int>(std::floor(q.x())), static_cast<int>(std::floor(q.y())))) break;
      ++run;
    }
  }
  return run / 2;  // half-pixel steps
}

// Every line, polyline segment and arc of the record, sampled across itself in the page's
// pixels: at least the pen wide. `page_of` says on which rendered page a call lies.
template <typename PageOf>
void ExpectEveryLineAtLeastThePen(const PrintedJob& job, PageOf page_of) {
  const double need = std::floor(job.PenPixels()) - 1;
  int sampled = 0;
  for (const DrawCall& c : job.record) {
    const std::size_t n = static_cast<std::size_t>(page_of(c));
    if (c.pen == PenKind::none || n >= job.pages.size()) continue;
    const QImage& im = job.pages[n];
    auto check = [&](QPointF at, QPointF across, const char* what) {
      ++sampled;
      EXPECT_GE(InkRun(im, at, across), need) << what << " at " << at.x() << "," << at.y();
    };
    if (c.op == DrawOp::line || c.op == DrawOp::polyline) {
      for (std::size_t i = 0; i + 1 < c.exact_points.size(); ++i) {
        QPointF a = job.Device(c, c.exact_points[i]), b = job.Device(c, c.exact_points[i + 1]);
        QPointF d = b - a;
        if (std::hypot(d.x(), d.y()) < 3 * job.PenPixels()) continue;
        check(a + d * 0.4, QPointF(-d.y(), d.x()), c.op == DrawOp::line ? "line" : "polyline");
      }
    } else if (c.op == DrawOp::arc) {
      const double mid = (c.start16 + c.span16 / 2.0) / 16.0 * std::numbers::pi / 180.0;
      QRectF b = c.exact_box.normalized();
      QPointF on(b.center().x() + b.width() / 2 * std::cos(mid), b.center().y() - b.height() / 2 * std::sin(mid));
      QPointF at = job.Device(c, on);
      check(at, at - job.Device(c, b.center()), "arc");
    }
  }
  EXPECT_GT(sampled, 10);
}

class TrueSize : public ::testing::TestWithParam<Work> {};

TEST_P(TrueSize, EveryTemplateFeatureIsTheRecordsSize) {
  const Work w = GetParam();
  PrintedJob job(StandOf(w), kTemplatePages);
  ASSERT_TRUE(job.ok);
  const StandParams& p = job.p;
  auto mm = [&](double units) { return job.Mm(units); };

  // The base from above: base_size square whatever the board's size.
  const QRectF base = job.Extent(kTop);
  EXPECT_NEAR(mm(base.width()), p.base_size * 10, kTolerance);
  EXPECT_NEAR(mm(base.height()), p.base_size * 10, kTolerance);
  const QPointF centre = base.center();

  // Gray: the round pillar's circle, switch 0's hole, switch 1's slot.
  auto gray = job.At(kTop, DrawOp::arc, PenKind::gray);
  ASSERT_EQ(gray.size(), 4u);
  EXPECT_NEAR(mm(gray[0].exact_box.width()), p.round_pillar_size * 10, kTolerance);
  EXPECT_NEAR(mm(gray[0].exact_box.center().x() - centre.x()), 0, kTolerance);
  EXPECT_NEAR(mm(gray[1].exact_box.width()), p.switch_size * 20, kTolerance);
  EXPECT_NEAR(mm(gray[1].exact_box.height()), p.switch_size * 20, kTolerance);
  EXPECT_NEAR(mm(gray[1].exact_box.center().x() - centre.x()), p.switch_pos_x[0] * 10, kTolerance);
  EXPECT_NEAR(mm(centre.y() - gray[1].exact_box.center().y()), p.switch_pos_z[0] * 10, kTolerance);
  EXPECT_NEAR(mm(gray[3].exact_box.right() - gray[2].exact_box.left()), p.switch_width * 10, kTolerance);
  EXPECT_NEAR(mm(gray[2].exact_box.height()), p.switch_size * 20, kTolerance);
  EXPECT_NEAR(mm((gray[3].exact_box.right() + gray[2].exact_box.left()) / 2 - centre.x()), p.switch_pos_x[1] * 10,
              kTolerance);

  // Screw crosses: where each board's screw hole lies on the base.
  auto lines = job.At(kTop, DrawOp::line, PenKind::drawing);
  ASSERT_GE(lines.size(), 8u);
  for (int k = 0; k < 4; ++k) {
    const QPointF at = (lines[2 * k].exact_points[0] + lines[2 * k].exact_points[1]) / 2;
    double want_x = 0, want_y = 0;
    if (p.stand_type == 2) {
      const int sx[4] = {-66, 66, 66, -66}, sy[4] = {-66, -66, 66, 66};
      want_x = sx[k] * p.board_size * 10 / 512.0;
      want_y = -sy[k] * p.board_size * 10 / 512.0;
    } else {
      const int b = k / 2, v = p.screw_x[b][k % 2];
      const int pixel = (p.board_flags[b] & 2) ? 511 - v : v;
      want_x = p.board_pos_x[b] * 10 + (pixel - 256) * p.board_size * 10 / 512.0;
      want_y = p.board_pos_z[b] * 10;
    }
    EXPECT_NEAR(mm(at.x() - centre.x()), want_x, kTolerance) << "cross " << k;
    EXPECT_NEAR(mm(centre.y() - at.y()), want_y, kTolerance) << "cross " << k;
  }

  // The chamfer line: the inset from the outline all round.
  const double inset = p.board_edge_size * 10, corner = p.base_corner * 10;
  auto polylines = job.At(kTop, DrawOp::polyline, PenKind::drawing);
  auto arcs = job.At(kTop, DrawOp::arc, PenKind::drawing);
  if (w.chamfer && w.corner == 1) {
    ASSERT_EQ(polylines.size(), 2u);
    // Distance between the top-left diagonals, x + y = const, of the chamfer and the outline.
    const QPointF a = polylines[0].exact_points.back(), b = polylines[1].exact_points.back();
    EXPECT_NEAR(mm((a.x() + a.y() - b.x() - b.y()) / std::sqrt(2.0)), inset, kTolerance);
    EXPECT_NEAR(mm(polylines[0].exact_points[0].y()), inset, kTolerance);
    EXPECT_NEAR(mm(polylines[1].exact_points[0].x()), corner, kTolerance);
  } else if (w.chamfer && w.corner == 0) {
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_NEAR(mm(polylines[0].exact_points[0].x()), inset, kTolerance);
    EXPECT_NEAR(mm(polylines[0].exact_points[0].y()), inset, kTolerance);
  } else if (w.corner == 2) {
    ASSERT_EQ(arcs.size(), w.chamfer ? 8u : 4u);
    const std::size_t outline = w.chamfer ? 4 : 0;
    EXPECT_NEAR(mm(arcs[outline].exact_box.width() / 2), corner, kTolerance);
    if (w.chamfer) {
      EXPECT_NEAR(mm(arcs[outline].exact_box.width() - arcs[0].exact_box.width()) / 2, inset, kTolerance);
      EXPECT_NEAR(mm(arcs[outline].exact_box.center().x() - arcs[0].exact_box.center().x()), 0, kTolerance);
    }
    // Tangent continuity: every arc ends where its radius is axis-parallel.
    for (const DrawCall& a : arcs)
      for (QPointF q : a.exact_points) {
        QPointF r = q - a.exact_box.center();
        EXPECT_NEAR(mm(std::min(std::abs(r.x()), std::abs(r.y()))), 0, 0.01);
      }
  }

  // The base from the side: base_size wide, base_depth high.
  const QRectF side = job.Extent(kSide);
  EXPECT_NEAR(mm(side.width()), p.base_size * 10, kTolerance);
  EXPECT_NEAR(mm(side.height()), p.base_depth * 10, kTolerance);

  // The second page: the board squares, or the pillar from the front and from above.
  if (p.stand_type == 1) {
    for (QPoint at : {QPoint(300, 20), QPoint(300, 870)}) {
      const QRectF board = job.Extent(at, true);  // the crosses stand out below the square
      EXPECT_NEAR(mm(board.width()), p.board_size * 10, kTolerance);
      EXPECT_NEAR(mm(board.height()), p.board_size * 10, kTolerance);
    }
  } else {
    const QRectF front = job.Extent({300, 120}), top = job.Extent({300, 960});
    EXPECT_NEAR(mm(front.width()), p.pillar_height * 10, kTolerance);
    EXPECT_NEAR(mm(front.height()), p.pillar_size * 10, kTolerance);
    EXPECT_NEAR(mm(top.width()), p.pillar_size * 10, kTolerance);
    auto circle = job.At({300, 960}, DrawOp::arc, PenKind::gray);
    ASSERT_EQ(circle.size(), 1u);
    EXPECT_NEAR(mm(circle[0].exact_box.width()), p.round_pillar_size * 10, kTolerance);
  }

  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm is not installed: the pixel measurements were not made";
  ASSERT_TRUE(job.Render());
  ASSERT_EQ(job.pages.size(), 2u);
  const QImage& im = job.pages[0];
  const double px_per_mm = kDpi / 25.4, pen = job.PenPixels();
  // The outline's ink, outer edge to outer edge, is the base plus one pen width.
  auto ink_box = [&](QRect region) {
    QRect box;
    for (int y = std::max(region.top(), 0); y <= std::min(region.bottom(), im.height() - 1); ++y)
      for (int x = std::max(region.left(), 0); x <= std::min(region.right(), im.width() - 1); ++x)
        if (Ink(im, x, y)) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QPointF top_origin = job.Device(job.At(kTop, DrawOp::line)[0], {0, 0});
  const QRect top_ink = ink_box(QRectF(top_origin - QPointF(30, 30), QSizeF(base.width() * job.TemplatePixels() + 60,
                                                                             base.height() * job.TemplatePixels() + 60)).toRect());
  EXPECT_NEAR((top_ink.width() - pen) / px_per_mm, p.base_size * 10, kTolerance);
  EXPECT_NEAR((top_ink.height() - pen) / px_per_mm, p.base_size * 10, kTolerance);
  const QPointF side_origin = job.Device(job.At(kSide, DrawOp::polyline)[0], {0, 0});
  const QRect side_ink = ink_box(QRectF(side_origin - QPointF(30, 30), QSizeF(side.width() * job.TemplatePixels() + 60,
                                                                               side.height() * job.TemplatePixels() + 60)).toRect());
  EXPECT_NEAR((side_ink.height() - pen) / px_per_mm, p.base_depth * 10, kTolerance);
  // Switch 0's gray hole: across its centre, the ring's two strokes lie its diameter apart.
  const QPointF hole = job.Device(gray[1], gray[1].exact_box.center());
  auto stroke_centre = [&](int dir) {
    int x = static_cast<int>(hole.x());
    const int y = static_cast<int>(hole.y());
    while (!Ink(im, x, y) && std::abs(x - hole.x()) < 400) x += dir;
    const int first = x;
    while (Ink(im, x, y)) x += dir;
    return (first + x - dir) / 2.0;
  };
  EXPECT_NEAR((stroke_centre(1) - stroke_centre(-1)) / px_per_mm, p.switch_size * 20, kTolerance);
  EXPECT_LT(qGray(im.pixel(static_cast<int>(stroke_centre(1)), static_cast<int>(hole.y()))), 200);
  EXPECT_GT(qGray(im.pixel(static_cast<int>(stroke_centre(1)), static_cast<int>(hole.y()))), 60);  // gray, not black

  // Every line of both pages at least the pen wide, each on the page it was drawn on.
  ExpectEveryLineAtLeastThePen(job, [&](const DrawCall& c) { return c.page; });
}

INSTANTIATE_TEST_SUITE_P(Works, TrueSize, ::testing::ValuesIn(kWorks), [](const auto& info) {
  std::string name;
  for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
});

TEST(PenWidth, ReachesTheReportTitleBlockAndRulingInRecordAndPixels) {
  PrintedJob job(DefaultStand(), kReportPage);
  ASSERT_TRUE(job.ok);
  int lines = 0;
  for (const DrawCall& c : job.record) {
    if (c.op != DrawOp::line && c.op != DrawOp::polyline) continue;
    ++lines;
    EXPECT_NEAR(c.pen_width, job.PenPixels(), 1e-9);
  }
  EXPECT_GT(lines, 8);  // title block and ruled box
  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm is not installed: the pixel measurements were not made";
  ASSERT_TRUE(job.Render());
  ExpectEveryLineAtLeastThePen(job, [](const DrawCall& c) { return c.page; });
}

TEST(PenWidth, GrayTemplateLinesAreAsWideAsTheDrawingPen) {
  PrintedJob job(StandOf(kWorks[3]), kTemplatePages);
  ASSERT_TRUE(job.ok);
  int gray = 0;
  for (const DrawCall& c : job.record) {
    if (c.op == DrawOp::text || c.op == DrawOp::image) continue;
    gray += c.pen == PenKind::gray;
    EXPECT_NEAR(c.pen_width, job.PenPixels(), 1e-9);
  }
  EXPECT_GE(gray, 4);
}

}  // namespace
