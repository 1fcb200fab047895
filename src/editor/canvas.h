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

// A point of the view (device coordinates) in canvas coordinates, the view scrolled by `scroll`.
constexpr Point ToCanvasPoint(Point device, Point scroll) { return Point{device.x + scroll.x, device.y + scroll.y}; }
