#pragma once
// The night view: the stand in a dark room lit only by its LED. The scene is drawn once
// unlit (its faces' own colours and textures, with the boards' cut-outs left open), then
// every pixel is lit again by the LED: the stand's surfaces by their distance and turn to
// it, the boards' wood and the shade glowing from the light behind them, and the wall
// behind the stand and the desk under it, seen where the stand leaves them visible,
// catching the light that passes the boards' cut-outs.

#include "model/stand_params.h"
#include "preview3d/night_scene.h"
#include "preview3d/preview_state.h"

// Draws the night view through the state's viewport into `target` (remade when its size
// differs from the viewport's). The scene's lights are used for the unlit pass and put back
// as they were. Does nothing before the scene exists.
void RenderNight(PreviewState& s, const StandParams& p, const NightSettings& settings, Device& target);
// The same through another viewport of the scene's camera (e.g. FittedViewport's, for a view
// of another size); `target` is remade to the viewport's extent when it is smaller.
void RenderNight(PreviewState& s, const StandParams& p, const NightSettings& settings, const Viewport& vp,
                 Device& target);

// The night view into the state's own back surface, shown like RenderPreview's picture, so
// that saving and printing take it.
void RenderNightPreview(PreviewState& s, const StandParams& p, const NightSettings& settings);
