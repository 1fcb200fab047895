#pragma once
// The design canvas: the picture the view shows in design edit mode, and the conversion of
// pointer positions into canvas coordinates.
//
// The canvas picture is drawn in canvas coordinates: the board's top-left pixel at (16, 16),
// board pixel (x, y) at canvas point (x + 16, y + 16). The view shows it scrolled.

#include <cstdint>
#include <functional>

#include "editor/board_pictures.h"
#include "model/stand_params.h"
#include "raster/colour.h"
#include "raster/geometry.h"
#include "raster/surface.h"

inline constexpr int32_t kCanvasMargin = 16;
inline constexpr int32_t kCanvasSide = 544;  // a 512-pixel board with its margins: the scroll area
inline constexpr COLORREF kCanvasGray = RGB(128, 128, 128);

// Draws the floating selection over the canvas; set only while
// the text or area-select tool holds a selection.
using SelectionPainter = std::function<void(Surface& canvas)>;

// Repaints the whole canvas picture: gray over at least the screen's size (`screen_width` x
// `screen_height`, and never less than the scroll area), then the preview picture if it exists
// or else board `selected_part` at (16, 16), then the floating selection, then the two screws
// of that board with their top-left corners at (screw_x + 10, board_height + 16). The canvas
// surface is made anew when its size is not the one needed.
void RedrawCanvas(Surface& canvas, const BoardState& state, const StandParams& params, int selected_part,
                  int32_t screen_width, int32_t screen_height, const SelectionPainter& selection = {});

// The zoom factors of design edit mode: each canvas pixel shows as zoom x zoom screen pixels.
inline constexpr int32_t kZoomFactors[] = {1, 2, 4, 8};
// From this zoom on the view draws a grid between the board's pixels.
inline constexpr int32_t kPixelGridZoom = 4;

// The next zoom factor up (`step` > 0) or down (`step` < 0) from `zoom`, held at 1 and 8.
int32_t StepZoom(int32_t zoom, int step);

// A point of the view (device coordinates) in canvas coordinates, the view scrolled by `scroll`
// (in screen pixels) and magnified by `zoom`: the canvas pixel under the device point, so
// points left of or above the canvas round down, not towards zero.
constexpr Point ToCanvasPoint(Point device, Point scroll, int32_t zoom = 1) {
  auto floor_div = [](int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  if (zoom < 1) zoom = 1;
  return Point{floor_div(device.x + scroll.x, zoom), floor_div(device.y + scroll.y, zoom)};
}
