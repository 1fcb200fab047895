#pragma once
// Turning the stand: the preset view angles, the shade display modes and the mouse drag.

#include "model/stand_params.h"
#include "preview3d/preview_state.h"
#include "preview3d/stand_mesh.h"

// Degrees to radians, with the single-precision factor the turns have always used.
inline constexpr float kDegreesToRadians = 0.017453289f;

// Turns every part frame about the scene's vertical axis by yaw, then about its x axis by
// pitch (whole degrees), after the frames' current turns.
void RotateStand(PreviewState& s, int yaw_degrees, int pitch_degrees);
// v = -1: the next preset (none -> front -> side -> plan -> front); 0 front, 1 side, 2 plan.
// Rebuilds the whole stand, turns it to the preset and renders.
void SetViewAngle(PreviewState& s, const StandParams& p, const StandSources& src, int v);
// m = -1: the next mode (solid -> wireframe -> hidden -> solid); 0 hidden, 1 solid,
// 2 wireframe. Rebuilds only the shade (keeping the turn) and renders.
void SetShadeDisplay(PreviewState& s, StandParams& p, const StandSources& src, int m);

// The mouse in 3D preview mode (view client pixels). Button down starts a drag (the view
// captures the mouse) and clears the preset; each move of a drag turns the stand one
// degree per pixel and renders; button up ends it.
void PreviewMouseDown(PreviewState& s, int x, int y);
void PreviewMouseMove(PreviewState& s, int x, int y);
void PreviewMouseUp(PreviewState& s);
// Whether the drag cursor shows.
inline bool PreviewDragging(const PreviewState& s) { return s.drag.x != -1; }
