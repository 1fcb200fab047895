#pragma once
// One sheet as an R12 ASCII DXF in millimetres ($INSUNITS 4): layers CUT_INNER (blue, cut
// first), CUT_OUTER (red) and MARK, every contour a closed POLYLINE whose curves are chords
// within `flatness` mm; y runs up from the sheet's bottom edge, so the drawing is the SVG's.

#include <string>
#include <vector>

#include "cutfile/sheet_layout.h"

std::string SheetDxf(const std::vector<CutPiece>& pieces, const std::vector<PlacedPiece>& sheet,
                     double sheet_width, double sheet_height, double flatness);
