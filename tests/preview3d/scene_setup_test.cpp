/*
 * Builds the 3D preview scene in a PreviewState and checks what a finished setup and a failed one
 * leave behind. A test puts steps into failing_steps before the call; CreateScene then stops or
 * falls back, and its messages end up in the SetupReport. DestroyScene takes down a complete scene
 * as well as a partly made one. CreateDevice can also run alone on an existing scene, replacing
 * the device while the camera stays.
 */
#include <gtest/gtest.h>

#include "preview3d/scene_setup.h"
#include "preview_fixture.h"

namespace {

TEST(CreateScene, BuildsCameraLightsDeviceAndSevenPartFrames) {
  StandParams p = CatalogueStand(1, 800, 600);
  PreviewState s;
  SetupReport r;
  ASSERT_TRUE(CreateScene(s, p, r));
  EXPECT_TRUE(r.messages.empty());
  ASSERT_TRUE(s.scene);
  EXPECT_EQ(s.camera->transform.m[3], (std::array<float, 4>{0, 0, -50, 1}));
  ASSERT_EQ(s.scene->lights.size(), 2u);
  EXPECT_EQ(s.scene->lights[0].kind, LightKind::ambient);
  EXPECT_FLOAT_EQ(s.scene->lights[0].red, 0.7f);
  EXPECT_EQ(s.scene->lights[1].kind, LightKind::directional);
  EXPECT_EQ(s.device.surface.width, 800);
  EXPECT_EQ(s.device.surface.height, 600);
  EXPECT_EQ(s.viewport.back, 500);
  EXPECT_GT(s.viewport.front, 0);
  EXPECT_EQ(s.viewport.field, 0.5f);
  // A COLORREF is 0x00BBGGRR, so 0x808000 holds blue 80, green 80 and red 00; swapped to ARGB with
  // full alpha that is FF 00 80 80.
  EXPECT_EQ(s.background, 0xFF008080u);  // COLORREF 0x808000 is teal
  for (Frame* f : s.part_frames) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->parent, s.scene.get());
  }
  DestroyScene(s);
  EXPECT_FALSE(s.scene);
  // part_frames holds bare pointers to frames under the scene, so a pointer kept after the scene
  // is gone would dangle.
  EXPECT_EQ(s.part_frames[0], nullptr);
}

TEST(CreateScene, EachFailingStepStopsWithItsMessage) {
  struct Case {
    SetupStep step;
    const char* message;
    bool scene_made;
  } cases[] = {
      {SetupStep::draw_object, "DDRAWの生成に失敗", false},
      {SetupStep::draw_object_v2, "新しいバージョンの生成に失敗", false},
      {SetupStep::retained_mode, "D3DRMの生成に失敗", false},
      {SetupStep::scene, "シーンの生成に失敗", false},
      {SetupStep::camera, "カメラの生成に失敗", true},
      {SetupStep::camera_position, "D3DRMカメラ位置設定に失敗", true},
      {SetupStep::ambient_light, "環境ライトの生成に失敗", true},
      {SetupStep::directional_light, "平行ライトの生成に失敗", true},
      {SetupStep::clipper, "DDクリッパーの生成に失敗", true},
      {SetupStep::clipper_window, "ウインドウにクリッパーをかけることに失敗", true},
      {SetupStep::primary_surface, "プライマリサーフェースの生成に失敗", true},
      {SetupStep::set_clipper, "クリッパーをサーフェスにセットすることに失敗", true},
      {SetupStep::back_surface, "バック・バッファの生成に失敗", true},
      {SetupStep::viewport, "ビューポートの生成に失敗", true},
  };
  for (const Case& c : cases) {
    StandParams p = CatalogueStand(1);
    PreviewState s;
    s.failing_steps = {c.step};
    SetupReport r;
    EXPECT_FALSE(CreateScene(s, p, r)) << c.message;
    EXPECT_EQ(r.messages, std::vector<std::string>{c.message});
    EXPECT_FALSE(r.quit_requested);
    // From the camera step on, the scene object exists although CreateScene returned false, so a
    // non-null scene does not prove that setup finished.
    EXPECT_EQ(s.scene != nullptr, c.scene_made) << c.message;
    EXPECT_EQ(s.part_frames[0], nullptr) << "no part frames after a failure";
    DestroyScene(s);  // takes down whatever was made
  }
}

TEST(CreateScene, CooperativeLevelFailureAlsoAsksToQuit) {
  StandParams p = CatalogueStand(1);
  PreviewState s;
  s.failing_steps = {SetupStep::cooperative_level};
  SetupReport r;
  EXPECT_FALSE(CreateScene(s, p, r));
  EXPECT_EQ(r.messages, std::vector<std::string>{"協調レベルの設定に失敗"});
  EXPECT_TRUE(r.quit_requested);
}

// The device can come from the driver that was found or from the default one, and either is
// enough. When the Direct3D object fails there is no found driver, so a failing default device
// alone ends the setup, and both messages are kept in order.
TEST(CreateScene, DriverSearchFailuresOnlyInformAndTheDefaultDriverIsTried) {
  struct Case {
    std::set<SetupStep> failing;
    bool ok;
    std::vector<std::string> messages;
  } cases[] = {
      {{SetupStep::driver_draw_object}, true, {"ダイレクトドローオブジェクトの生成に失敗しました"}},
      {{SetupStep::driver_direct3d}, true, {"ダイレクト３Ｄオブジェクトの生成に失敗しました"}},
      {{SetupStep::device_with_driver}, true, {}},
      {{SetupStep::device}, true, {}},  // the found driver works
      {{SetupStep::device_with_driver, SetupStep::device}, false, {"デバイスの生成に失敗、Direct3Dの使用は不可能です"}},
      {{SetupStep::driver_direct3d, SetupStep::device},
       false,
       {"ダイレクト３Ｄオブジェクトの生成に失敗しました", "デバイスの生成に失敗、Direct3Dの使用は不可能です"}},
  };
  for (const Case& c : cases) {
    StandParams p = CatalogueStand(1);
    PreviewState s;
    s.failing_steps = c.failing;
    SetupReport r;
    EXPECT_EQ(CreateScene(s, p, r), c.ok);
    EXPECT_EQ(r.messages, c.messages);
  }
}

TEST(CreateScene, UnusableViewportSizeFailsAtTheBackSurface) {
  // No step is forced to fail here: the width of 0 itself stops the setup.
  StandParams p = CatalogueStand(1, 0, 600);
  PreviewState s;
  SetupReport r;
  EXPECT_FALSE(CreateScene(s, p, r));
  EXPECT_EQ(r.messages, std::vector<std::string>{"バック・バッファの生成に失敗"});
}

TEST(CreateDevice, RunsAgainReplacingTheOldDevice) {
  PreviewFixture f;
  SetupReport r;
  ASSERT_TRUE(CreateDevice(f.s, 480, 360, r));
  EXPECT_EQ(f.s.device.surface.width, 480);
  EXPECT_EQ(f.s.viewport.height, 360);
  EXPECT_EQ(f.s.viewport.camera, f.s.camera);
  // A failed re-run leaves no half-made device behind.
  f.s.failing_steps = {SetupStep::viewport};
  // The failure comes at the viewport, yet the 480 x 360 surface of the run before must be gone as
  // well.
  EXPECT_FALSE(CreateDevice(f.s, 800, 600, r));
  EXPECT_FALSE(f.s.device_made);
  EXPECT_TRUE(f.s.device.surface.pixels.empty());
}

}  // namespace
