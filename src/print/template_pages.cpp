#include "print/template_pages.h"

#include <cmath>

#include "print/layout_file.h"
#include "print/page_mapping.h"
#include "print/page_text.h"
#include "numeric/saturate.h"

namespace {

constexpr QPoint kMarkOffsets[4] = {{-66, -66}, {66, -66}, {66, 66}, {-66, 66}};

// Template units are kept within +-kCoordinateLimit, so the few sums below cannot overflow.
int32_t Trunc(double v) { return TruncCoordinate(v); }

std::vector<QPoint> ReferenceSquare() { return {{0, 0}, {512, 0}, {512, 512}, {0, 512}, {0, 0}}; }

void ScrewCross(PageDevice& dc, int x, int y) {
  dc.Line({x, y - 6}, {x, y + 6});
  dc.Line({x - 6, y}, {x + 6, y});
}

void DiagonalCross(PageDevice& dc, int x, int y) {
  dc.Line({x - 6, y - 6}, {x + 6, y + 6});
  dc.Line({x + 6, y - 6}, {x - 6, y + 6});
}

// Runs `draw` with the gray pen, then selects the pen that was selected before.
template <typename F>
void InGray(PageDevice& dc, F&& draw) {
  PenKind before = dc.SelectPen(PenKind::gray);
  draw();
  dc.SelectPen(before);
}

// A square of side `outer` (from `inset` to outer - inset) with rounded corners of radius r
// and diameter D: four arcs, then the four straight edges.
void RoundedSquare(PageDevice& dc, int o, int r, int D) {
  const int f = 512;
  dc.Arc({o, o, D, D}, {r, o}, {o, r});
  dc.Arc({f - D, o, f - o, D}, {f - o, r}, {f - r, o});
  dc.Arc({o, f - D, D, f - o}, {o, f - r}, {r, f - o});
  dc.Arc({f - D, f - D, f - o, f - o}, {f - r, f - o}, {f - o, f - r});
  dc.Line({r, o}, {f - r, o});
  dc.Line({f - o, r}, {f - o, f - r});
  dc.Line({r, f - o}, {f - r, f - o});
  dc.Line({o, r}, {o, f - r});
}

// The round pillar's circle (gray) and four diagonal crosses about the centre (e, e).
void PillarCentreMarks(PageDevice& dc, const StandParams& p) {
  const int e = Trunc(p.pillar_size * 512.0 / (2.0 * p.board_size));
  const int r = Trunc(p.round_pillar_size * 512.0 / (2.0 * p.board_size));
  InGray(dc, [&] { dc.Circle({e - r, e - r, e + r, e + r}); });
  for (QPoint d : kMarkOffsets) DiagonalCross(dc, e + d.x(), e + d.y());
}

}  // namespace

int32_t TemplateUnits(float v, float board_size) { return Trunc(v * 512.0 / board_size); }

void DrawBaseTopView(PageDevice& dc, const StandParams& p) {
  const float bs = p.board_size;
  auto t = [bs](float v) { return TemplateUnits(v, bs); };

  // Construction lines: the board square behind a cut base, and the round pillar.
  InGray(dc, [&] {
    if (p.base_corner_kind != 0) dc.Polyline(ReferenceSquare());
    const int r = Trunc(p.round_pillar_size * 0.5 * 512.0 / bs);
    dc.Circle({256 - r, 256 - r, 256 + r, 256 + r});
  });

  // Where the design boards are screwed on (or the square pillar's four marks).
  if (p.stand_type == 2) {
    for (QPoint d : kMarkOffsets) DiagonalCross(dc, 256 + d.x(), 256 + d.y());
  } else {
    for (int b = 0; b < 2; ++b) {
      const int x0 = Trunc(p.board_pos_x[b] * 512.0 / bs);
      const int y = 256 - t(p.board_pos_z[b]);
      for (int s = 0; s < 2; ++s) {
        const int v = ClampCoordinate(p.screw_x[b][s]);
        const int x = (p.board_flags[b] & 2) ? 511 + x0 - v : v + x0;
        ScrewCross(dc, x, y);
      }
    }
  }

  // The chamfer line, inset by the chamfer's width.
  if (p.base_chamfer) {
    const int o = t(p.board_edge_size);
    if (p.base_corner_kind == 1) {
      const int u = Trunc(0.7f * o) + t(p.base_corner);
      dc.Polyline({{u, o}, {512 - u, o}, {512 - o, u}, {512 - o, 512 - u}, {512 - u, 512 - o},
                   {u, 512 - o}, {o, 512 - u}, {o, u}, {u, o}});
    } else if (p.base_corner_kind == 2) {
      RoundedSquare(dc, o, t(p.base_corner), Trunc(p.base_corner * 1024.0 / bs));
    } else {
      dc.Polyline({{o, o}, {512 - o, o}, {512 - o, 512 - o}, {o, 512 - o}, {o, o}});
    }
  }

  // The base's own outline.
  if (p.base_corner_kind == 1) {
    const int c = t(p.base_corner);
    dc.Polyline({{c, 0}, {512 - c, 0}, {512, c}, {512, 512 - c}, {512 - c, 512}, {c, 512},
                 {0, 512 - c}, {0, c}, {c, 0}});
  } else if (p.base_corner_kind == 2) {
    RoundedSquare(dc, 0, t(p.base_corner), Trunc(p.base_corner * 1024.0 / bs));
  } else {
    dc.Polyline(ReferenceSquare());
  }

  // Switch holes: a round hole for switch 0, a slot for switch 1.
  InGray(dc, [&] {
    const int A = t(p.switch_size);
    const int k = Trunc((0.5f * p.switch_width - p.switch_size) * 512.0 / bs);
    for (int i = 0; i < 2; ++i) {
      const int cx = 256 + Trunc(p.switch_pos_x[i] * 512.0 / bs);
      const int cy = 256 - t(p.switch_pos_z[i]);
      if (i == 0) {
        dc.Circle({cx - A, cy - A, cx + A, cy + A});
      } else {
        dc.Arc({cx - k - A, cy - A, cx - k + A, cy + A}, {cx - k, cy - A}, {cx - k, cy + A});
        dc.Arc({cx + k - A, cy - A, cx + k + A, cy + A}, {cx + k, cy + A}, {cx + k, cy - A});
        dc.Line({cx - k, cy - A}, {cx + k, cy - A});
        dc.Line({cx - k, cy + A}, {cx + k, cy + A});
      }
    }
  });
}

void DrawBaseSideView(PageDevice& dc, const StandParams& p) {
  const float bs = p.board_size;
  const int T = TemplateUnits(p.board_depth, bs);
  dc.Polyline({{0, 0}, {512, 0}, {512, T}, {0, T}, {0, 0}});
  if (p.base_corner_kind > 0) {
    const int c = TemplateUnits(p.base_corner, bs);
    dc.Line({c, 0}, {c, T});
    dc.Line({512 - c, 0}, {512 - c, T});
  }
  if (p.base_chamfer) {
    const int e = TemplateUnits(p.board_edge_size, bs);
    dc.Line({0, e}, {512, e});
  }
}

void DrawPartDrawing(PageDevice& dc, const StandParams& p, const OutlineList& outlines, int side) {
  const float bs = p.board_size;
  auto t = [bs](float v) { return TemplateUnits(v, bs); };

  if (p.stand_type == 2) {
    const int W = t(p.pillar_size), H = t(p.pillar_height);
    const int c = t(p.pillar_corner), d = t(p.pillar_size - p.pillar_corner);
    if (side == 0) {  // lying on its side: the height runs along x
      if (p.pillar_corner_kind != 0) {
        dc.Line({0, c}, {H, c});
        dc.Line({0, d}, {H, d});
      }
      dc.Polyline({{0, 0}, {H, 0}, {H, W}, {0, W}, {0, 0}});
      return;
    }
    const std::vector<QPoint> square = {{0, 0}, {W, 0}, {W, W}, {0, W}, {0, 0}};
    if (p.pillar_corner_kind != 0)
      InGray(dc, [&] { dc.Polyline(square); });
    else
      dc.Polyline(square);
    if (p.pillar_corner_kind == 1) {
      dc.Polyline({{c, 0}, {d, 0}, {W, c}, {W, d}, {d, W}, {c, W}, {0, d}, {0, c}, {c, 0}});
    } else if (p.pillar_corner_kind == 2) {
      const int D = Trunc(p.pillar_corner * 1024.0 / bs);
      const int m = t(p.pillar_size - 2 * p.pillar_corner);
      dc.Arc({0, 0, D, D}, {c, 0}, {0, c});
      dc.Arc({m, 0, W, D}, {W, c}, {d, 0});
      dc.Arc({0, m, D, W}, {0, d}, {c, W});
      dc.Arc({m, m, W, W}, {d, W}, {W, W - c});
      dc.Line({c, 0}, {d, 0});
      dc.Line({W, c}, {W, d});
      dc.Line({c, W}, {d, W});
      dc.Line({0, c}, {0, d});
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
