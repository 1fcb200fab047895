/*
 * Turns the stand by adding rotations to its part frames, from a preset or from mouse movement,
 * and then renders. The turns accumulate, so a preset first rebuilds the stand.
 */
#include "preview3d/view_control.h"

#include "preview3d/preview_render.h"

void RotateStand(PreviewState& s, int yaw, int pitch) {
  for (Frame* f : s.part_frames) {
    if (!f) continue;
    if (yaw != 0) AddRotation(*f, Combine::after, {0, 1, 0}, yaw * kDegreesToRadians);
    if (pitch != 0) AddRotation(*f, Combine::after, {1, 0, 0}, pitch * kDegreesToRadians);
  }
}

void SetViewAngle(PreviewState& s, const StandParams& p, const StandSources& src, int v) {
  if (v == -1) {
    // Both no preset (-1) and the last one (2) lead to 0.
    s.view_angle = s.view_angle + 1 > 2 ? 0 : s.view_angle + 1;
  } else {
    s.view_angle = v;
  }
  RebuildStand(s, p, src, -1);
  if (s.view_angle == 1) RotateStand(s, 90, 0);
  if (s.view_angle == 2) RotateStand(s, 0, -90);
  RenderPreview(s);
}

void SetShadeDisplay(PreviewState& s, StandParams& p, const StandSources& src, int m) {
  if (m == -1)
    p.shade_display = p.shade_display + 1 > 2 ? 0 : static_cast<uint8_t>(p.shade_display + 1);
  else
    p.shade_display = static_cast<uint8_t>(m);
  RebuildStand(s, p, src, 4);
  RenderPreview(s);
}

void PreviewMouseDown(PreviewState& s, int x, int y) {
  s.drag = {x, y};
  s.view_angle = -1;
}

void PreviewMouseMove(PreviewState& s, int x, int y) {
  // x = -1 marks that no drag is running.
  if (s.drag.x == -1) return;
  RotateStand(s, s.drag.x - x, s.drag.y - y);
  // Moving the anchor makes the next turn count only the new distance: 100 to 110 yaws by -10,
  // then 110 to 115 by -5.
  s.drag = {x, y};
  RenderPreview(s);
}

void PreviewMouseUp(PreviewState& s) { s.drag.x = -1; }
