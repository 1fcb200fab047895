#pragma once
// Everything the 3D preview keeps between calls: the scene with its camera, lights and
// seven part frames, the device with its back surface, the view angle and the drag point.

#include <array>
#include <functional>
#include <memory>
#include <set>

#include "preview3d/stand_shapes.h"
#include "scene3d/frame.h"
#include "scene3d/viewport.h"

// The part frames: 0 front board, 1 back board, 2 base, 3 pillar (with the foot plate and
// bulb cup), 4 shade and cap, 5 part round the bulb, 6 switches.
inline constexpr int kPartFrameCount = 7;

// The steps of setting the scene up, in order; each can be made to fail in tests.
enum class SetupStep {
  draw_object, cooperative_level, draw_object_v2, retained_mode, retained_mode_v1, scene, camera,
  camera_position, ambient_light, directional_light,
  // the device's part
  clipper, clipper_window, primary_surface, set_clipper, back_surface, driver_draw_object,
  driver_direct3d, device_with_driver, device, viewport,
};

struct DragPoint {
  int x = -1;  // -1: no drag in progress
  int y = 0;
};

struct PreviewState {
  std::unique_ptr<Frame> scene;  // null until created
  Frame* camera = nullptr;
  std::array<Frame*, kPartFrameCount> part_frames{};
  Device device;
  bool device_made = false;
  Viewport viewport;
  uint32_t background = 0xFF000000;  // 0xAARRGGBB
  int view_angle = -1;               // -1 none, 0 front, 1 side, 2 plan
  DragPoint drag;
  VertexBuffer vertex_buffer;
  std::set<SetupStep> failing_steps;  // steps to fail on purpose (tests)
  // Shows the back surface in the view; called at the end of every render when set.
  std::function<void(const BackSurface&)> present;
};

inline bool SceneExists(const PreviewState& s) { return s.scene != nullptr; }
