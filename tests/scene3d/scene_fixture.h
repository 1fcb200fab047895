#pragma once
// A small scene for renderer tests: a camera at (0, 0, -50) looking along +z, the preview's
// two lights, and a device of a few dozen pixels.

#include <algorithm>

#include "scene3d/frame.h"
#include "scene3d/viewport.h"

struct SmallScene {
  Frame root;
  Frame* camera = nullptr;
  Frame* part = nullptr;
  Device device;
  Viewport viewport;

  explicit SmallScene(int w = 40, int h = 30, bool lights = true) {
    camera = CreateFrame(root);
    SetPosition(*camera, 0, 0, -50);
    part = CreateFrame(root);
    if (lights) {
      AddLight(root, {LightKind::ambient, 0.7f, 0.7f, 0.7f});
      AddLight(root, {LightKind::directional, 1, 1, 1});
    }
    CreateDevice(device, w, h);
    viewport.camera = camera;
    viewport.width = w;
    viewport.height = h;
  }
  // The classic look, whose colours follow the lights' sum exactly (see RenderOptions).
  SmallScene& Plain() {
    device.options.plain = true;
    return *this;
  }
  void Render(uint32_t background = 0x000080) {
    ClearViewport(viewport, device, background);
    RenderScene(viewport, device, root);
  }
  uint32_t Pixel(int x, int y) const { return device.surface.pixels[y * device.surface.width + x]; }
  // Scene units per pixel at z = 0 (50 in front of the camera).
  float UnitsPerPixel() const { return 2 * 50 * viewport.field / std::max(viewport.width, viewport.height); }
};

// A square of side `size` centred on (cx, cy) at depth z, corners top-left, top-right,
// bottom-right, bottom-left (clockwise seen from the camera) or the other way round.
inline std::shared_ptr<MeshBuilder> Quad(float size, float z, bool clockwise = true, float cx = 0, float cy = 0) {
  auto m = std::make_shared<MeshBuilder>();
  float h = size / 2;
  Vec3 pts[4] = {{cx - h, cy + h, z}, {cx + h, cy + h, z}, {cx + h, cy - h, z}, {cx - h, cy - h, z}};
  std::vector<int32_t> cw = {4, 0, 1, 2, 3, 0}, ccw = {4, 3, 2, 1, 0, 0};
  AddFaces(*m, pts, clockwise ? cw : ccw);
  return m;
}
