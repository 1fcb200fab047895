#pragma once
// The stand's parts as the cutting templates draw them, at the record's true sizes in
// millimetres: each part's cut contours, drill positions and marks in its drawing's own
// place and orientation (the drawing's start point at the origin).

#include <string>
#include <vector>

#include "cutfile/cut_path.h"
#include "editor/outline.h"
#include "model/stand_params.h"

using Polygon = std::vector<CutPoint>;  // closed: the last point joins the first (not repeated)

struct PartGeometry {
  std::string name;             // the part's name as the program calls it (UTF-8)
  std::vector<Polygon> outer_edges;  // the wood's outlines
  std::vector<Polygon> cut_outs;     // cut away inside them (holes, switch and pillar holes)
  bool traced = false;  // the contours are a design's traced pixel outlines (smoothed when cut)
  std::vector<CutPoint> drills; // screw positions drilled through the part
  std::vector<Polygon> closed_marks;                 // chamfer lines, marked circles
  std::vector<std::vector<CutPoint>> open_marks;     // crosses, corner lines
};

// Millimetres per template unit: board_size (cm) over the 512-pixel canvas.
double MillimetresPerUnit(const StandParams& p);

// The base from above, then the two design boards (design-board stand) or the pillar from
// the front and from above (pillar stand). Arcs become polygons whose chords stay within
// `arc_error_mm` of the arc.
std::vector<PartGeometry> StandPartGeometry(const StandParams& p, const BoardOutlines& outlines,
                                            double arc_error_mm = kCurveToleranceMm);
