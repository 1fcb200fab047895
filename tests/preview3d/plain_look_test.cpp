// The plain look is the classic picture: it shades by the normals the meshes have always had
// and leaves out the smoothing normals added for the smooth look.
#include <gtest/gtest.h>

#include <cmath>

#include "preview3d/preview_render.h"
#include "preview3d/view_control.h"
#include "preview_fixture.h"

namespace {

std::vector<uint32_t> Picture(PreviewState& s, bool plain) {
  SetPlainLook(s, plain);
  RenderPreview(s);
  return s.device.surface.pixels;
}

// Every corner of the mesh as the meshes were before smoothing: smoothing normals gone.
void StripSmoothing(MeshBuilder& m) {
  for (FaceCorner& c : m.corners) {
    c.normal = PlainNormal(c);
    c.plain_normal = kPlainAsNormal;
  }
}

// Every smoothing normal kept and taken for the corner's own, as if it had no marker.
void ForgetMarkers(MeshBuilder& m) {
  for (FaceCorner& c : m.corners) c.plain_normal = kPlainAsNormal;
}

int CountMarked(const MeshBuilder& m) {
  int n = 0;
  for (const FaceCorner& c : m.corners) n += c.plain_normal != kPlainAsNormal;
  return n;
}

struct RoundPart {
  const char* what;
  int frame;  // the only part frame left in the scene
};

TEST(PlainLook, RoundPartsAreShadedAsBeforeTheirSmoothingNormals) {
  const RoundPart parts[] = {
      {"shade cap and dome", 4},
      {"pillar, cup and foot", 3},
      {"round design board's cut wall", 0},
  };
  for (const RoundPart& part : parts) {
    PreviewFixture f(1, 200, 150);
    // A round board: its outer wall is a traced circle, smoothed along its curve.
    OutlineList& l = f.outlines.lists[0];
    std::vector<OutlinePoint> circle;
    for (int i = 0; i < 48; ++i) {
      const double a = 2 * 3.14159265358979 * i / 48;
      circle.push_back({static_cast<int32_t>(std::lround(32 + 30 * std::cos(a))),
                        static_cast<int32_t>(std::lround(32 + 30 * std::sin(a)))});
    }
    l.outlines[0] = MakeOutline(circle, true);
    l.count = 1;
    f.src.picture_width = 64;
    f.src.picture_height = 64;
    RebuildStand(f.s, f.p, f.src, -1);
    for (int i = 0; i < kPartFrameCount; ++i)
      if (i != part.frame) ClearFrame(f.PartFrame(i), false);
    RotateStand(f.s, 30, -20);  // sides and top both in view

    int marked = 0;
    for (const auto& mesh : f.PartFrame(part.frame).visuals) marked += CountMarked(*mesh);
    ASSERT_GT(marked, 0) << part.what << ": the part carries smoothing normals";

    const std::vector<uint32_t> plain = Picture(f.s, true);
    const std::vector<uint32_t> smooth = Picture(f.s, false);
    EXPECT_FALSE(plain == smooth) << part.what;

    // Without the marker the plain look would shade the part smoothly.
    std::vector<std::shared_ptr<MeshBuilder>> kept;
    for (auto& mesh : f.PartFrame(part.frame).visuals) {
      kept.push_back(std::make_shared<MeshBuilder>(*mesh));
      ForgetMarkers(*mesh);
    }
    EXPECT_FALSE(Picture(f.s, true) == plain) << part.what;

    // The same meshes without the smoothing normals draw the same plain picture.
    auto& visuals = f.PartFrame(part.frame).visuals;
    for (size_t i = 0; i < visuals.size(); ++i) {
      visuals[i] = kept[i];
      StripSmoothing(*visuals[i]);
    }
    EXPECT_TRUE(Picture(f.s, true) == plain) << part.what;
  }
}

}  // namespace
