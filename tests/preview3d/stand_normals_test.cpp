// Smooth shading data: the round parts' corner normals follow their surfaces, cut walls are
// smooth along a slope or curve and sharp at true corners, and the walls' outline runs on
// the texture's pixel borders.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "mesh_checks.h"
#include "preview3d/stand_normals.h"
#include "preview3d/stand_shapes.h"
#include "preview_fixture.h"
#include "raster/polygon.h"

namespace {

constexpr float kPi = 3.14159265f;

float Degrees(Vec3 a, Vec3 b) {
  return std::acos(std::clamp(Dot(Normalized(a), Normalized(b)), -1.0f, 1.0f)) * 180 / kPi;
}

const FaceCorner& CornerOf(const MeshBuilder& m, int face, int c) { return m.corners[m.faces[face].first_corner + c]; }

// Every corner normal lies on the side its face faces.
void ExpectNormalsAgreeWithFaces(const MeshBuilder& m, const std::string& what) {
  for (int f = 0; f < GetFaceCount(m); ++f) {
    const Vec3 n = OrderNormal(FacePoints(m, f));
    if (Length(n) < 1e-6f) continue;
    for (int c = 0; c < m.faces[f].corner_count; ++c) {
      const int k = CornerOf(m, f, c).normal;
      if (k < 0) continue;
      EXPECT_LT(Degrees(m.normals[k], n), 89) << what << " face " << f << " corner " << c;
    }
  }
}

enum class Surface3 { box, none, radial, sphere_out, sphere_in, ellipsoid, cone };

struct Part {
  int frame, visual, first_face, faces;
  Surface3 surface;
};

TEST(RoundParts, CornerNormalsFollowTheTrueSurface) {
  PreviewFixture f(1);
  f.p.switch_height[0] = 1.2f;
  f.p.switch_pos_x[0] = 4;
  RebuildStand(f.s, f.p, f.src, -1);
  const float top = f.p.pillar_height + 2.3f;
  const float y_offset = f.p.shade_offset + f.p.led_height + top;
  const Vec3 dome_centre = {0, f.p.shade_pos_y + y_offset, 0};
  const float cap_base = f.p.shade_board_pos_y + y_offset, cap_r = f.p.shade_board_size / 2;
  const Part parts[] = {
      {3, 0, 0, 6, Surface3::box},            // foot plate: the box's own normals, left alone
      {3, 0, 6, 16, Surface3::radial},        // round pillar
      {3, 0, 22, 2, Surface3::none},          // its flat ends
      {3, 1, 0, 16, Surface3::cone},          // the cup's flaring band
      {3, 1, 16, 16, Surface3::radial},       // its upright band
      {3, 1, 32, 1, Surface3::none},          // its bottom
      {5, 0, 0, 16, Surface3::radial},        // the part round the bulb
      {5, 0, 16, 2, Surface3::none},
      {6, 0, 0, 16, Surface3::radial},        // a switch
      {4, 0, 0, 392, Surface3::ellipsoid},    // the cap (its flat bottom checked below)
      {4, 0, 392, 392, Surface3::sphere_in},  // the dome (its outer half checked below)
  };
  for (const Part& part : parts) {
    const MeshBuilder& m = *f.PartFrame(part.frame).visuals.at(part.visual);
    ExpectNormalsAgreeWithFaces(m, "frame " + std::to_string(part.frame));
    for (int face = part.first_face; face < part.first_face + part.faces; ++face) {
      const int row = (face % 392 % 28) / 2;  // sphere faces: the ring they come from
      for (int c = 0; c < m.faces[face].corner_count; ++c) {
        const FaceCorner& fc = CornerOf(m, face, c);
        const Vec3 p = m.points[fc.point];
        const std::string at = "frame " + std::to_string(part.frame) + " face " + std::to_string(face);
        Surface3 surface = part.surface;
        if (surface == Surface3::sphere_in && row >= 7) surface = Surface3::sphere_out;
        if (surface == Surface3::ellipsoid && row < 7) surface = Surface3::none;  // the cap's flat bottom
        if (surface == Surface3::box) continue;
        if (surface == Surface3::none) {
          EXPECT_EQ(fc.normal, -1) << at;
          continue;
        }
        ASSERT_GE(fc.normal, 0) << at;
        const Vec3 n = m.normals[fc.normal];
        EXPECT_NEAR(Length(n), 1, 1e-4) << at;
        Vec3 want{};
        if (surface == Surface3::radial) {
          const float x0 = part.frame == 6 ? f.p.switch_pos_x[0] : 0;
          want = {p.x - x0, 0, p.z};
        } else if (surface == Surface3::cone) {
          want = Vec3{p.x, 0, p.z} * (1 / std::hypot(p.x, p.z)) * 1.5f + Vec3{0, -1.25f, 0};
        } else if (surface == Surface3::sphere_out) {
          want = p - dome_centre;
        } else if (surface == Surface3::sphere_in) {
          want = dome_centre - p;
        } else {
          const float h = f.p.shade_board_height;
          want = {p.x / (cap_r * cap_r), (p.y - cap_base) / (h * h), p.z / (cap_r * cap_r)};
        }
        EXPECT_LT(Degrees(n, want), 0.5f) << at;
      }
    }
  }
}

TEST(RoundParts, NeighbouringSidesShareTheirNormals) {
  // A smooth surface: wherever two side faces of a cylinder meet, both use the same normal.
  PreviewFixture f(1);
  RebuildStand(f.s, f.p, f.src, -1);
  const MeshBuilder& m = f.Mesh(5);
  std::map<int, std::set<std::tuple<float, float, float>>> at_point;
  for (int face = 0; face < 16; ++face)
    for (int c = 0; c < 4; ++c) {
      const FaceCorner& fc = CornerOf(m, face, c);
      const Vec3 n = m.normals[fc.normal];
      at_point[fc.point].insert({n.x, n.y, n.z});
    }
  EXPECT_EQ(at_point.size(), 32u);
  for (const auto& [point, normals] : at_point) EXPECT_EQ(normals.size(), 1u) << point;
}

TEST(RoundedPrism, CornersRoundedSidesBetweenThemFlat) {
  PreviewFixture f;
  f.p.base_corner_kind = 2;
  f.p.base_corner = 3;
  RebuildStand(f.s, f.p, f.src, 2);
  const MeshBuilder& m = f.Mesh(2);
  ExpectNormalsAgreeWithFaces(m, "base");
  const float h = f.p.base_size / 2, r = f.p.base_corner;
  int rounded = 0;
  for (int face = 0; face < 18; ++face) {
    for (int c = 0; c < m.faces[face].corner_count; ++c) {
      const FaceCorner& fc = CornerOf(m, face, c);
      if (fc.normal < 0) continue;
      const Vec3 p = m.points[fc.point];
      // The normal points from the corner's centre to the point.
      const Vec3 centre = {std::copysign(h - r, m.normals[fc.normal].x), p.y,
                           std::copysign(h - r, m.normals[fc.normal].z)};
      EXPECT_LT(Degrees(m.normals[fc.normal], p - centre), 1.0f) << face;
    }
    rounded += CornerOf(m, face, 0).normal >= 0;
  }
  // Corners of 4, 3, 4 and 5 points: 3 + 2 + 3 + 4 faces inside corners, 4 flat sides;
  // the top and bottom keep their own normal.
  EXPECT_EQ(rounded, 12);
}

TEST(RoundedPrism, TheChamferRoundsTheCornersAlongItsSlope) {
  // A corner wider than the chamfer (a 45-degree slope) and one narrower (steeper, its top
  // corner sharp).
  for (float corner : {3.0f, 0.3f}) {
    PreviewFixture f;
    f.p.base_corner_kind = 2;
    f.p.base_corner = corner;
    f.p.base_chamfer = 1;
    f.p.board_edge_size = 0.5f;
    RebuildStand(f.s, f.p, f.src, 2);
    const MeshBuilder& m = f.Mesh(2);
    ExpectNormalsAgreeWithFaces(m, "chamfered base");
    int smooth = 0;
    for (int face = 16; face < 32; ++face) {
      const Vec3 n = OrderNormal(FacePoints(m, face));
      for (int c = 0; c < 4; ++c) {
        const FaceCorner& fc = CornerOf(m, face, c);
        if (fc.normal < 0) continue;
        ++smooth;
        const Vec3 normal = m.normals[fc.normal];
        EXPECT_GT(normal.y, 0.3f) << corner << " face " << face;
        if (Length(n) > 1e-6f) {
          EXPECT_LT(Degrees(normal, n), 20) << corner << " face " << face;
        }
        if (corner == 3.0f) {
          EXPECT_NEAR(normal.y, std::sqrt(0.5f), 3e-3) << face;  // the circle table has two decimals
        }
      }
    }
    EXPECT_EQ(smooth, 12 * 4) << corner;
  }
}

// The normals SmoothWall gives the corners of quad j: after point j, before point j + 1.
struct WallNormals {
  std::vector<Vec3> after, before;
};
WallNormals Wall(const std::vector<OutlinePoint>& outline, bool reversed, std::vector<Vec3>& pts) {
  Outline o;
  o.points = TexelOutline(outline);
  o.point_count = static_cast<int32_t>(o.points.size());
  std::vector<int32_t> faces;
  OutlineWallMesh(14, 14, 0, 0, 0, o, reversed, 1.5f, 512, 512, pts, faces);
  std::vector<Vec3> normals;
  const std::vector<int32_t> data = SmoothWall(pts, faces, 12 * 14.0f / 512, normals);
  MeshBuilder m;
  AddFaces(m, pts, normals, data);
  EXPECT_EQ(GetFaceCount(m), static_cast<int>(o.points.size()) - 1);
  ExpectNormalsAgreeWithFaces(m, "wall");
  // Per outline point v: `after` from quad v, `before` from quad v - 1 (the wall is closed).
  const int quads = GetFaceCount(m);
  WallNormals w;
  w.after.resize(quads);
  w.before.resize(quads);
  for (int j = 0; j < quads; ++j)
    for (int c = 0; c < 4; ++c) {
      const FaceCorner& fc = CornerOf(m, j, c);
      if (fc.point == j) w.after[j] = m.normals[fc.normal];
      if (fc.point == j + 1) w.before[(j + 1) % quads] = m.normals[fc.normal];
    }
  return w;
}

std::vector<OutlinePoint> TurnedSquare(float cx, float cy, float half, float degrees) {
  std::vector<OutlinePoint> pts;
  for (int k = 0; k <= 4; ++k) {
    const float a = (degrees + 90 * (k % 4)) * kPi / 180;
    pts.push_back({static_cast<int32_t>(std::lround(cx + half * std::cos(a) - half * std::sin(a))),
                   static_cast<int32_t>(std::lround(cy + half * std::sin(a) + half * std::cos(a)))});
  }
  return pts;
}

std::vector<OutlinePoint> Circle(float cx, float cy, float r, int corners) {
  std::vector<OutlinePoint> pts;
  for (int k = 0; k <= corners; ++k) {
    const float a = 2 * kPi * (k % corners) / corners;
    pts.push_back({static_cast<int32_t>(std::lround(cx + r * std::cos(a))),
                   static_cast<int32_t>(std::lround(cy + r * std::sin(a)))});
  }
  return pts;
}

TEST(WallNormals, SmoothAlongASlopeSharpAtTheCorners) {
  for (bool reversed : {false, true}) {
    std::vector<Vec3> pts;
    const std::vector<OutlinePoint> square = TurnedSquare(256, 256, 100, 27);
    const WallNormals w = Wall(square, reversed, pts);
    // The pixel steps of each side are shaded as one flat side: every normal within a
    // degree or two of the side's own; only the 4 corners have two different normals.
    int sharp = 0;
    for (size_t v = 0; v < w.after.size(); ++v) {
      const Vec3 p = pts[v];
      float nearest = 1e9f;
      for (int k = 0; k < 4; ++k) {
        // OutlineWallMesh's place of the picture point (mirrored when reversed).
        const float cx = (reversed ? -1 : 1) * (square[k].x * 14 / 512.0f - 7), cy = 14 - square[k].y * 14 / 512.0f;
        nearest = std::min(nearest, std::hypot(p.x - cx, p.y - cy));
      }
      const float at_corner = Degrees(w.after[v], w.before[v]);
      if (at_corner > 1) {
        ++sharp;
        EXPECT_GT(at_corner, 80) << v;
        EXPECT_LT(nearest, 2 * 14.0f / 512) << "a corner of the square";
      } else if (nearest > 8 * 14.0f / 512) {
        // Away from the corners the normal is one of the four side directions.
        float best = 180;
        for (int k = 0; k < 4; ++k) {
          const float a = (27 + 90 * k) * kPi / 180;
          best = std::min(best, Degrees(w.after[v], {(reversed ? -1 : 1) * std::cos(a), -std::sin(a), 0}));
        }
        EXPECT_LT(best, 2.5f) << v;
      }
    }
    EXPECT_EQ(sharp, 4) << reversed;
  }
}

TEST(WallNormals, ACircleIsSmoothAllRound) {
  std::vector<Vec3> pts;
  const WallNormals w = Wall(Circle(256, 256, 80, 64), false, pts);
  ASSERT_FALSE(w.after.empty());
  for (size_t v = 0; v < w.after.size(); ++v) {
    EXPECT_LT(Degrees(w.after[v], w.before[v]), 0.01f) << v;
    // Along the radius (into a hole or out of a disc, as the outline's turn has it).
    const Vec3 radial = {pts[v].x, pts[v].y - 7, 0};  // the picture's centre is the board's
    EXPECT_GT(std::fabs(Dot(Normalized(w.after[v]), Normalized(radial))), std::cos(4 * kPi / 180)) << v;
  }
}

// The fill's pixel borders: a border between a filled and an empty pixel, as unit steps.
using Step = std::tuple<int, int, bool>;  // (x, y, upright): from (x, y) one pixel down or right
std::set<Step> FillBorders(const std::vector<OutlinePoint>& outline, int side) {
  ::Surface s;
  CreateSurface(s, nullptr, side, side);
  std::vector<Point> pts;
  for (const OutlinePoint& p : outline) pts.push_back({p.x, p.y});
  Polygon(s, kNullPen, kWhiteBrush, pts);
  auto filled = [&](int x, int y) { return x >= 0 && y >= 0 && x < side && y < side && GetPixel(s, x, y) != 0; };
  std::set<Step> borders;
  for (int y = -1; y <= side; ++y)
    for (int x = -1; x <= side; ++x) {
      if (filled(x, y) != filled(x + 1, y)) borders.insert({x + 1, y, true});
      if (filled(x, y) != filled(x, y + 1)) borders.insert({x, y + 1, false});
    }
  return borders;
}

TEST(TexelOutline, RunsExactlyOnTheFillsPixelBorders) {
  const std::vector<std::vector<OutlinePoint>> shapes = {
      TurnedSquare(64, 64, 40, 27),
      TurnedSquare(64, 64, 40, 45),  // slopes of exactly 1, where pixel centres lie on the edge
      Circle(64, 64, 50, 48),
      {{10, 10}, {120, 40}, {30, 115}, {10, 10}},
      {{60, 5}, {64, 120}, {56, 120}, {60, 5}},  // steep and narrow: rows with nothing filled
  };
  for (size_t k = 0; k < shapes.size(); ++k) {
    const std::vector<OutlinePoint> t = TexelOutline(shapes[k]);
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t.front(), shapes[k].front());
    EXPECT_EQ(t.back(), shapes[k].back());
    // The unit steps of the outline, a step walked there and back counting as none.
    std::set<Step> walked;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      const OutlinePoint a = t[i], b = t[i + 1];
      ASSERT_TRUE(a.x == b.x || a.y == b.y) << "shape " << k << " step " << i;
      const int n = std::abs(b.x - a.x) + std::abs(b.y - a.y);
      for (int s = 0; s < n; ++s) {
        const int x = a.x + (b.x > a.x ? s : (b.x < a.x ? -s - 1 : 0));
        const int y = a.y + (b.y > a.y ? s : (b.y < a.y ? -s - 1 : 0));
        const Step step{x, y, a.x == b.x};
        if (!walked.erase(step)) walked.insert(step);
      }
    }
    EXPECT_EQ(walked, FillBorders(shapes[k], 128)) << "shape " << k;
  }
}

TEST(TexelOutline, LevelAndUprightEdgesStayAsTheyAre) {
  const std::vector<OutlinePoint> box = {{8, 32}, {8, 48}, {24, 48}, {24, 32}, {8, 32}};
  EXPECT_EQ(TexelOutline(box), box);
  EXPECT_TRUE(TexelOutline({}).empty());
}

// A face of face data with point/normal pairs: its corners' points and normals.
struct DataFace {
  std::vector<Vec3> p, n;
};
std::vector<DataFace> DataFaces(const std::vector<int32_t>& data, const std::vector<Vec3>& pts,
                                const std::vector<Vec3>& normals) {
  std::vector<DataFace> out;
  for (size_t i = 0; i < data.size() && data[i] > 0; i += 1 + 2 * data[i]) {
    DataFace f;
    for (int c = 0; c < data[i]; ++c) {
      f.p.push_back(pts[data[i + 1 + 2 * c]]);
      f.n.push_back(normals[data[i + 2 + 2 * c]]);
    }
    out.push_back(f);
  }
  return out;
}

TEST(WallJoin, StraightRunsBecomeOneQuadWithTheSameSurfaceAndShading) {
  // A board's edge traced one point per pixel with a notch in it (straight runs between true
  // corners), a small traced hole (its steps are shaded as a curve) and a turned square (a
  // staircase smoothed into one sloped side).
  std::vector<OutlinePoint> edge;
  for (int x = 0; x < 200; ++x) edge.push_back({x, 40});
  for (int y = 40; y < 60; ++y) edge.push_back({200, y});
  for (int x = 200; x < 230; ++x) edge.push_back({x, 60});
  for (int y = 60; y > 40; --y) edge.push_back({230, y});
  for (int x = 230; x < 400; ++x) edge.push_back({x, 40});
  for (int y = 40; y < 300; ++y) edge.push_back({400, y});
  for (int x = 400; x > 0; --x) edge.push_back({x, 300});
  for (int y = 300; y >= 40; --y) edge.push_back({0, y});
  const struct {
    std::vector<OutlinePoint> outline;
    int quads;  // joined; -1: not checked
  } cases[] = {{edge, 8}, {Circle(256, 256, 14.3f, 90), -1}, {TurnedSquare(256, 256, 100, 27), -1}};
  for (size_t k = 0; k < std::size(cases); ++k) {
    for (bool reversed : {false, true}) {
      Outline o;
      o.points = TexelOutline(cases[k].outline);
      o.point_count = static_cast<int32_t>(o.points.size());
      std::vector<Vec3> pts, normals;
      std::vector<int32_t> faces;
      OutlineWallMesh(14, 14, 0, 0, 0, o, reversed, 1.5f, 512, 512, pts, faces);
      const std::vector<int32_t> data = SmoothWall(pts, faces, 12 * 14.0f / 512, normals);
      const std::vector<DataFace> before = DataFaces(data, pts, normals),
                                  after = DataFaces(JoinFlatRuns(pts, normals, data), pts, normals);
      const std::string at = "shape " + std::to_string(k) + (reversed ? " reversed" : "");
      if (cases[k].quads >= 0) {
        EXPECT_EQ(after.size(), static_cast<size_t>(cases[k].quads)) << at;
      }
      EXPECT_LE(after.size(), before.size()) << at;
      // Every quad of the unjoined wall lies in exactly one joined quad facing the same way,
      // whose normals there (between its corners' normals) are the quad's own.
      float area_before = 0, area_after = 0;
      for (const DataFace& j : after) area_after += Length(OrderNormal(j.p)) / 2;
      for (size_t q = 0; q < before.size(); ++q) {
        const DataFace& b = before[q];
        area_before += Length(OrderNormal(b.p)) / 2;
        int inside = 0;
        for (const DataFace& j : after) {
          ASSERT_EQ(j.p.size(), 4u);
          const Vec3 a = j.p[1] - j.p[0], c = j.p[3] - j.p[0];
          bool all = Dot(Normalized(OrderNormal(j.p)), Normalized(OrderNormal(b.p))) > 0.9999f;
          float s[4], t[4];
          for (int i = 0; i < 4 && all; ++i) {
            const Vec3 d = b.p[i] - j.p[0];
            s[i] = Dot(d, a) / Dot(a, a);
            t[i] = Dot(d, c) / Dot(c, c);
            all = s[i] > -1e-4f && s[i] < 1 + 1e-4f && t[i] > -1e-4f && t[i] < 1 + 1e-4f &&
                  Length(d - a * s[i] - c * t[i]) < 1e-4f;
          }
          if (!all) continue;
          ++inside;
          for (int i = 0; i < 4; ++i) {
            // The joined quad is a rectangle: its normal at (s, t) between its corners'.
            const Vec3 n = j.n[0] * ((1 - s[i]) * (1 - t[i])) + j.n[1] * (s[i] * (1 - t[i])) +
                           j.n[3] * ((1 - s[i]) * t[i]) + j.n[2] * (s[i] * t[i]);
            EXPECT_LT(Degrees(n, b.n[i]), 0.01f) << at << " quad " << q << " corner " << i;
          }
        }
        EXPECT_EQ(inside, 1) << at << " quad " << q;
      }
      EXPECT_NEAR(area_after, area_before, 1e-4f * area_before) << at;
    }
  }
}

}  // namespace
