#pragma once
// The scenes the render benchmarks draw: the default design-board stand with a typical
// design on both boards, and a single board with 99 outlines.

#include <filesystem>
#include <memory>

#include "preview3d/stand_mesh.h"

struct BenchScene {
  std::filesystem::path folder;  // scratch folder for the textures, removed on destruction
  StandParams params{};
  std::unique_ptr<BoardOutlines> outlines = std::make_unique<BoardOutlines>();
  StandSources sources;
  PreviewState state;
  ~BenchScene();
};

// holes_per_board hole outlines (plus the board's outer edge) of points_per_hole points.
std::unique_ptr<BenchScene> MakeStandScene(int holes_per_board, int points_per_hole, bool board_only);
// Faces and triangles in the scene's meshes.
void CountScene(const BenchScene& s, long& faces, long& triangles);
