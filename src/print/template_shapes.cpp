#include "print/template_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "numeric/saturate.h"
#include "print/template_pages.h"

namespace {

constexpr QPointF kMarkOffsets[4] = {{-66, -66}, {66, -66}, {66, 66}, {-66, 66}};

TemplateStroke Line(QPointF a, QPointF b) { return {TemplateStroke::line, {a, b}, {}, {}, {}}; }

TemplateStroke Polyline(std::vector<QPointF> points) {
  return {TemplateStroke::polyline, std::move(points), {}, {}, {}};
}

TemplateStroke Arc(QRectF box, QPointF start, QPointF end) {
  return {TemplateStroke::arc, {}, box, start, end};
}

QRectF Box(double left, double top, double right, double bottom) {
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

TemplateStroke Circle(double cx, double cy, double r) { return Arc(Box(cx - r, cy - r, cx + r, cy + r), {}, {}); }

std::vector<QPointF> Square(double side) { return {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}}; }

TemplateStroke ReferenceSquare() {
  return {TemplateStroke::whole_unit_polyline, {{0, 0}, {512, 0}, {512, 512}, {0, 512}, {0, 0}}, {}, {}, {}};
}

TemplateFigure Figure(FigureRole role, std::vector<TemplateStroke> strokes, bool gray = false) {
  TemplateFigure f;
  f.role = role;
  f.gray = gray;
  f.strokes = std::move(strokes);
  return f;
}

TemplateFigure ScrewCross(double x, double y, FigureRole role) {
  TemplateFigure f = Figure(role, {Line({x, y - 6}, {x, y + 6}), Line({x - 6, y}, {x + 6, y})});
  f.centre = {x, y};
  return f;
}

TemplateFigure DiagonalCross(double x, double y, FigureRole role) {
  TemplateFigure f = Figure(role, {Line({x - 6, y - 6}, {x + 6, y + 6}), Line({x + 6, y - 6}, {x - 6, y + 6})});
  f.centre = {x, y};
  return f;
}

// The outline of a `side` square with corners rounded to radius r, inset by o: each corner's
// arc keeps the centre (r, r) of the outline's own corner and has radius r - o, so the inset
// line stays o from the outline and the arcs run on tangentially into the straight edges.
std::vector<TemplateStroke> RoundedSquare(double side, double o, double r) {
  r = std::max(r, o);
  const double f = side, n = 2 * r - o, m = f - 2 * r + o;
  return {Arc(Box(o, o, n, n), {r, o}, {o, r}),
          Arc(Box(m, o, f - o, n), {f - o, r}, {f - r, o}),
          Arc(Box(o, m, n, f - o), {o, f - r}, {r, f - o}),
          Arc(Box(m, m, f - o, f - o), {f - r, f - o}, {f - o, f - r}),
          Line({r, o}, {f - r, o}),
          Line({f - o, r}, {f - o, f - r}),
          Line({r, f - o}, {f - r, f - o}),
          Line({o, r}, {o, f - r})};
}

// The round pillar's circle (gray) at its diameter about (e, e).
TemplateFigure PillarCircle(const StandParams& p, double e, FigureRole role) {
  const double r = TemplateUnits(p.round_pillar_size, p.board_size) / 2;
  return Figure(role, {Circle(e, e, r)}, true);
}

// The round pillar's circle and four diagonal crosses about the square pillar's centre.
void PillarCentreMarks(std::vector<TemplateFigure>& out, const StandParams& p) {
  const double e = TemplateUnits(p.pillar_size, p.board_size) / 2;
  out.push_back(PillarCircle(p, e, FigureRole::mark));
  for (QPointF d : kMarkOffsets) out.push_back(DiagonalCross(e + d.x(), e + d.y(), FigureRole::mark));
}

}  // namespace

std::vector<TemplateFigure> BaseTopFigures(const StandParams& p) {
  const float bs = p.board_size;
  auto t = [bs](float v) { return TemplateUnits(v, bs); };
  std::vector<TemplateFigure> out;
  // The base is base_size across; the boards, pillar and switches sit about its centre h.
  const double B = t(p.base_size), h = B / 2;

  // Construction lines: the uncut square behind a cut base; the round pillar's hole.
  if (p.base_corner_kind != 0) out.push_back(Figure(FigureRole::construction, {Polyline(Square(B))}, true));
  out.push_back(PillarCircle(p, h, FigureRole::cut_out));

  // Where the design boards are screwed on (or the square pillar's four marks). A board's
  // canvas is 512 units wide, centred on the base at its own offset.
  if (p.stand_type == 2) {
    for (QPointF d : kMarkOffsets) out.push_back(DiagonalCross(h + d.x(), h + d.y(), FigureRole::screw_hole));
  } else {
    for (int b = 0; b < 2; ++b) {
      const double x0 = h - 256 + t(p.board_pos_x[b]);
      const double y = h - t(p.board_pos_z[b]);
      for (int s = 0; s < 2; ++s) {
        const int v = ClampCoordinate(p.screw_x[b][s]);
        out.push_back(ScrewCross(x0 + ((p.board_flags[b] & 2) ? 511 - v : v), y, FigureRole::screw_hole));
      }
    }
  }

  // The chamfer line, inset by the chamfer's width o from the outline all round.
  if (p.base_chamfer) {
    const double o = t(p.board_edge_size);
    if (p.base_corner_kind == 1) {
      // The diagonal lies o from the corner cut's diagonal: it meets the straight edges
      // (√2 - 1)·o further along than the cut does (never inside the corner's square).
      const double u = std::max(t(p.base_corner) + (std::numbers::sqrt2 - 1) * o, o);
      out.push_back(Figure(FigureRole::mark, {Polyline({{u, o}, {B - u, o}, {B - o, u}, {B - o, B - u},
                                                        {B - u, B - o}, {u, B - o}, {o, B - u}, {o, u}, {u, o}})}));
    } else if (p.base_corner_kind == 2) {
      out.push_back(Figure(FigureRole::mark, RoundedSquare(B, o, t(p.base_corner))));
    } else {
      out.push_back(Figure(FigureRole::mark, {Polyline({{o, o}, {B - o, o}, {B - o, B - o}, {o, B - o}, {o, o}})}));
    }
  }

  // The base's own outline.
  if (p.base_corner_kind == 1) {
    const double c = t(p.base_corner);
    out.push_back(Figure(FigureRole::outer_edge, {Polyline({{c, 0}, {B - c, 0}, {B, c}, {B, B - c}, {B - c, B},
                                                            {c, B}, {0, B - c}, {0, c}, {c, 0}})}));
  } else if (p.base_corner_kind == 2) {
    out.push_back(Figure(FigureRole::outer_edge, RoundedSquare(B, 0, t(p.base_corner))));
  } else {
    out.push_back(Figure(FigureRole::outer_edge, {Polyline(Square(B))}));
  }

  // Switch holes: a round hole of radius A (switch_size) for switch 0; for switch 1 a slot
  // switch_width long and 2A wide, its half-circle ends' centres k from its centre.
  const double A = t(p.switch_size);
  const double k = std::max(t(0.5f * p.switch_width) - A, 0.0);
  for (int i = 0; i < 2; ++i) {
    const double cx = h + t(p.switch_pos_x[i]);
    const double cy = h - t(p.switch_pos_z[i]);
    if (i == 0) {
      out.push_back(Figure(FigureRole::cut_out, {Circle(cx, cy, A)}, true));
    } else {
      out.push_back(Figure(FigureRole::cut_out,
                           {Arc(Box(cx - k - A, cy - A, cx - k + A, cy + A), {cx - k, cy - A}, {cx - k, cy + A}),
                            Arc(Box(cx + k - A, cy - A, cx + k + A, cy + A), {cx + k, cy + A}, {cx + k, cy - A}),
                            Line({cx - k, cy - A}, {cx + k, cy - A}), Line({cx - k, cy + A}, {cx + k, cy + A})},
                           true));
    }
  }
  return out;
}

std::vector<TemplateFigure> PartFigures(const StandParams& p, const OutlineList& outlines, int side) {
  const float bs = p.board_size;
  auto t = [bs](float v) { return TemplateUnits(v, bs); };
  std::vector<TemplateFigure> out;

  if (p.stand_type == 2) {
    const double W = t(p.pillar_size), H = t(p.pillar_height);
    const double c = t(p.pillar_corner), d = W - c;
    if (side == 0) {  // lying on its side: the height runs along x
      if (p.pillar_corner_kind != 0) {
        out.push_back(Figure(FigureRole::mark, {Line({0, c}, {H, c})}));
        out.push_back(Figure(FigureRole::mark, {Line({0, d}, {H, d})}));
      }
      out.push_back(Figure(FigureRole::outer_edge, {Polyline({{0, 0}, {H, 0}, {H, W}, {0, W}, {0, 0}})}));
      return out;
    }
    if (p.pillar_corner_kind != 0)
      out.push_back(Figure(FigureRole::construction, {Polyline(Square(W))}, true));
    else
      out.push_back(Figure(FigureRole::outer_edge, {Polyline(Square(W))}));
    if (p.pillar_corner_kind == 1) {
      out.push_back(Figure(FigureRole::outer_edge,
                           {Polyline({{c, 0}, {d, 0}, {W, c}, {W, d}, {d, W}, {c, W}, {0, d}, {0, c}, {c, 0}})}));
    } else if (p.pillar_corner_kind == 2) {
      out.push_back(Figure(FigureRole::outer_edge, RoundedSquare(W, 0, c)));
    }
    PillarCentreMarks(out, p);
    return out;
  }

  int bottom = 512;
  if (outlines.count > 0) {
    out.push_back(Figure(FigureRole::construction, {ReferenceSquare()}, true));
    const int n = std::min(outlines.count, OutlineList::kMaxCount);
    for (int i = 0; i < n; ++i) {
      const Outline& o = outlines.outlines[i];
      TemplateStroke s{TemplateStroke::whole_unit_polyline, {}, {}, {}, {}};
      s.points.reserve(o.points.size());
      for (const OutlinePoint& q : o.points) s.points.emplace_back(q.x, q.y);
      out.push_back(Figure(o.is_outer ? FigureRole::outer_edge : FigureRole::cut_out, {std::move(s)}));
    }
    bottom = LowestOutlinePoint(outlines, 512);
  } else {
    out.push_back(Figure(FigureRole::outer_edge, {ReferenceSquare()}));
  }
  if (p.stand_type == 1) {
    for (int s = 0; s < 2; ++s)
      out.push_back(DiagonalCross(ClampCoordinate(p.screw_x[side][s]), bottom, FigureRole::mark));
  } else if (side == 1) {
    PillarCentreMarks(out, p);
  }
  return out;
}

void DrawFigures(PageDevice& dc, const std::vector<TemplateFigure>& figures) {
  std::vector<QPoint> whole;
  for (const TemplateFigure& f : figures) {
    const PenKind before = f.gray ? dc.SelectPen(PenKind::gray) : dc.pen();
    for (const TemplateStroke& s : f.strokes) {
      switch (s.kind) {
        case TemplateStroke::line: dc.LineF(s.points[0], s.points[1]); break;
        case TemplateStroke::polyline: dc.PolylineF(s.points); break;
        case TemplateStroke::arc: dc.ArcF(s.box, s.start, s.end); break;
        case TemplateStroke::whole_unit_polyline:
          whole.clear();
          for (QPointF q : s.points) whole.emplace_back(static_cast<int>(q.x()), static_cast<int>(q.y()));
          dc.Polyline(whole);
          break;
      }
    }
    if (f.gray) dc.SelectPen(before);
  }
}
