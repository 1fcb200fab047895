#pragma once
// A part's name and the pupil's name as outlined text to mark on the wood: the letters'
// outlines as closed paths, so the cutter needs no font of its own.

#include <QString>
#include <vector>

#include "cutfile/cut_path.h"

// The text's outlines in an installed Japanese font, `height_mm` from the top of its tallest
// letter to the bottom of its lowest, with the top-left corner of its extent at (0, 0).
std::vector<CutPath> TextOutlines(const QString& text, double height_mm);

// Where a label of w × h mm fits on the part: a spot on its wood (inside an outer edge, in
// no cut-out) at least `clearance` from every path given, as the label's top-left corner;
// false when there is none. Prefers spots near the lower middle of the part.
bool FindLabelSpot(const std::vector<std::vector<CutPoint>>& edges,
                   const std::vector<std::vector<CutPoint>>& obstacles, double w, double h,
                   double clearance, CutPoint& top_left);
