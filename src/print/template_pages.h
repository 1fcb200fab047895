#pragma once
// The two full-size cutting template pages: the base from above and from the side; then
// the two design boards' outlines (or the pillar from the front and from above).

#include "editor/outline.h"
#include "print/print_context.h"

// t(v): a length in cm as template units (512 per board_size), unrounded, so a drawing is
// true to the record's sizes; kept within +-kCoordinateLimit (numeric/saturate.h).
double TemplateUnits(float v, float board_size);

// The drawings themselves, in template units with the origin at their start point. The base
// drawings are base_size wide with the base's top-left corner at the start point.
void DrawBaseTopView(PageDevice& dc, const StandParams& p);
void DrawBaseSideView(PageDevice& dc, const StandParams& p);
// Side 0 or 1 of the second page: design board `side`, or the pillar's front (0) or top (1).
void DrawPartDrawing(PageDevice& dc, const StandParams& p, const OutlineList& outlines, int side);

// The pages, from the layout file's "Design" (and "Design2" for a pillar stand) sections.
// Both leave the device in page units.
void DrawBaseTemplatePage(PrintContext& ctx, const PrintSources& s);
void DrawPartsTemplatePage(PrintContext& ctx, const PrintSources& s);
