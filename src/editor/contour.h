#pragma once
// Contour extraction: the closed polygons of the shapes in a picture.

#include <cstdint>

#include "editor/contour_mask.h"
#include "editor/outline.h"

// Steps of the extraction on a picture already read as palette indices. line_drawing is
// whether the picture's top-left pixel is white; `indices` matter only then. board_flags
// is the board's flags (0 for none; kBoardFlagUseOutside counts), widen grows the shapes
// by a pixel before tracing. The list is cleared first; true when an outline was stored.
bool TraceIndexPixels(OutlineList& list, const IndexPixels& pixels, bool line_drawing,
                      const LineDrawingIndices& indices, uint8_t board_flags, bool widen);
