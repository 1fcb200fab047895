// The cut files of a table of works, read back as a cutter's software would: the SVG
// rendered at 300 dpi by rsvg-convert, the DXF read by ezdxf. Every cut lies on the printed
// template's geometry, every template contour is cut in its group, every cut path is closed
// and no two cross.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "cutfile/dxf_writer.h"
#include "cutfile/path_ops.h"
#include "cutfile/svg_writer.h"
#include "cut_works.h"
#include "cutfile/path_measure.h"

namespace fs = std::filesystem;

namespace {

// How far a cut may lie from the template: the smoothing's tolerance (the file's curves
// become chords within 0.002 mm in the DXF). The template's pixel corners may lie up to half
// a pixel step further from the cut (SheetTemplate::corner_slack).
constexpr double kTolerance = 0.1;
constexpr double kDxfSlack = 0.002;
// A rendered pixel's centre lies within half a hairline and half a pixel's diagonal of the
// line it shows.
constexpr double kPixelMm = 25.4 / 300;
constexpr double kPixelSlack = 0.0125 + kPixelMm * 0.7072;

enum Tag { kInner = 0, kOuter = 1 };

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

bool HaveRsvg() { return Shell("command -v rsvg-convert >/dev/null 2>&1") == 0; }

// ezdxf's reading as JSON; nullopt (and the reason) when no Python has ezdxf.
std::optional<nlohmann::json> ReadDxf(const fs::path& dxf, const fs::path& json, std::string& why) {
  const std::string script = std::string(PELFIN_CUTFILE_TEST_DIR) + "/read_dxf.py";
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const int rc = Shell(std::string(python) + " " + script + " '" + dxf.string() + "' > '" + json.string() + "' 2>/dev/null");
    if (rc == 0) return nlohmann::json::parse(Slurp(json));
    if (rc != 77 && rc != 127) {
      why = std::string(python) + " could not read the DXF (exit " + std::to_string(rc) + ")";
      return nlohmann::json();
    }
  }
  why = "no python3 with ezdxf (python3-ezdxf)";
  return std::nullopt;
}

// The template's cut geometry of one sheet, where the parts lie on it.
struct SheetTemplate {
  SegmentIndex cuts{1.0};  // tagged kInner / kOuter
  struct Expected {
    CutPoint at;
    Tag tag;
  };
  std::vector<Expected> must_cut;  // template points that the cutter must cut, in their group
  // Half the traced outlines' pixel step: how much further than the tolerance a pixel corner
  // of the template may lie from the smoothed cut (0 with nothing traced).
  double corner_slack = 0;
};

SheetTemplate TemplateOfSheet(const CutWork& work, const std::vector<PlacedPiece>& sheet, const StandParams& p,
                              const BoardOutlines& outlines, double drill) {
  SheetTemplate t;
  const double mm = MillimetresPerUnit(p);
  const auto figures = TemplateFiguresOfParts(p, outlines);
  const auto parts = StandPartGeometry(p, outlines);
  for (const PlacedPiece& at : sheet) {
    const auto& figs = figures[static_cast<std::size_t>(at.piece)];
    const PartGeometry& part = parts[static_cast<std::size_t>(at.piece)];
    if (part.traced) {
      std::vector<Polygon> rings = part.outer_edges;
      rings.insert(rings.end(), part.cut_outs.begin(), part.cut_outs.end());
      const double step = pelfin::cutfile::test::ShortestEdge(rings);
      if (std::isfinite(step)) t.corner_slack = std::max(t.corner_slack, step / 2);
    }
    // What is cut away: a template point inside another cut-out or a drill hole (by more than
    // the tolerance) is cut away with it, not cut along.
    std::vector<Polygon> removed = part.cut_outs;
    for (CutPoint c : part.drills) removed.push_back(FlattenPath(CirclePath(c, drill / 2), 0.001));
    SegmentIndex removed_edges(1.0);
    for (std::size_t i = 0; i < removed.size(); ++i) removed_edges.AddRing(removed[i], true, static_cast<int>(i));
    auto cut_away = [&](CutPoint q, const Polygon* own) {
      for (std::size_t i = 0; i < removed.size(); ++i)
        if (&removed[i] != own && Inside(removed[i], q) && removed_edges.Nearest(q, 1, static_cast<int>(i)) > kTolerance)
          return true;
      return false;
    };
    std::vector<TemplateLine> lines = SampleFigures(figs, mm, 0.25);
    for (CutPoint c : part.drills) {
      TemplateLine circle{FlattenPath(CirclePath(c, drill / 2), 0.001), FigureRole::cut_out, -1};
      circle.points.push_back(circle.points.front());
      lines.push_back(std::move(circle));
    }
    for (const TemplateLine& line : lines) {
      if (line.role != FigureRole::outer_edge && line.role != FigureRole::cut_out) continue;
      const Tag tag = line.role == FigureRole::outer_edge ? kOuter : kInner;
      std::vector<CutPoint> moved;
      for (CutPoint q : line.points) moved.push_back({q.x + at.dx, q.y + at.dy});
      t.cuts.AddRing(moved, false, tag);
      // Which removed polygon this line is the edge of, so it does not count as cut away by itself.
      const Polygon* own = nullptr;
      if (tag == kInner && !line.points.empty())
        for (const Polygon& r : removed)
          for (CutPoint v : r)
            if (std::hypot(v.x - line.points.front().x, v.y - line.points.front().y) < 0.05) own = &r;
      for (std::size_t i = 0; i < line.points.size(); ++i)
        if (!cut_away(line.points[i], own)) t.must_cut.push_back({moved[i], tag});
    }
  }
  return t;
}

const CutWorkCase kCases[] = {
    Case("design_stand_blank_boards", 1),
    Case("design_stand_straight_base_chamfered", 1, "hearts", "", 0, 0, 1, true),
    Case("design_stand_round_base_chamfered", 1, "flowers", "", 0, 0, 2, true),
    Case("pillar_stand_straight", 2, "", "", 0, 0, 1, true, 1),
    Case("pillar_stand_round", 2, "", "", 0, 0, 2, true, 2),
    Case("pillar_stand_square", 2, "", "", 0, 0, 0, false, 0),
    Case("sample_bird", 1, "bird"),
    Case("sample_butterfly", 1, "butterfly"),
    Case("sample_cat", 1, "cat"),
    Case("sample_fish", 1, "fish"),
    Case("sample_moon", 1, "moon"),
    Case("sample_stars", 1, "stars"),
    Case("sample_tree", 1, "tree"),
    Case("reversed_front_board", 1, "butterfly", "", 2, 0, 1, false),
    Case("reversed_boards_two_designs", 1, "fish", "cat", 2, 2),
    Case("two_designs", 1, "bird", "tree"),
    Case("outside_of_the_design", 1, "stars", "", 4),
    Case("outside_reversed_two_designs", 1, "moon", "hearts", 6, 4),
};

class CutFileTable : public ::testing::TestWithParam<CutWorkCase> {};

TEST_P(CutFileTable, SvgAndDxfCutTheTemplatesGeometry) {
  const CutWorkCase& c = GetParam();
  TempDir dir;
  WorkPreview w;
  ASSERT_TRUE(OpenCutWork(c, dir, w));
  CutOptions o;
  o.sheet_width_mm = 450;
  o.sheet_height_mm = 300;
  const CutWork work = MakeCutWork(w.params, *w.outlines, o);
  ASSERT_TRUE(work.layout.too_big.empty());
  ASSERT_FALSE(work.layout.sheets.empty());
  std::size_t placed = 0;
  for (const auto& sheet : work.layout.sheets) placed += sheet.size();
  EXPECT_EQ(placed, work.pieces.size());
  EXPECT_EQ(work.pieces.size(), 3u);

  const bool rsvg = HaveRsvg();
  bool dxf_read = false;
  std::string dxf_why;
  for (std::size_t s = 0; s < work.layout.sheets.size(); ++s) {
    SCOPED_TRACE("sheet " + std::to_string(s + 1));
    const auto& sheet = work.layout.sheets[s];
    const SheetTemplate t = TemplateOfSheet(work, sheet, w.params, *w.outlines, o.drill_mm);
    ASSERT_FALSE(t.must_cut.empty());

    // SVG: closed paths in the cut groups, then the picture rsvg-convert makes of it.
    const std::string svg = SheetSvg(work.pieces, sheet, o.sheet_width_mm, o.sheet_height_mm, "t");
    for (const char* group : {"<g id=\"cut-inner\"", "<g id=\"cut-outer\""}) {
      const std::size_t from = svg.find(group);
      ASSERT_NE(from, std::string::npos);
      const std::string body = svg.substr(from, svg.find("\n</g>\n</g>", from) - from);
      const std::regex path("<path d=\"([^\"]*)\"");
      for (auto it = std::sregex_iterator(body.begin(), body.end(), path); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE((*it)[1].str().ends_with(" Z")) << group;
    }
    if (rsvg) {
      const fs::path svg_file = dir / "sheet.svg", png = dir / "sheet.png";
      std::ofstream(svg_file, std::ios::binary) << svg;
      ASSERT_EQ(Shell("rsvg-convert -d 300 -p 300 -b white '" + svg_file.string() + "' -o '" + png.string() + "'"), 0);
      QImage image(QString::fromStdString(png.string()));
      ASSERT_FALSE(image.isNull());
      EXPECT_NEAR(image.width(), o.sheet_width_mm / kPixelMm, 1.0);
      image = image.convertToFormat(QImage::Format_RGB32);
      // Each pixel's group: 1 blue (inner), 2 red (outer), 0 neither.
      std::vector<uint8_t> group(static_cast<std::size_t>(image.width()) * image.height(), 0);
      double worst = 0;
      long coloured = 0, off = 0;
      for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
          const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
          Tag tag;
          if (b - std::max(r, g) > 12) tag = kInner;
          else if (r - std::max(g, b) > 12) tag = kOuter;
          else continue;
          group[static_cast<std::size_t>(y) * image.width() + x] = static_cast<uint8_t>(tag + 1);
          ++coloured;
          const double d = t.cuts.Nearest({(x + 0.5) * kPixelMm, (y + 0.5) * kPixelMm}, 1.0);
          worst = std::max(worst, d);
          if (d > kTolerance + kPixelSlack) ++off;
        }
      }
      EXPECT_GT(coloured, 1000);
      std::cout << c.name << " sheet " << s + 1 << ": rendered cut pixels at most " << worst << " mm from the template\n";
      EXPECT_EQ(off, 0) << "coloured pixels further than " << kTolerance + kPixelSlack << " mm from the template (worst "
                        << worst << " mm)";
      long missed = 0;
      const double near = kTolerance + t.corner_slack + kPixelSlack;
      const int reach = static_cast<int>(std::ceil(near / kPixelMm));
      for (const auto& e : t.must_cut) {
        const int cx = static_cast<int>(e.at.x / kPixelMm), cy = static_cast<int>(e.at.y / kPixelMm);
        bool hit = false;
        for (int dy = -reach; dy <= reach && !hit; ++dy)
          for (int dx = -reach; dx <= reach && !hit; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
            if (std::hypot((x + 0.5) * kPixelMm - e.at.x, (y + 0.5) * kPixelMm - e.at.y) > near) continue;
            hit = group[static_cast<std::size_t>(y) * image.width() + x] == e.tag + 1;
          }
        if (!hit) ++missed;
      }
      EXPECT_EQ(missed, 0) << "template points without a cut of their group nearby, of " << t.must_cut.size();
    }

    // DXF, read back by ezdxf.
    const fs::path dxf_file = dir / "sheet.dxf";
    std::ofstream(dxf_file, std::ios::binary) << SheetDxf(work.pieces, sheet, o.sheet_width_mm, o.sheet_height_mm, kDxfSlack);
    const auto dxf = ReadDxf(dxf_file, dir / "sheet.json", dxf_why);
    if (!dxf) continue;
    ASSERT_TRUE(dxf->is_object()) << dxf_why;
    dxf_read = true;
    EXPECT_EQ((*dxf)["insunits"], 4);
    EXPECT_EQ((*dxf)["audit_errors"], 0);
    EXPECT_EQ((*dxf)["other"], 0);
    for (const char* layer : {"CUT_INNER", "CUT_OUTER", "MARK"})
      EXPECT_NE(std::find((*dxf)["layers"].begin(), (*dxf)["layers"].end(), layer), (*dxf)["layers"].end());
    SegmentIndex read(1.0);
    std::vector<int> ring_of;
    double worst = 0;
    int ring = 0;
    for (const auto& pl : (*dxf)["polylines"]) {
      const std::string layer = pl["layer"];
      if (layer == "MARK") continue;
      ASSERT_TRUE(layer == "CUT_INNER" || layer == "CUT_OUTER") << layer;
      EXPECT_TRUE(pl["closed"].get<bool>()) << layer;
      std::vector<CutPoint> pts;
      for (const auto& q : pl["points"]) pts.push_back({q[0].get<double>(), o.sheet_height_mm - q[1].get<double>()});
      for (CutPoint q : pts) worst = std::max(worst, t.cuts.Nearest(q, 1.0));
      const std::size_t before = read.segments().size();
      read.AddRing(pts, true, layer == "CUT_INNER" ? kInner : kOuter);
      ring_of.resize(read.segments().size(), ring);
      EXPECT_GT(read.segments().size(), before);
      ++ring;
    }
    EXPECT_LE(worst, kTolerance + kDxfSlack) << "a DXF vertex this far from the template";
    std::cout << c.name << " sheet " << s + 1 << ": DXF vertices at most " << worst << " mm from the template\n";
    EXPECT_EQ(read.Crossings(ring_of), 0);
    long missed = 0;
    double worst_miss = 0;
    for (const auto& e : t.must_cut) {
      const double d = read.Nearest(e.at, 1.0, e.tag);
      worst_miss = std::max(worst_miss, d);
      if (d > kTolerance + t.corner_slack + kDxfSlack) ++missed;
    }
    EXPECT_EQ(missed, 0) << "template points without a DXF cut of their layer within the tolerance (worst "
                         << worst_miss << " mm) of " << t.must_cut.size();
    std::cout << c.name << " sheet " << s + 1 << ": template points at most " << worst_miss
              << " mm from a DXF cut of their layer\n";
  }
  if (!rsvg || !dxf_read)
    GTEST_SKIP() << (rsvg ? "" : "no rsvg-convert (librsvg2-bin): the SVG was not rendered; ") << dxf_why;
}

INSTANTIATE_TEST_SUITE_P(Works, CutFileTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
