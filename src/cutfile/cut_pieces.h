#pragma once
// A part made ready for the cutter: its contours smoothed within a tolerance and moved out by
// half the kerf, sorted into the cuts made first (cut-outs and drill holes) and last (the
// outer edges), with its marks and its label.

#include <string>
#include <vector>

#include "cutfile/cut_path.h"
#include "cutfile/part_geometry.h"

struct CutOptions {
  double tolerance_mm = 0.1;  // smoothing of traced outlines; 0 keeps the exact pixel path
  double kerf_mm = 0;         // the cut's width: contours move by half of it into the waste
  double drill_mm = 3;        // screw holes' diameter
  double sheet_width_mm = 600;
  double sheet_height_mm = 400;
  double gap_mm = 3;          // between parts and from the sheet's edge
  std::string pupil_name;     // UTF-8; marked on every part with the part's name
};

struct CutPiece {
  std::string name;
  std::vector<CutPath> inner;   // cut-outs and holes, those inside others first
  std::vector<CutPath> outer;   // the part's outer edges
  std::vector<CutPath> marks;   // closed marks and the label's letters
  std::vector<std::vector<CutPoint>> open_marks;
  bool labelled = false;        // the label found room on the wood
  double left = 0, top = 0, right = 0, bottom = 0;  // extent of everything
};

CutPiece MakeCutPiece(const PartGeometry& part, const CutOptions& options);
