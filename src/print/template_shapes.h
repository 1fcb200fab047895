#pragma once
// The cutting templates' drawings as data: each figure one contour or mark of a part, in
// template units (512 per board_size) from the drawing's start point, with the strokes the
// page draws it with. The template pages draw these figures; the cut files cut them.

#include <QPointF>
#include <QRectF>
#include <vector>

#include "editor/outline.h"
#include "model/stand_params.h"
#include "print/page_device.h"

// What a figure is on the wood.
enum class FigureRole {
  construction,  // a line to draw by (the uncut square behind a cut base): not cut
  outer_edge,    // the part's outline, cut
  cut_out,       // a hole or cut-out inside the part, cut before the outer edge
  screw_hole,    // a screw position on the base: drilled (its cross is the figure)
  mark,          // a line to mark or score: screw and centre crosses, chamfer and corner lines
};

struct TemplateStroke {
  enum Kind { line, polyline, arc, whole_unit_polyline } kind = line;
  std::vector<QPointF> points;  // line: 2; polylines: all (whole units: the traced pixels)
  QRectF box;                   // arc: the ellipse's box
  QPointF start, end;           // arc: counter-clockwise from the ray through start to end
                                // (equal points: the whole ellipse)
};

struct TemplateFigure {
  FigureRole role = FigureRole::mark;
  bool gray = false;            // drawn with the gray construction pen
  QPointF centre;               // screw_hole: the screw's position
  std::vector<TemplateStroke> strokes;
};

// The base from above (base_size wide, its top-left corner at the origin).
std::vector<TemplateFigure> BaseTopFigures(const StandParams& p);
// Side 0 or 1 of the second page: design board `side` with its traced outlines, or the
// pillar from the front (0) or from above (1).
std::vector<TemplateFigure> PartFigures(const StandParams& p, const OutlineList& outlines, int side);

// Draws the figures in order, each in its pen (the gray pen selected for gray figures only).
void DrawFigures(PageDevice& dc, const std::vector<TemplateFigure>& figures);
