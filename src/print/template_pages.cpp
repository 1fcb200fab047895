/*
 * Draws the two template pages, switching the device between page units for text and template
 * units for true-size drawings. Each drawing is bracketed by two SetTemplateMapping calls: one
 * sets its start point from the layout, the other returns to page units. The top view and the
 * parts come as figures from BaseTopFigures and PartFigures, while the side view is drawn directly
 * here.
 */
#include "print/template_pages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "print/layout_file.h"
#include "print/page_mapping.h"
#include "print/page_text.h"
#include "print/template_shapes.h"
#include "numeric/saturate.h"

// With board_size 20, a length of 5 becomes 5 * 512 / 20 = 128 units. board_size must not be zero.
double TemplateUnits(float v, float board_size) {
  return ClampCoordinateF(static_cast<double>(v) * 512.0 / board_size);
}

void DrawBaseTopView(PageDevice& dc, const StandParams& p) { DrawFigures(dc, BaseTopFigures(p)); }

void DrawBaseSideView(PageDevice& dc, const StandParams& p) {
  const float bs = p.board_size;
  // The base seen from the side: base_size wide, base_depth (its thickness) high.
  const double B = TemplateUnits(p.base_size, bs);
  const double T = TemplateUnits(p.base_depth, bs);
  dc.PolylineF({{0, 0}, {B, 0}, {B, T}, {0, T}, {0, 0}});
  if (p.base_corner_kind > 0) {
    // Seen from the side, a cut or rounded corner shows as a vertical line at each end,
    // base_corner in from the edge.
    const double c = TemplateUnits(p.base_corner, bs);
    dc.LineF({c, 0}, {c, T});
    dc.LineF({B - c, 0}, {B - c, T});
  }
  if (p.base_chamfer) {
    // The chamfer's lower edge, board_edge_size below the top face.
    const double e = TemplateUnits(p.board_edge_size, bs);
    dc.LineF({0, e}, {B, e});
  }
}

void DrawPartDrawing(PageDevice& dc, const StandParams& p, const OutlineList& outlines, int side) {
  DrawFigures(dc, PartFigures(p, outlines, side));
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
    // Without this return to page units, whatever is drawn next in page coordinates would be
    // scaled and shifted like the template.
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
  // The first caption may be drawn before any template drawing has set the mapping, so page units
  // are chosen explicitly.
  SetTemplateMapping(ctx, p.board_size, false, 0, 0);
  static const OutlineList kNoOutlines;
  const char* text_keys[2] = {"LeftText", "RightText"};
  const char* position_keys[2] = {"LeftPosition", "RightPosition"};
  for (int i = 0; i < 2; ++i) {
    if (auto text = ReadLayoutList(layout, section, text_keys[i], 2, true))
      DrawPageText(ctx, text->numbers[0], text->numbers[1], QString::fromStdString(text->text), 1);
    if (auto at = ReadLayoutList(layout, section, position_keys[i], 2, false)) {
      SetTemplateMapping(ctx, p.board_size, true, at->numbers[0], at->numbers[1]);
      // For a board with no outlines, PartFigures draws the full 512-unit square as the outer
      // edge; a pillar ignores the outlines.
      DrawPartDrawing(*ctx.dc, p, s.outlines ? s.outlines->lists[i] : kNoOutlines, i);
      SetTemplateMapping(ctx, p.board_size, false, 0, 0);
    }
  }
}
