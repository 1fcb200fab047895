#include "scene3d/lighting.h"

#include <algorithm>
#include <cmath>

namespace {

// How far past the perpendicular a directional light still reaches, as a share of the
// cosine: faces along the light get wrap / (1 + wrap) of it instead of nothing.
constexpr float kWrap = 0.25f;
// The tone curve is straight up to kKnee and brings a white face turned to every light to
// kCeiling: a little room below full white, so that the brightest faces still differ.
constexpr float kKnee = 0.6f;
constexpr float kCeiling = 0.955f;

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

float ToneCurve(float x, float total) {
  x = std::max(x, 0.0f);
  if (!(x > kKnee) || !(total > kCeiling)) return std::min(x, kCeiling);
  // Past the knee x - k becomes (x - k) / (1 + (x - k) / room): the slope 1 at the knee, and
  // `room` chosen so that x = total gives kCeiling.
  const float over = total - kKnee, reach = kCeiling - kKnee;
  const float room = over / (over / reach - 1);
  const float t = std::min(x, total) - kKnee;
  return std::min(kKnee + t / (1 + t / room), kCeiling);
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
  // The curve acts on the brightest channel and scales all three alike, so that a colour
  // keeps its hue as it nears white.
  float x[3], top = 0, top_total = 0;
  for (int c = 0; c < 3; ++c) {
    x[c] = static_cast<float>((color >> (16 - 8 * c)) & 0xFF) / 255.0f * std::max(level[c], 0.0f);
    if (x[c] > top) {
      top = x[c];
      top_total = total[c];
    }
  }
  const float scale = top > 0 ? ToneCurve(top, top_total) / top : 0.0f;
  for (int c = 0; c < 3; ++c) rgb[c] = 255.0f * x[c] * scale;
}
