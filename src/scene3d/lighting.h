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
// of it), and the sum goes through a tone curve that leaves dim light as it is and eases
// bright light off, so that all lights together stay a little below full white. Brighter for
// every smaller angle to the light.
void LightSoft(const LightSet& lights, Vec3 n, uint32_t argb, float rgb[3]);
// The brightness (0..1) of a white surface lit by `level` of lights whose full sum (a
// surface facing every light) is `total`.
float ToneCurve(float level, float total);
