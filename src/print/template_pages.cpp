#include "print/template_pages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "print/layout_file.h"
#include "print/page_mapping.h"
#include "print/page_text.h"
#include "numeric/saturate.h"

namespace {

constexpr QPoint kMarkOffsets[4] = {{-66, -66}, {66, -66}, {66, 66}, {-66, 66}};

std::vector<QPoint> ReferenceSquare() { return {{0, 0}, {512, 0}, {512, 512}, {0, 512}, {0, 0}}; }

std::vector<QPointF> Square(double side) { return {{0, 0}, {side, 0}, {side, side}, {0, side}, {0, 0}}; }

QRectF Box(double left, double top, double right, double bottom) {
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void ScrewCross(PageDevice& dc, double x, double y) {
  dc.LineF({x, y - 6}, {x, y + 6});
  dc.LineF({x - 6, y}, {x + 6, y});
}

void DiagonalCross(PageDevice& dc, double x, double y) {
  dc.LineF({x - 6, y - 6}, {x + 6, y + 6});
  dc.LineF({x + 6, y - 6}, {x - 6, y + 6});
}

// Runs `draw` with the gray pen, then selects the pen that was selected before.
template <typename F>
void InGray(PageDevice& dc, F&& draw) {
  PenKind before = dc.SelectPen(PenKind::gray);
  draw();
  dc.SelectPen(before);
}

// The outline of a `side` square with corners rounded to radius r, inset by o: each corner's
// arc keeps the centre (r, r) of the outline's own corner and has radius r - o, so the inset
// line stays o from the outline and the arcs run on tangentially into the straight edges.
void RoundedSquare(PageDevice& dc, double side, double o, double r) {
  r = std::max(r, o);
  const double f = side, n = 2 * r - o, m = f - 2 * r + o;
  dc.ArcF(Box(o, o, n, n), {r, o}, {o, r});
  dc.ArcF(Box(m, o, f - o, n), {f - o, r}, {f - r, o});
  dc.ArcF(Box(o, m, n, f - o), {o, f - r}, {r, f - o});
  dc.ArcF(Box(m, m, f - o, f - o), {f - r, f - o}, {f - o, f - r});
  dc.LineF({r, o}, {f - r, o});
  dc.LineF({f - o, r}, {f - o, f - r});
  dc.LineF({r, f - o}, {f - r, f - o});
  dc.LineF({o, r}, {o, f - r});
}

// The round pillar's circle (gray) at its diameter about (e, e).
void PillarCircle(PageDevice& dc, const StandParams& p, double e) {
  const double r = TemplateUnits(p.round_pillar_size, p.board_size) / 2;
  InGray(dc, [&] { dc.CircleF(Box(e - r, e - r, e + r, e + r)); });
}

// The round pillar's circle and four diagonal crosses about the square pillar's centre.
void PillarCentreMarks(PageDevice& dc, const StandParams& p) {
  const double e = TemplateUnits(p.pillar_size, p.board_size) / 2;
  PillarCircle(dc, p, e);
  for (QPoint d : kMarkOffsets) DiagonalCross(dc, e + d.x(), e + d.y());
}

}  // namespace

double TemplateUnits(float v, float board_size) {
  return ClampCoordinateF(static_cast<double>(v) * 512.0 / board_size);
}

void DrawBaseTopView(PageDevice& dc, const StandParams& p) {
  const float bs = p.board_size;
  auto t = [bs](float v) { return TemplateUnits(v, bs); };
  // The base is base_size across; the boards, pillar and switches sit about its centre h.
  const double B = t(p.base_size), h = B / 2;

  // Construction lines: the uncut square behind a cut base, and the round pillar.
  InGray(dc, [&] {
    if (p.base_corner_kind != 0) dc.PolylineF(Square(B));
  });
  PillarCircle(dc, p, h);

  // Where the design boards are screwed on (or the square pillar's four marks). A board's
  // canvas is 512 units wide, centred on the base at its own offset.
  if (p.stand_type == 2) {
    for (QPoint d : kMarkOffsets) DiagonalCross(dc, h + d.x(), h + d.y());
  } else {
    for (int b = 0; b < 2; ++b) {
      const double x0 = h - 256 + t(p.board_pos_x[b]);
      const double y = h - t(p.board_pos_z[b]);
      for (int s = 0; s < 2; ++s) {
        const int v = ClampCoordinate(p.screw_x[b][s]);
        ScrewCross(dc, x0 + ((p.board_flags[b] & 2) ? 511 - v : v), y);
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
      dc.PolylineF({{u, o}, {B - u, o}, {B - o, u}, {B - o, B - u}, {B - u, B - o},
                    {u, B - o}, {o, B - u}, {o, u}, {u, o}});
    } else if (p.base_corner_kind == 2) {
      RoundedSquare(dc, B, o, t(p.base_corner));
    } else {
      dc.PolylineF({{o, o}, {B - o, o}, {B - o, B - o}, {o, B - o}, {o, o}});
    }
  }

  // The base's own outline.
  if (p.base_corner_kind == 1) {
    const double c = t(p.base_corner);
    dc.PolylineF({{c, 0}, {B - c, 0}, {B, c}, {B, B - c}, {B - c, B}, {c, B},
                  {0, B - c}, {0, c}, {c, 0}});
  } else if (p.base_corner_kind == 2) {
    RoundedSquare(dc, B, 0, t(p.base_corner));
  } else {
    dc.PolylineF(Square(B));
  }

  // Switch holes: a round hole of radius A (switch_size) for switch 0; for switch 1 a slot
  // switch_width long and 2A wide, its half-circle ends' centres k from its centre.
  InGray(dc, [&] {
    const double A = t(p.switch_size);
    const double k = std::max(t(0.5f * p.switch_width) - A, 0.0);
    for (int i = 0; i < 2; ++i) {
      const double cx = h + t(p.switch_pos_x[i]);
      const double cy = h - t(p.switch_pos_z[i]);
      if (i == 0) {
        dc.CircleF(Box(cx - A, cy - A, cx + A, cy + A));
      } else {
        dc.ArcF(Box(cx - k - A, cy - A, cx - k + A, cy + A), {cx - k, cy - A}, {cx - k, cy + A});
        dc.ArcF(Box(cx + k - A, cy - A, cx + k + A, cy + A), {cx + k, cy + A}, {cx + k, cy - A});
        dc.LineF({cx - k, cy - A}, {cx + k, cy - A});
        dc.LineF({cx - k, cy + A}, {cx + k, cy + A});
      }
    }
  });
}

void DrawBaseSideView(PageDevice& dc, const StandParams& p) {
  const float bs = p.board_size;
  // The base seen from the side: base_size wide, base_depth (its thickness) high.
  const double B = TemplateUnits(p.base_size, bs);
  const double T = TemplateUnits(p.base_depth, bs);
  dc.PolylineF({{0, 0}, {B, 0}, {B, T}, {0, T}, {0, 0}});
  if (p.base_corner_kind > 0) {
    const double c = TemplateUnits(p.base_corner, bs);
    dc.LineF({c, 0}, {c, T});
    dc.LineF({B - c, 0}, {B - c, T});
  }
  if (p.base_chamfer) {
    const double e = TemplateUnits(p.board_edge_size, bs);
    dc.LineF({0, e}, {B, e});
  }
}

void DrawPartDrawing(PageDevice& dc, const StandParams& p, const OutlineList& outlines, int side) {
  const float bs = p.board_size;
  auto t = [bs](float v) { return TemplateUnits(v, bs); };

  if (p.stand_type == 2) {
    const double W = t(p.pillar_size), H = t(p.pillar_height);
    const double c = t(p.pillar_corner), d = W - c;
    if (side == 0) {  // lying on its side: the height runs along x
      if (p.pillar_corner_kind != 0) {
        dc.LineF({0, c}, {H, c});
        dc.LineF({0, d}, {H, d});
      }
      dc.PolylineF({{0, 0}, {H, 0}, {H, W}, {0, W}, {0, 0}});
      return;
    }
    if (p.pillar_corner_kind != 0)
      InGray(dc, [&] { dc.PolylineF(Square(W)); });
    else
      dc.PolylineF(Square(W));
    if (p.pillar_corner_kind == 1) {
      dc.PolylineF({{c, 0}, {d, 0}, {W, c}, {W, d}, {d, W}, {c, W}, {0, d}, {0, c}, {c, 0}});
    } else if (p.pillar_corner_kind == 2) {
      RoundedSquare(dc, W, 0, c);
    }
    PillarCentreMarks(dc, p);
    return;
  }

  int bottom = 512;
  if (outlines.count > 0) {
    InGray(dc, [&] { dc.Polyline(ReferenceSquare()); });
    const int n = std::min(outlines.count, OutlineList::kMaxCount);
    std::vector<QPoint> pts;
    for (int i = 0; i < n; ++i) {
      pts.clear();
      for (const OutlinePoint& q : outlines.outlines[i].points) pts.emplace_back(q.x, q.y);
      dc.Polyline(pts);
    }
    bottom = LowestOutlinePoint(outlines, 512);
  } else {
    dc.Polyline(ReferenceSquare());
  }
  if (p.stand_type == 1) {
    for (int s = 0; s < 2; ++s) DiagonalCross(dc, ClampCoordinate(p.screw_x[side][s]), bottom);
  } else if (side == 1) {
    PillarCentreMarks(dc, p);
  }
}

void DrawBaseTemplatePage(PrintContext& ctx, const PrintSources& s) {
  if (!ctx.dc || !s.params) return;
  const StandParams& p = *s.params;
  IniFile layout = LoadIni(ctx.layout_path);
  DrawTitleBlock(ctx, layout, p, "Design");
  if (auto text = ReadLayoutList(layout, "Design", "BaseText", 2, true))
    DrawPageText(ctx, text->numbers[0], text->numbers[1], QString::fromStdString(text->text), 1);
  if (auto at = ReadLayoutList(layout, "Design", "BasePosition1", 2, false)) {
    SetTemplateMapping(ctx, p.board_size, true, at->numbers[0], at->numbers[1]);
    DrawBaseTopView(*ctx.dc, p);
    SetTemplateMapping(ctx, p.board_size, false, 0, 0);
  }
  if (auto at = ReadLayoutList(layout, "Design", "BasePosition2", 2, false)) {
    SetTemplateMapping(ctx, p.board_size, true, at->numbers[0], at->numbers[1]);
    DrawBaseSideView(*ctx.dc, p);
    SetTemplateMapping(ctx, p.board_size, false, 0, 0);
  }
}

void DrawPartsTemplatePage(PrintContext& ctx, const PrintSources& s) {
  if (!ctx.dc || !s.params) return;
  const StandParams& p = *s.params;
  IniFile layout = LoadIni(ctx.layout_path);
  const char* section = p.stand_type == 2 ? "Design2" : "Design";
  SetTemplateMapping(ctx, p.board_size, false, 0, 0);
  static const OutlineList kNoOutlines;
  const char* text_keys[2] = {"LeftText", "RightText"};
  const char* position_keys[2] = {"LeftPosition", "RightPosition"};
  for (int i = 0; i < 2; ++i) {
    if (auto text = ReadLayoutList(layout, section, text_keys[i], 2, true))
      DrawPageText(ctx, text->numbers[0], text->numbers[1], QString::fromStdString(text->text), 1);
    if (auto at = ReadLayoutList(layout, section, position_keys[i], 2, false)) {
      SetTemplateMapping(ctx, p.board_size, true, at->numbers[0], at->numbers[1]);
      DrawPartDrawing(*ctx.dc, p, s.outlines ? s.outlines->lists[i] : kNoOutlines, i);
      SetTemplateMapping(ctx, p.board_size, false, 0, 0);
    }
  }
}
