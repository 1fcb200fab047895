/*
 * Repaints the canvas in layers from back to front, each covering what lies beneath it, and steps
 * the zoom through a fixed table; the two functions share no state.
 */
#include "editor/canvas.h"

#include <algorithm>
#include <iterator>

#include "editor/screw_picture.h"
#include "raster/blit.h"
#include "numeric/saturate.h"

void RedrawCanvas(Surface& canvas, const BoardState& state, const StandParams& params, int selected_part,
                  int32_t screen_width, int32_t screen_height, const SelectionPainter& selection) {
  // A 400-pixel-wide screen still gets 544, so the scroll area stays covered.
  const int32_t width = std::clamp(screen_width, kCanvasSide, kMaxSurfaceSide);
  const int32_t height = std::clamp(screen_height, kCanvasSide, kMaxSurfaceSide);
  if (canvas.width != width || canvas.height != height) {
    if (!CreateSurface(canvas, nullptr, width, height)) return;
  }
  PatBlt(canvas, SolidBrush(kCanvasGray), 0, 0, width, height, PATCOPY);
  const bool board_shown = selected_part == 0 || selected_part == 1;
  if (!IsEmptySurface(state.preview_picture)) {
    BitBlt(canvas, kCanvasMargin, kCanvasMargin, state.preview_picture.width, state.preview_picture.height,
           &state.preview_picture, 0, 0, SRCCOPY);
  } else if (board_shown) {
    BitBlt(canvas, kCanvasMargin, kCanvasMargin, state.board_width, state.board_height,
           &state.board_pictures[selected_part], 0, 0, SRCCOPY);
  }
  if (selection) selection(canvas);
  // While a preview is up, the selected board's screws are still drawn, placed by board_height and
  // not by the preview's height.
  if (!board_shown || IsEmptySurface(state.screw_picture)) return;
  for (int i = 0; i < 2; ++i)
    BitBlt(canvas, SaturatedAdd(params.screw_x[selected_part][i], 10),
           SaturatedAdd(state.board_height, kCanvasMargin), kScrewPictureSide,
           kScrewPictureSide, &state.screw_picture, 0, 0, SRCCOPY);
}

int32_t StepZoom(int32_t zoom, int step) {
  const int32_t n = static_cast<int32_t>(std::size(kZoomFactors));
  int32_t at = 0;
  for (int32_t i = 0; i < n; ++i)
    if (kZoomFactors[i] <= zoom) at = i;
  if (step > 0 && at + 1 < n) ++at;
  // A zoom between two factors has already been rounded down, which counts as the step: from 3,
  // down gives 2 and up gives 4, while 4 itself goes down to 2.
  if (step < 0 && at > 0 && kZoomFactors[at] == zoom) --at;
  return kZoomFactors[at];
}
