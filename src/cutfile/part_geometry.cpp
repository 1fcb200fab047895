/*
 * Turns the template figures of each part into millimetre polygons, drill points and mark lines.
 * Work stays in template units while arcs are split into chords and strokes are chained; points
 * are scaled to millimetres only as they enter the result. FromFigures sorts figures by role, and
 * StandPartGeometry calls it once per part with one shared scale.
 */
#include "cutfile/part_geometry.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/string_table.h"
#include "print/template_shapes.h"

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The points of a stroke in drawing order, arcs as chords.
std::vector<QPointF> StrokePoints(const TemplateStroke& s, double arc_error_units) {
  if (s.kind != TemplateStroke::arc) return s.points;
  const QPointF c = s.box.center();
  const double rx = s.box.width() / 2, ry = s.box.height() / 2;
  // Counter-clockwise on the page (y down): the angle grows with -y.
  auto angle = [&](QPointF q) { return std::atan2(-(q.y() - c.y()), q.x() - c.x()); };
  double from = 0, sweep = kTwoPi;
  // Equal start and end points mean the whole ellipse, drawn from angle 0.
  if (s.start != s.end) {
    from = angle(s.start);
    // The difference of two atan2 angles can be as low as minus a full turn, so two turns are
    // added to keep fmod's argument positive. From 170 to -170 degrees: -340 + 720 = 380, which
    // leaves a sweep of 20.
    sweep = std::fmod(angle(s.end) - from + 2 * kTwoPi, kTwoPi);
    if (sweep <= 0) sweep = kTwoPi;
  }
  const double r = std::max({rx, ry, 1e-9});
  // A chord spanning an angle s strays r(1 - cos(s/2)) from its arc; this solves for s, with the
  // larger radius standing for an ellipse. With r = 100 and an error of 0.5, s is about 0.2 rad,
  // so a full turn takes 32 chords. The lower bound of -1 keeps acos defined when the error
  // exceeds the diameter.
  const double step = 2 * std::acos(std::max(-1.0, 1 - arc_error_units / r));
  // At most a chord every thousandth of a turn: a huge arc of a damaged record stays small.
  const int n = std::max(2, static_cast<int>(std::ceil(sweep / std::max(step, kTwoPi / 1000))));
  std::vector<QPointF> pts;
  pts.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = from + sweep * i / n;
    pts.emplace_back(c.x() + rx * std::cos(a), c.y() - ry * std::sin(a));
  }
  return pts;
}

// The distance is in template units, so it must be tested before scaling to millimetres.
bool Near(QPointF a, QPointF b) { return QLineF(a, b).length() < 0.5; }

// A figure's strokes joined end to end into one run of points (closed when the run ends
// where it began). Strokes are taken in any order and direction.
std::vector<QPointF> ChainStrokes(const TemplateFigure& f, double arc_error_units) {
  std::vector<std::vector<QPointF>> rest;
  for (const TemplateStroke& s : f.strokes) rest.push_back(StrokePoints(s, arc_error_units));
  // Needs at least one stroke; FromFigures skips figures without any.
  std::vector<QPointF> run = rest.front();
  rest.erase(rest.begin());
  while (!rest.empty()) {
    bool joined = false;
    for (auto it = rest.begin(); it != rest.end(); ++it) {
      if (it->empty()) continue;
      // Turned round on trial: if neither end fits, the stroke stays reversed, which does no harm
      // since its direction is free.
      if (!Near(it->front(), run.back())) std::reverse(it->begin(), it->end());
      if (Near(it->front(), run.back())) {
        // The stroke's first point is left out because it coincides with the run's end. The erase
        // invalidates the iterator, so the search starts afresh from the new end.
        run.insert(run.end(), it->begin() + 1, it->end());
        rest.erase(it);
        joined = true;
        break;
      }
    }
    // Nothing continues the run, so the remaining strokes are not part of what is returned.
    if (!joined) break;
  }
  return run;
}

CutPoint Mm(QPointF q, double mm) { return {q.x() * mm, q.y() * mm}; }

Polygon ClosedPolygon(const std::vector<QPointF>& run, double mm) {
  Polygon out;
  for (QPointF q : run) {
    CutPoint c = Mm(q, mm);
    // Repeated points would make edges of no length.
    if (!out.empty() && std::abs(out.back().x - c.x) < 1e-9 && std::abs(out.back().y - c.y) < 1e-9) continue;
    out.push_back(c);
  }
  // Drops the closing point, as a Polygon joins its last point to its first by itself. The limit
  // is wider than above because a full turn's sine and cosine do not return exactly to the start.
  if (out.size() > 1 && std::abs(out.back().x - out.front().x) < 1e-6 && std::abs(out.back().y - out.front().y) < 1e-6)
    out.pop_back();
  return out;
}

PartGeometry FromFigures(std::string name, const std::vector<TemplateFigure>& figures, double mm,
                         double arc_error_mm) {
  PartGeometry g;
  g.name = std::move(name);
  // Strokes are split into chords before scaling, so the tolerance has to be in their units.
  const double arc_error_units = arc_error_mm / mm;
  for (const TemplateFigure& f : figures) {
    if (f.strokes.empty()) continue;
    switch (f.role) {
      case FigureRole::construction: break;
      case FigureRole::outer_edge:
      case FigureRole::cut_out: {
        Polygon poly = ClosedPolygon(ChainStrokes(f, arc_error_units), mm);
        if (poly.size() < 3) break;
        (f.role == FigureRole::outer_edge ? g.outer_edges : g.cut_outs).push_back(std::move(poly));
        break;
      }
      case FigureRole::screw_hole: g.drills.push_back(Mm(f.centre, mm)); break;
      case FigureRole::mark: {
        const std::vector<QPointF> run = ChainStrokes(f, arc_error_units);
        // The run's open ends are the sign that the strokes form no closed shape; the partial run
        // is then discarded and the strokes are read again one by one.
        if (f.strokes.size() > 1 && !Near(run.front(), run.back())) {
          // Strokes that do not join (a cross): each a line of its own.
          for (const TemplateStroke& s : f.strokes) {
            std::vector<CutPoint> line;
            for (QPointF q : StrokePoints(s, arc_error_units)) line.push_back(Mm(q, mm));
            g.open_marks.push_back(std::move(line));
          }
        } else if (run.size() > 2 && Near(run.front(), run.back())) {
          // ClosedPolygon takes off the repeated end point, which open marks keep.
          g.closed_marks.push_back(ClosedPolygon(run, mm));
        } else {
          std::vector<CutPoint> line;
          for (QPointF q : run) line.push_back(Mm(q, mm));
          g.open_marks.push_back(std::move(line));
        }
        break;
      }
    }
  }
  return g;
}

}  // namespace

// A board size of 64 gives 640 / 512 = 1.25 mm per unit.
double MillimetresPerUnit(const StandParams& p) { return static_cast<double>(p.board_size) * 10.0 / 512.0; }

std::vector<PartGeometry> StandPartGeometry(const StandParams& p, const BoardOutlines& outlines,
                                            double arc_error_mm) {
  const double mm = MillimetresPerUnit(p);
  std::vector<PartGeometry> parts;
  parts.push_back(FromFigures(ResourceString("cut.part.base"), BaseTopFigures(p), mm, arc_error_mm));
  if (p.stand_type == 2) {
    static const OutlineList kNone;
    parts.push_back(FromFigures(ResourceString("cut.part.pillar_front"), PartFigures(p, kNone, 0), mm, arc_error_mm));
    parts.push_back(FromFigures(ResourceString("cut.part.pillar_top"), PartFigures(p, kNone, 1), mm, arc_error_mm));
  } else {
    const char* names[2] = {"cut.part.front_board", "cut.part.back_board"};
    for (int i = 0; i < 2; ++i) {
      parts.push_back(FromFigures(ResourceString(names[i]), PartFigures(p, outlines.lists[i], i), mm, arc_error_mm));
      // Set for each board separately: one may have traced outlines while the other has none.
      parts.back().traced = outlines.lists[i].count > 0;
    }
  }
  return parts;
}
