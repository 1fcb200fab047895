#pragma once
// Stepping the preset views and shade modes, and the drag that turns the stand by hand.

#include "app/shell/shell_state.h"

// -1 steps to the next preset (-1 -> 0 -> 1 -> 2 -> 0); 0-2 chooses one. Returns the new angle.
int NextViewAngle(int current, int requested);
// -1 steps to the next mode (1 -> 2 -> 0 -> 1); 0-2 chooses one.
int NextShadeDisplay(int current, int requested);

// The turn (yaw, pitch) in whole degrees that a preset needs after a full rebuild.
struct Turn {
  int yaw = 0, pitch = 0;
};
Turn PresetTurn(int view_angle);

void BeginDrag(ViewOrientation& v, int x, int y);
// The turn for a move to (x, y) during a drag: one degree per pixel, moving right or down
// turns by a negative angle. No turn without a drag.
Turn DragTo(ViewOrientation& v, int x, int y);
void EndDrag(ViewOrientation& v);
inline bool Dragging(const ViewOrientation& v) { return v.drag_x != -1; }
