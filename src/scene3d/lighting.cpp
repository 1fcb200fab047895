#include "scene3d/lighting.h"

#include <algorithm>
#include <cmath>

namespace {

// How far past the perpendicular a directional light still reaches, as a share of the
// cosine: faces along the light get wrap / (1 + wrap) of it instead of nothing.
constexpr float kWrap = 0.25f;
// The brightest a white face gets: a little room below full white, so that a face turned
// straight to the light still shows its texture's lightest parts apart from pure white.
constexpr float kCeiling = 0.94f;

}  // namespace

void CollectLights(const Frame& f, const Mat4& view, LightSet& lights) {
  if (!f.lights.empty()) {
    Mat4 to_camera = WorldTransform(f) * view;
    for (const Light& l : f.lights) {
      if (l.kind == LightKind::ambient) {
        lights.ambient[0] += l.red;
        lights.ambient[1] += l.green;
        lights.ambient[2] += l.blue;
      } else {
        Vec3 d = Normalized(TransformDirection({0, 0, 1}, to_camera));
        lights.directional.push_back({d * -1.0f, {l.red, l.green, l.blue}});
      }
    }
  }
  for (const auto& c : f.children) CollectLights(*c, view, lights);
}

void LightAdded(const LightSet& lights, Vec3 n, uint32_t color, float rgb[3]) {
  float ir = lights.ambient[0], ig = lights.ambient[1], ib = lights.ambient[2];
  for (const auto& d : lights.directional) {
    float k = Dot(n, d.towards_light);
    if (k > 0) {
      ir += k * d.color[0];
      ig += k * d.color[1];
      ib += k * d.color[2];
    }
  }
  rgb[0] = std::min(255.0f, ((color >> 16) & 0xFF) * ir);
  rgb[1] = std::min(255.0f, ((color >> 8) & 0xFF) * ig);
  rgb[2] = std::min(255.0f, (color & 0xFF) * ib);
}

float ToneCurve(float level, float total) {
  level = std::max(level, 0.0f);
  if (!(total > kCeiling)) return std::min(level, kCeiling);
  // x / (1 + x / m): the dark end as it was, the light end eased off so that all lights
  // together give kCeiling.
  const float m = total * kCeiling / (total - kCeiling);
  return std::min(level / (1 + level / m), kCeiling);
}

void LightSoft(const LightSet& lights, Vec3 n, uint32_t color, float rgb[3]) {
  float level[3] = {lights.ambient[0], lights.ambient[1], lights.ambient[2]};
  float total[3] = {lights.ambient[0], lights.ambient[1], lights.ambient[2]};
  for (const auto& d : lights.directional) {
    const float k = (Dot(n, d.towards_light) + kWrap) / (1 + kWrap);
    for (int c = 0; c < 3; ++c) {
      if (k > 0) level[c] += k * d.color[c];
      total[c] += std::max(d.color[c], 0.0f);
    }
  }
  for (int c = 0; c < 3; ++c) {
    const float channel = static_cast<float>((color >> (16 - 8 * c)) & 0xFF);
    rgb[c] = channel * ToneCurve(level[c], total[c]);
  }
}
