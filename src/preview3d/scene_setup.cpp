/*
 * Builds the preview's scene graph and its rendering device step by step, and takes them down
 * again. CreateScene makes the scene, camera and lights, then calls CreateDevice, which needs that
 * camera, and adds the part frames last. CreateDevice can also be called alone to change the size
 * while the scene stays. A step listed in failing_steps is treated as failed; a step that ends the
 * set-up puts its text in the report and returns false, leaving the clearing up to DestroyScene.
 */
#include "preview3d/scene_setup.h"

#include <map>

#include "preview3d/stand_mesh.h"
#include "preview3d/stand_tables.h"

namespace {

bool Fails(const PreviewState& s, SetupStep step) { return s.failing_steps.count(step) != 0; }

// Returns false in every case, so a caller can record the message and leave in one statement.
bool Fail(SetupReport& report, SetupStep step) {
  report.messages.push_back(SetupStepMessage(step));
  return false;
}

// Leaves the scene and its camera frame alone, so a new device can be made for the same scene.
void ReleaseDevice(PreviewState& s) {
  s.device = Device{};
  s.device_made = false;
  s.viewport = Viewport{};
}

}  // namespace

const std::string& SetupStepMessage(SetupStep step) {
  // Built once, on the first call, and kept until the program ends, so the returned references
  // stay valid.
  static const std::map<SetupStep, std::string> texts = {
      {SetupStep::draw_object, "DDRAWの生成に失敗"},
      {SetupStep::cooperative_level, "協調レベルの設定に失敗"},
      {SetupStep::draw_object_v2, "新しいバージョンの生成に失敗"},
      {SetupStep::retained_mode, "D3DRMの生成に失敗"},
      {SetupStep::retained_mode_v1, "新しいバージョンの生成に失敗"},
      {SetupStep::scene, "シーンの生成に失敗"},
      {SetupStep::camera, "カメラの生成に失敗"},
      {SetupStep::camera_position, "D3DRMカメラ位置設定に失敗"},
      {SetupStep::ambient_light, "環境ライトの生成に失敗"},
      {SetupStep::directional_light, "平行ライトの生成に失敗"},
      {SetupStep::clipper, "DDクリッパーの生成に失敗"},
      {SetupStep::clipper_window, "ウインドウにクリッパーをかけることに失敗"},
      {SetupStep::primary_surface, "プライマリサーフェースの生成に失敗"},
      {SetupStep::set_clipper, "クリッパーをサーフェスにセットすることに失敗"},
      {SetupStep::back_surface, "バック・バッファの生成に失敗"},
      {SetupStep::driver_draw_object, "ダイレクトドローオブジェクトの生成に失敗しました"},
      {SetupStep::driver_direct3d, "ダイレクト３Ｄオブジェクトの生成に失敗しました"},
      {SetupStep::device, "デバイスの生成に失敗、Direct3Dの使用は不可能です"},
      {SetupStep::viewport, "ビューポートの生成に失敗"},
  };
  // device_with_driver has no text of its own because its failure only leads on to the plain
  // device step; it gets this empty string.
  static const std::string none;
  auto it = texts.find(step);
  return it == texts.end() ? none : it->second;
}

bool CreateScene(PreviewState& s, const StandParams& p, SetupReport& report) {
  // The presentation objects of the original platform have nothing to do here; their steps
  // are kept so that set-up reports failures in the same order and words.
  for (SetupStep step : {SetupStep::draw_object, SetupStep::cooperative_level, SetupStep::draw_object_v2,
                         SetupStep::retained_mode, SetupStep::retained_mode_v1}) {
    if (Fails(s, step)) {
      // This is the one step whose failure also asks the program to quit; the others only add a
      // message.
      if (step == SetupStep::cooperative_level) report.quit_requested = true;
      return Fail(report, step);
    }
  }
  if (Fails(s, SetupStep::scene)) return Fail(report, SetupStep::scene);
  // The state owns the scene through this pointer; camera and part_frames are plain pointers that
  // are never deleted here.
  s.scene = std::make_unique<Frame>();
  if (Fails(s, SetupStep::camera)) return Fail(report, SetupStep::camera);
  s.camera = CreateFrame(*s.scene);
  if (Fails(s, SetupStep::camera_position)) return Fail(report, SetupStep::camera_position);
  SetPosition(*s.camera, 0, 0, -50);
  if (Fails(s, SetupStep::ambient_light)) return Fail(report, SetupStep::ambient_light);
  const int ambient_percent = 70;
  const float ambient = ambient_percent * 0.01f;
  AddLight(*s.scene, {LightKind::ambient, ambient, ambient, ambient});
  if (Fails(s, SetupStep::directional_light)) return Fail(report, SetupStep::directional_light);
  AddLight(*s.scene, {LightKind::directional, 1, 1, 1});
  // Must follow the camera, without which CreateDevice reports a viewport failure. If it fails on
  // a fresh state the part frames are still null, and RebuildStand then does nothing.
  if (!CreateDevice(s, p.view_width, p.view_height, report)) return false;
  s.background = ColorRefToArgb(p.background_color);
  // The index is the part number RebuildStand uses, so the frames must all exist before the first
  // build.
  for (int i = 0; i < kPartFrameCount; ++i) s.part_frames[i] = CreateFrame(*s.scene);
  return true;
}

bool CreateDevice(PreviewState& s, int width, int height, SetupReport& report) {
  // The old device goes first, so after a failure below device_made is false and RenderPreview
  // draws nothing.
  ReleaseDevice(s);
  for (SetupStep step : {SetupStep::clipper, SetupStep::clipper_window, SetupStep::primary_surface,
                         SetupStep::set_clipper})
    if (Fails(s, step)) return Fail(report, step);
  // Built in a local and moved into the state only once every step has passed, so the state never
  // holds a half-made device.
  Device device;
  if (Fails(s, SetupStep::back_surface) || !CreateDevice(device, width, height))
    return Fail(report, SetupStep::back_surface);
  // The driver search only informs; the device is then made with the default driver.
  bool have_driver = true;
  // The first failure clears have_driver and the second step is then skipped, so at most one
  // driver message is added.
  for (SetupStep step : {SetupStep::driver_draw_object, SetupStep::driver_direct3d})
    if (have_driver && Fails(s, step)) {
      report.messages.push_back(SetupStepMessage(step));
      have_driver = false;
    }
  // If driver_direct3d alone fails, its message is reported and the device is still made through
  // the second half. Set-up stops here only when the device step fails as well and the driver
  // route is closed.
  const bool made = (have_driver && !Fails(s, SetupStep::device_with_driver)) || !Fails(s, SetupStep::device);
  if (!made) return Fail(report, SetupStep::device);
  if (!s.camera || Fails(s, SetupStep::viewport)) return Fail(report, SetupStep::viewport);
  device.quality = RenderQuality::gouraud;
  s.device = std::move(device);
  s.device_made = true;
  // ReleaseDevice reset the viewport, so its field, which is not set here, is back at the default.
  s.viewport.camera = s.camera;
  s.viewport.x = 0;
  s.viewport.y = 0;
  s.viewport.width = width;
  s.viewport.height = height;
  s.viewport.back = 500;
  // A front plane of 0 cannot be projected; 1 keeps the whole stand in view from z = -50.
  s.viewport.front = 1;
  return true;
}

void DestroyScene(PreviewState& s) {
  // The frames are cleared while the scene still exists, and each pointer is set to null before
  // scene.reset(), so none is left pointing into a destroyed scene. Null entries from a set-up
  // that stopped early are passed over.
  for (Frame*& f : s.part_frames) {
    if (f) ClearFrame(*f, true);
    f = nullptr;
  }
  s.camera = nullptr;
  ReleaseDevice(s);
  s.scene.reset();
}
