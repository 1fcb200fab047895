#pragma once
// One sheet as SVG: width and height in millimetres, a viewBox in millimetres, the three
// groups as Inkscape layers: marks (black), cut-outs (blue, cut first), outer edges (red),
// hairline strokes without fill.

#include <string>
#include <vector>

#include "cutfile/sheet_layout.h"

std::string SheetSvg(const std::vector<CutPiece>& pieces, const std::vector<PlacedPiece>& sheet,
                     double sheet_width, double sheet_height, const std::string& title);
