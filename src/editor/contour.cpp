#include "editor/contour.h"

#include "editor/contour_trace.h"

bool TraceIndexPixels(OutlineList& list, const IndexPixels& pixels, bool line_drawing,
                      const LineDrawingIndices& indices, uint8_t board_flags, bool widen) {
  ContourMask mask = line_drawing
                         ? LineDrawingMask(pixels, indices, (board_flags & kBoardFlagUseOutside) != 0)
                         : ColourMask(pixels);
  ClearOutlines(list);
  ClearMaskBorder(mask);
  if (widen) WidenMask(mask);
  return TraceMask(list, mask);
}
