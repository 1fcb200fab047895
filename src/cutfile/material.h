#pragma once
// The wood a part is made of, as the cutter leaves it: its outer edges less every cut-out
// and drill hole. Cut-outs that overlap each other or an edge merge into one contour, so no
// two contours of the result cross.

#include <vector>

#include "cutfile/part_geometry.h"

// Closed rings (outer boundaries and holes, by even-odd nesting), none crossing another.
std::vector<Polygon> MaterialRings(const std::vector<Polygon>& outer_edges, const std::vector<Polygon>& removed);
