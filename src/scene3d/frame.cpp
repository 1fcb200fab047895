/*
 * Builds and edits a tree of frames in which a parent owns its children and each child points back
 * to it. The editing calls change only a frame's own transform. WorldTransform multiplies up the
 * parent pointers at each call, so moving a parent carries its descendants along with no update
 * step.
 */
#include "scene3d/frame.h"

#include <algorithm>

Frame* CreateFrame(Frame& parent) {
  parent.children.push_back(std::make_unique<Frame>());
  // The frame has its own heap allocation, so this pointer survives growth of the children vector.
  Frame* f = parent.children.back().get();
  f->parent = &parent;
  return f;
}

bool DeleteFrame(Frame& parent, Frame* child) {
  auto it = std::find_if(parent.children.begin(), parent.children.end(),
                         [child](const std::unique_ptr<Frame>& c) { return c.get() == child; });
  if (it == parent.children.end()) return false;
  parent.children.erase(it);
  return true;
}

void CombineTransform(Frame& f, Combine combine, const Mat4& m) {
  switch (combine) {
    case Combine::replace: f.transform = m; break;
    // With row vectors the left factor acts first.
    case Combine::before: f.transform = m * f.transform; break;
    case Combine::after: f.transform = f.transform * m; break;
  }
}

void AddRotation(Frame& f, Combine combine, Vec3 axis, float radians) {
  CombineTransform(f, combine, RotationMatrix(axis, radians));
}

void AddTranslation(Frame& f, Combine combine, float x, float y, float z) {
  CombineTransform(f, combine, TranslationMatrix({x, y, z}));
}

void SetPosition(Frame& f, float x, float y, float z) { f.transform.m[3] = {x, y, z, 1}; }

Mat4 WorldTransform(const Frame& f) {
  Mat4 m = f.transform;
  // Parents go on the right, nearest first: moves of 1 in the child and 2 in its parent add up to
  // 3.
  for (const Frame* p = f.parent; p; p = p->parent) m = m * p->transform;
  return m;
}

bool DeleteVisual(Frame& f, const MeshBuilder* mesh) {
  auto it = std::find_if(f.visuals.begin(), f.visuals.end(),
                         [mesh](const std::shared_ptr<MeshBuilder>& v) { return v.get() == mesh; });
  if (it == f.visuals.end()) return false;
  // Drops one entry; a mesh added twice stays once.
  f.visuals.erase(it);
  return true;
}
