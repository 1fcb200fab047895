#pragma once
// Frames: a tree of transforms carrying visuals (mesh builders) and lights.

#include <cstdint>
#include <memory>
#include <vector>

#include "scene3d/math3d.h"
#include "scene3d/mesh_builder.h"

enum class Combine { replace, before, after };
enum class LightKind { ambient, directional };

// A directional light shines along its frame's +z axis.
struct Light {
  LightKind kind = LightKind::ambient;
  float red = 1, green = 1, blue = 1;
};

struct Frame {
  Mat4 transform;  // relative to the parent
  Frame* parent = nullptr;
  std::vector<std::unique_ptr<Frame>> children;
  std::vector<std::shared_ptr<MeshBuilder>> visuals;
  std::vector<Light> lights;
};

// A new child of `parent`, owned by it.
Frame* CreateFrame(Frame& parent);
// Removes the child and everything under it; false when it is not a child of `parent`.
bool DeleteFrame(Frame& parent, Frame* child);

// replace: the transform becomes m; before: m is applied before the current transform
// (in the frame's own axes); after: m is applied after it (about the parent's axes).
void CombineTransform(Frame& f, Combine combine, const Mat4& m);
void AddRotation(Frame& f, Combine combine, Vec3 axis, float radians);
void AddTranslation(Frame& f, Combine combine, float x, float y, float z);
// Moves the frame so that its origin lies at (x, y, z) of its parent; keeps its turn.
void SetPosition(Frame& f, float x, float y, float z);
// The frame's transform to the root's axes.
Mat4 WorldTransform(const Frame& f);

inline void AddVisual(Frame& f, std::shared_ptr<MeshBuilder> mesh) { f.visuals.push_back(std::move(mesh)); }
inline const std::vector<std::shared_ptr<MeshBuilder>>& GetVisuals(const Frame& f) { return f.visuals; }
// Removes one visual; false when the frame does not hold it.
bool DeleteVisual(Frame& f, const MeshBuilder* mesh);
inline void AddLight(Frame& f, const Light& light) { f.lights.push_back(light); }
