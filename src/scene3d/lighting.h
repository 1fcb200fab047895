#pragma once
// The scene's lights gathered in camera space, and the colour they give a surface point.

#include <cstdint>
#include <vector>

#include "scene3d/frame.h"

struct LightSet {
  float ambient[3] = {0, 0, 0};
  struct Directional {
    Vec3 towards_light;  // camera space, unit length
    float color[3];
  };
  std::vector<Directional> directional;
};

// Every light of `f` and its descendants; `view` carries world axes to the camera's.
void CollectLights(const Frame& f, const Mat4& view, LightSet& lights);

// The lit colour (0..255 per channel) of a surface of colour `argb` with unit normal `n`:
// the ambient level plus each directional light by the cosine of its angle, clipped at
// full brightness.
void LightAdded(const LightSet& lights, Vec3 n, uint32_t argb, float rgb[3]);

// The same lights without clipping: a directional light wraps a little past the
// perpendicular (so faces along the light, such as tops seen from the front, still see some
// of it), and the lit colour goes through a tone curve (on its brightest channel, the others
// scaled alike, so the hue stays) that leaves it as it is up to a knee and eases the rest
// off, so that nothing reaches full white. Brighter for every smaller angle to the light.
void LightSoft(const LightSet& lights, Vec3 n, uint32_t argb, float rgb[3]);
// The tone curve: a lit colour channel x (the surface's channel, 0..1, times the light
// falling on it) to 0..1, for lights whose sum (all of them falling on the surface) is
// `total`; x = total gives a little below 1.
float ToneCurve(float x, float total);
