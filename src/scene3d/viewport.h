#pragma once
// The device (an off-screen RGB back surface with a z-buffer) and the viewport that looks
// at the scene through a camera frame.

#include <cstdint>
#include <vector>

#include "scene3d/edge_samples.h"
#include "scene3d/frame.h"
#include "scene3d/texture_mips.h"

// Pixels 0x00RRGGBB, row 0 at the top.
struct BackSurface {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// How the device draws; both looks shade from the corner normals where a mesh gives them,
// else from the face's own normal. The smooth look: the lights are kept within full
// brightness (see LightSoft), edges are antialiased with four samples a pixel and textures
// are filtered (bilinear, between mipmap levels) without ever mixing a decal's transparent
// colour into what is drawn. The plain look is the classic one: the lights added and
// clipped, one sample a pixel, nearest texels.
struct RenderOptions {
  bool plain = false;
};

struct Device {
  BackSurface surface;
  std::vector<float> depth;  // 1/z of the nearest drawn point per pixel; 0 = nothing drawn
  RenderQuality quality = RenderQuality::gouraud;
  RenderOptions options;
  EdgeSamples edge_samples;  // the smooth look's working space, empty between renders
  MipCache mips;             // the textures' mipmaps, kept from render to render
};

inline constexpr int kMaxDeviceSide = 16384;

// A device of width x height; false (device left empty) for a size outside 1..16384.
bool CreateDevice(Device& device, int width, int height);

// The camera looks along its frame's +z axis with y up. `field` is half the extent of the
// view's longer side at a distance of 1 in front of the camera (the shorter side follows
// the aspect ratio); only what lies between the front and back planes is drawn.
struct Viewport {
  const Frame* camera = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  float field = 0.5f;
  float front = 1.0f;
  float back = 500.0f;
};

// Fills the viewport's part of the back surface with the background (0x00RRGGBB or
// 0xAARRGGBB; alpha is ignored) and forgets all depths there.
void ClearViewport(const Viewport& viewport, Device& device, uint32_t background);
// Draws every visual of `scene` and its descendants, lit by the lights of those frames.
void RenderScene(const Viewport& viewport, Device& device, const Frame& scene);
