#pragma once
// What the view draws over the canvas picture in design edit mode, inverting the pixels
// under it: the rubber band of the drag in progress (straight line, shape, area) and the
// floating selection; a pasted picture and a dragged rectangle's pixels are shown as they
// will land. The board itself never receives any of it.

#include "editor/editor_state.h"

// `canvas` holds the canvas in canvas coordinates (board pixel (0, 0) at (16, 16)).
void DrawEditorOverlay(Surface& canvas, const EditorState& editor, int32_t board_width,
                       int32_t board_height);
