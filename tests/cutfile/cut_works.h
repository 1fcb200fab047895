#pragma once
// Works for the cut file tests, opened as the program opens them (record, designs beside
// the work, traced outlines), and what their printed templates draw, sampled in millimetres.

#include <algorithm>
#include <cmath>
#include <ostream>
#include <unordered_map>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cutfile/cut_file.h"
#include "cutfile/part_geometry.h"
#include "model/stand_record.h"
#include "preview3d/work_preview.h"
#include "print/template_shapes.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

struct CutWorkCase {
  std::string name;
  int stand_type = 1;
  std::string front_design;  // a sample of Pelfin_sample, or none
  std::string back_design;   // with a front design: the boards have one design each
  uint8_t front_flags = 0;   // 2 reversed, 4 the outside of the design
  uint8_t back_flags = 0;
  int base_corner_kind = 0;
  bool chamfer = false;
  int pillar_corner_kind = 1;
};

inline CutWorkCase Case(std::string name, int type, std::string front = "", std::string back = "", uint8_t front_flags = 0,
                 uint8_t back_flags = 0, int base_corner_kind = 0, bool chamfer = false, int pillar_corner_kind = 1) {
  return {std::move(name), type, std::move(front), std::move(back), front_flags, back_flags, base_corner_kind, chamfer,
          pillar_corner_kind};
}

inline std::ostream& operator<<(std::ostream& os, const CutWorkCase& c) { return os << c.name; }

// The work written into `dir` and opened; false with gtest's failure when it cannot be.
inline bool OpenCutWork(const CutWorkCase& c, const TempDir& dir, WorkPreview& w) {
  StandParams p = ShippedStand(c.stand_type);
  p.board_flags[0] = c.front_flags;
  p.board_flags[1] = c.back_flags;
  p.base_corner_kind = static_cast<uint8_t>(c.base_corner_kind);
  p.base_chamfer = c.chamfer ? 1 : 0;
  p.pillar_corner_kind = static_cast<uint8_t>(c.pillar_corner_kind);
  p.design_count = c.back_design.empty() ? 1 : 2;
  const std::filesystem::path work = dir / "work.idd";
  WriteStandParamsFile(work, p);
  const std::filesystem::path samples = BuiltProgram("Pelfin_sample");
  if (!c.front_design.empty()) std::filesystem::copy_file(samples / (c.front_design + ".bmp"), dir / "work_1.bmp");
  if (!c.back_design.empty()) std::filesystem::copy_file(samples / (c.back_design + ".bmp"), dir / "work_2.bmp");
  std::filesystem::create_directories(dir / "temp");
  std::string error;
  return OpenWorkPreview(w, work, BuiltProgram(""), dir / "temp", false, error);
}

// What the template draws of one figure, as polylines in millimetres with a point at least
// every `step` mm (from the page calls the figures are drawn with, arcs by their angles).
struct TemplateLine {
  std::vector<CutPoint> points;
  FigureRole role;
  int figure = 0;
};

inline std::vector<TemplateLine> SampleFigures(const std::vector<TemplateFigure>& figures, double mm, double step) {
  std::vector<TemplateLine> out;
  for (std::size_t fi = 0; fi < figures.size(); ++fi) {
    std::vector<DrawCall> calls;
    PageDevice dc(nullptr, &calls);
    DrawFigures(dc, {figures[fi]});
    for (const DrawCall& c : calls) {
      TemplateLine line{{}, figures[fi].role, static_cast<int>(fi)};
      auto add = [&](QPointF q) { line.points.push_back({q.x() * mm, q.y() * mm}); };
      if (c.op == DrawOp::arc) {
        const QRectF b = c.exact_box;
        const double a0 = c.start16 / 16.0 * M_PI / 180, span = c.span16 / 16.0 * M_PI / 180;
        const double length = span * std::max(b.width(), b.height()) / 2 * mm;
        const int n = std::max(16, static_cast<int>(length / step));
        for (int i = 0; i <= n; ++i) {
          const double a = a0 + span * i / n;
          add({b.center().x() + b.width() / 2 * std::cos(a), b.center().y() - b.height() / 2 * std::sin(a)});
        }
      } else {
        for (std::size_t i = 0; i + 1 < c.exact_points.size(); ++i) {
          const QPointF p = c.exact_points[i], q = c.exact_points[i + 1];
          const double length = std::hypot(q.x() - p.x(), q.y() - p.y()) * mm;
          const int n = std::max(1, static_cast<int>(length / step));
          for (int k = (i == 0 ? 0 : 1); k <= n; ++k) add(p + (q - p) * (static_cast<double>(k) / n));
        }
      }
      out.push_back(std::move(line));
    }
  }
  return out;
}

// The template figures of every part, in the parts' order (base, then the two boards or the
// pillar's two views).
inline std::vector<std::vector<TemplateFigure>> TemplateFiguresOfParts(const StandParams& p, const BoardOutlines& o) {
  static const OutlineList kNone;
  std::vector<std::vector<TemplateFigure>> parts{BaseTopFigures(p)};
  for (int side = 0; side < 2; ++side) parts.push_back(PartFigures(p, p.stand_type == 2 ? kNone : o.lists[side], side));
  return parts;
}

// Segments in a grid of cells, for nearest-distance queries.
class SegmentIndex {
 public:
  explicit SegmentIndex(double cell = 1.0) : cell_(cell) {}
  void Add(CutPoint a, CutPoint b, int tag) {
    const int id = static_cast<int>(segs_.size());
    segs_.push_back({a, b, tag});
    const int c0 = Cell(std::min(a.x, b.x)), c1 = Cell(std::max(a.x, b.x));
    const int r0 = Cell(std::min(a.y, b.y)), r1 = Cell(std::max(a.y, b.y));
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) grid_[Key(c, r)].push_back(id);
  }
  void AddRing(const std::vector<CutPoint>& pts, bool closed, int tag) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) Add(pts[i], pts[i + 1], tag);
    if (closed && pts.size() > 2) Add(pts.back(), pts.front(), tag);
  }
  // The distance to the nearest segment of `tag` (any tag when -1) within `reach`, else reach.
  double Nearest(CutPoint p, double reach, int tag = -1) const {
    double best = reach;
    const int c0 = Cell(p.x - reach), c1 = Cell(p.x + reach), r0 = Cell(p.y - reach), r1 = Cell(p.y + reach);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        auto it = grid_.find(Key(c, r));
        if (it == grid_.end()) continue;
        for (int id : it->second)
          if (tag < 0 || segs_[id].tag == tag) best = std::min(best, Distance(p, segs_[id].a, segs_[id].b));
      }
    return best;
  }
  struct Seg {
    CutPoint a, b;
    int tag;
  };
  const std::vector<Seg>& segments() const { return segs_; }
  // Pairs of segments of different rings that cross (touching ends of neighbours excluded).
  int Crossings(const std::vector<int>& ring_of) const {
    int n = 0;
    for (const auto& [key, ids] : grid_)
      for (std::size_t i = 0; i < ids.size(); ++i)
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
          const int a = ids[i], b = ids[j];
          if (ring_of[a] == ring_of[b]) continue;
          if (Cross(segs_[a].a, segs_[a].b, segs_[b].a, segs_[b].b)) ++n;
        }
    return n;
  }

  static double Distance(CutPoint p, CutPoint a, CutPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
  }
  static bool Cross(CutPoint p1, CutPoint p2, CutPoint q1, CutPoint q2) {
    auto orient = [](CutPoint a, CutPoint b, CutPoint c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    const double d1 = orient(q1, q2, p1), d2 = orient(q1, q2, p2), d3 = orient(p1, p2, q1), d4 = orient(p1, p2, q2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
  }

 private:
  int Cell(double v) const { return static_cast<int>(std::floor(v / cell_)); }
  static long long Key(int c, int r) { return (static_cast<long long>(c) << 32) ^ static_cast<unsigned>(r); }
  double cell_;
  std::vector<Seg> segs_;
  std::unordered_map<long long, std::vector<int>> grid_;
};
