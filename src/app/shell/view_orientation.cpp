/*
 * Steps the view and shade numbers round 0 to 2 and turns pointer moves into rotations between
 * BeginDrag and EndDrag.
 */
#include "app/shell/view_orientation.h"

int NextViewAngle(int current, int requested) {
  if (requested != -1) return requested;
  int next = current + 1;
  return next > 2 ? 0 : next;
}

int NextShadeDisplay(int current, int requested) {
  if (requested != -1) return requested;
  int next = current + 1;
  return next > 2 ? 0 : next;
}

Turn PresetTurn(int view_angle) {
  if (view_angle == 1) return {90, 0};
  if (view_angle == 2) return {0, -90};
  return {};
}

void BeginDrag(ViewOrientation& v, int x, int y) {
  v.drag_x = x;
  v.drag_y = y;
  v.view_angle = -1;
}

Turn DragTo(ViewOrientation& v, int x, int y) {
  if (!Dragging(v)) return {};
  // From (100, 50) to (103, 48) gives yaw -3, pitch 2; storing the new point keeps the next turn
  // relative.
  Turn t{v.drag_x - x, v.drag_y - y};
  v.drag_x = x;
  v.drag_y = y;
  return t;
}

void EndDrag(ViewOrientation& v) { v.drag_x = -1; }
