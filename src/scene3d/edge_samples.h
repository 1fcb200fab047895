#pragma once
// Multisampling kept to the pixels that need it: a pixel holds one colour and depth until a
// triangle covers only some of its four sample points; then it gets an entry of four
// colours and depths, averaged into the pixel when the scene is finished.

#include <cstdint>
#include <vector>

inline constexpr int kSamplesPerPixel = 4;
// The sample points inside a pixel (from its top-left corner): a rotated grid, so that
// near-horizontal and near-vertical edges both get four steps.
inline constexpr float kSampleX[kSamplesPerPixel] = {0.375f, 0.875f, 0.125f, 0.625f};
inline constexpr float kSampleY[kSamplesPerPixel] = {0.125f, 0.375f, 0.625f, 0.875f};

struct EdgePixel {
  uint32_t pixel;  // index into the back surface
  uint32_t color[kSamplesPerPixel];
  float depth[kSamplesPerPixel];
};

struct EdgeSamples {
  std::vector<int32_t> index;  // per pixel: its entry in `pixels`, or -1
  std::vector<EdgePixel> pixels;
};
