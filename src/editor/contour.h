#pragma once
// Contour extraction: the closed polygons of the shapes in a picture.

#include <cstdint>

#include "editor/contour_mask.h"
#include "editor/outline.h"
#include "raster/surface.h"

// Steps of the extraction on a picture already read as palette indices. line_drawing is
// whether the picture's top-left pixel is white; `indices` matter only then. board_flags
// is the board's flags (0 for none; kBoardFlagUseOutside counts), widen grows the shapes
// by a pixel before tracing. The list is cleared first; true when an outline was stored.
bool TraceIndexPixels(OutlineList& list, const IndexPixels& pixels, bool line_drawing,
                      const LineDrawingIndices& indices, uint8_t board_flags, bool widen);

// The outlines of the picture held by the scratch surface (its top-left width x height
// pixels) into `list`. A white top-left pixel means a line drawing (black lines on white,
// the enclosed areas are the shapes); any other colour means the shapes are everything
// unlike the bottom-left pixel. The scratch surface is changed: in a line drawing its four
// bottom-left pixels are painted white, black, green and blue to learn their palette
// indices. True when at least one outline was stored.
bool TraceOutlines(OutlineList& list, Surface& scratch, int32_t width, int32_t height,
                   uint8_t board_flags, bool widen);

// The shape mask TraceOutlines traces, with its border cleared and widened as asked, into
// `mask`; the scratch surface is changed as by TraceOutlines. False for an empty surface or
// a size no surface can have.
bool OutlineMask(ContourMask& mask, Surface& scratch, int32_t width, int32_t height,
                 uint8_t board_flags, bool widen);
