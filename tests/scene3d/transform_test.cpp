#include <gtest/gtest.h>

#include <numbers>

#include "scene3d/frame.h"

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5);
  EXPECT_NEAR(a.y, b.y, 1e-5);
  EXPECT_NEAR(a.z, b.z, 1e-5);
}

constexpr float kQuarter = std::numbers::pi_v<float> / 2;

TEST(Rotation, QuarterTurnsAreClockwiseSeenDownTheAxis) {
  struct Case {
    Vec3 axis, point, expected;
  } cases[] = {
      // About +y (seen from above, looking down): +x goes to -z, towards the viewer.
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}},
      // About +x by a quarter turn: up (+y) goes away (+z).
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      // Axis lengths do not matter.
      {{0, 5, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) ExpectNear(TransformPoint(c.point, RotationMatrix(c.axis, kQuarter)), c.expected);
}

TEST(Rotation, ZeroAxisOrAngleIsIdentity) {
  EXPECT_EQ(RotationMatrix({0, 0, 0}, 1.0f), Mat4{});
  ExpectNear(TransformPoint({1, 2, 3}, RotationMatrix({1, 1, 1}, 0)), {1, 2, 3});
}

TEST(FrameTransform, CombineOrder) {
  // A frame moved by (10, 0, 0) and then turned a quarter about y.
  Frame root;
  Frame* after = CreateFrame(root);
  AddTranslation(*after, Combine::replace, 10, 0, 0);
  AddRotation(*after, Combine::after, {0, 1, 0}, kQuarter);  // turn about the parent's axis
  ExpectNear(TransformPoint({0, 0, 0}, WorldTransform(*after)), {0, 0, -10});

  Frame* before = CreateFrame(root);
  AddTranslation(*before, Combine::replace, 10, 0, 0);
  AddRotation(*before, Combine::before, {0, 1, 0}, kQuarter);  // turn in the frame's own axes
  ExpectNear(TransformPoint({0, 0, 0}, WorldTransform(*before)), {10, 0, 0});
  ExpectNear(TransformPoint({1, 0, 0}, WorldTransform(*before)), {10, 0, -1});

  // Replace throws away everything before it.
  AddRotation(*before, Combine::replace, {1, 1, 1}, 0);
  EXPECT_EQ(before->transform, Mat4{});
}

TEST(FrameTransform, TurnsAfterAccumulateAboutFixedAxes) {
  Frame root;
  Frame* f = CreateFrame(root);
  AddTranslation(*f, Combine::after, 0, -10, 0);
  for (int i = 0; i < 4; ++i) AddRotation(*f, Combine::after, {0, 1, 0}, kQuarter / 2);
  AddRotation(*f, Combine::after, {1, 0, 0}, kQuarter);
  // Half a turn about y, then a quarter about x, of the point (1, 0, 0) moved down 10.
  ExpectNear(TransformPoint({1, 0, 0}, WorldTransform(*f)), {-1, 0, -10});
}

TEST(FrameTransform, ChildFollowsParentAndPositionKeepsTurn) {
  Frame root;
  Frame* parent = CreateFrame(root);
  Frame* child = CreateFrame(*parent);
  AddTranslation(*child, Combine::replace, 1, 0, 0);
  AddTranslation(*parent, Combine::replace, 0, 5, 0);
  ExpectNear(TransformPoint({0, 0, 0}, WorldTransform(*child)), {1, 5, 0});
  AddRotation(*child, Combine::replace, {0, 0, 1}, kQuarter);
  SetPosition(*child, 0, 0, -50);
  ExpectNear(TransformPoint({1, 0, 0}, child->transform), {0, 1, -50});
  EXPECT_TRUE(DeleteFrame(*parent, child));
  EXPECT_TRUE(parent->children.empty());
  EXPECT_FALSE(DeleteFrame(*parent, child));
}

}  // namespace
