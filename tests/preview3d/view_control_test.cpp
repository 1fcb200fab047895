/*
 * Drives the preview through its toolbar and mouse functions and checks the state and part frames
 * they leave behind. Presets rebuild the stand and turn it from the front, while a change of shade
 * display has to keep the current turn. Dragging turns all part frames together and drops the
 * chosen preset. Changes reach the screen through the present callback.
 */
#include <gtest/gtest.h>

#include "preview3d/preview_render.h"
#include "preview3d/view_control.h"
#include "preview_fixture.h"

namespace {

TEST(SetViewAngle, ToolbarStepsThroughThePresetsFromNone) {
  PreviewFixture f;
  EXPECT_EQ(f.s.view_angle, -1);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    SetViewAngle(f.s, f.p, f.src, -1);
    seen.push_back(f.s.view_angle);
  }
  // Passing -1 asks for the next preset, and the state also starts at -1, so the first step lands
  // on 0 and the step after 2 wraps round.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST(SetViewAngle, PresetsTurnTheFreshlyBuiltStand) {
  struct Case {
    int preset;
    Vec3 up_goes_to;  // where the scene's up direction ends, by the base frame's turn
  } cases[] = {{0, {0, 1, 0}}, {1, {0, 1, 0}}, {2, {0, 0, -1}}};
  for (const Case& c : cases) {
    PreviewFixture f;
    RotateStand(f.s, 17, 33);  // a hand turn first: every preset starts from the front
    SetViewAngle(f.s, f.p, f.src, c.preset);
    EXPECT_EQ(f.s.view_angle, c.preset);
    const Vec3 up = TransformDirection({0, 1, 0}, f.PartFrame(2).transform);
    EXPECT_NEAR(up.x, c.up_goes_to.x, 1e-5);
    EXPECT_NEAR(up.y, c.up_goes_to.y, 1e-5);
    EXPECT_NEAR(up.z, c.up_goes_to.z, 1e-5);
    // Side: the stand's right (+x) turns towards the viewer.
    if (c.preset == 1) {
      EXPECT_NEAR(TransformDirection({1, 0, 0}, f.PartFrame(2).transform).z, -1, 1e-5);
    }
  }
}

TEST(SetShadeDisplay, ToolbarCyclesSolidWireframeHiddenAndKeepsTheTurn) {
  PreviewFixture f;
  RebuildStand(f.s, f.p, f.src, -1);
  ASSERT_EQ(f.p.shade_display, 1);
  RotateStand(f.s, 40, 0);
  // Taken after the turn by hand, so a shade rebuilt in its starting position would fail the
  // comparison in the loop.
  const Mat4 turned = f.PartFrame(4).transform;
  const Mat4 base_before = f.PartFrame(2).transform;
  const auto base_mesh = f.PartFrame(2).visuals[0];
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    SetShadeDisplay(f.s, f.p, f.src, -1);
    seen.push_back(f.p.shade_display);
    EXPECT_EQ(f.PartFrame(4).transform, turned);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 1}));
  SetShadeDisplay(f.s, f.p, f.src, 0);
  EXPECT_TRUE(f.PartFrame(4).visuals.empty());
  EXPECT_EQ(f.PartFrame(2).visuals[0], base_mesh);  // the other parts untouched
  EXPECT_EQ(f.PartFrame(2).transform, base_before);
}

TEST(MouseDrag, OnePixelIsOneDegreeOnlyWhileTheButtonIsDown) {
  PreviewFixture f;
  RebuildStand(f.s, f.p, f.src, -1);
  f.s.view_angle = 1;
  const Mat4 start = f.PartFrame(0).transform;
  PreviewMouseMove(f.s, 50, 50);  // no button: nothing
  EXPECT_EQ(f.PartFrame(0).transform, start);

  PreviewMouseDown(f.s, 100, 100);
  EXPECT_EQ(f.s.view_angle, -1);
  EXPECT_TRUE(PreviewDragging(f.s));
  PreviewMouseMove(f.s, 110, 100);  // 10 pixels right: -10 degrees about y
  Frame probe;
  probe.transform = start;
  // Each mouse step is added after the turn so far, about the fixed scene axes. The probe repeats
  // the same operations in the same order because the matrices are compared exactly.
  AddRotation(probe, Combine::after, {0, 1, 0}, -10 * kDegreesToRadians);
  EXPECT_EQ(f.PartFrame(0).transform, probe.transform);
  PreviewMouseMove(f.s, 110, 95);  // 5 up: +5 about x
  AddRotation(probe, Combine::after, {1, 0, 0}, 5 * kDegreesToRadians);
  EXPECT_EQ(f.PartFrame(0).transform, probe.transform);
  for (int i = 1; i < kPartFrameCount; ++i) EXPECT_EQ(f.PartFrame(i).transform.m[0], f.PartFrame(0).transform.m[0]);

  PreviewMouseUp(f.s);  // wherever the mouse is, the drag ends
  EXPECT_FALSE(PreviewDragging(f.s));
  PreviewMouseMove(f.s, 0, 0);
  EXPECT_EQ(f.PartFrame(0).transform, probe.transform);
}

TEST(RenderPreview, PresentsTheBackSurfaceAfterEveryChange) {
  PreviewFixture f;
  int presented = 0;
  f.s.present = [&](const BackSurface& b) {
    ++presented;
    EXPECT_EQ(b.width, 160);
  };
  SetViewAngle(f.s, f.p, f.src, 0);
  SetShadeDisplay(f.s, f.p, f.src, 2);
  PreviewMouseDown(f.s, 0, 0);
  PreviewMouseMove(f.s, 3, 0);
  // The preset, the shade display and the mouse move present once each; pressing the button
  // changes no picture and presents nothing.
  EXPECT_EQ(presented, 3);
}

}  // namespace
