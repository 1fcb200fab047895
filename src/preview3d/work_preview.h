#pragma once
// A work file's 3D preview without a window: the record, the boards' outlines and textures
// and the scene built from them, for the command line and tests.

#include <filesystem>
#include <memory>
#include <string>

#include "editor/board_pictures.h"
#include "editor/outline.h"
#include "model/stand_params.h"
#include "preview3d/preview_state.h"
#include "preview3d/stand_mesh.h"

struct WorkPreview {
  StandParams params{};
  std::unique_ptr<BoardState> boards = std::make_unique<BoardState>();
  std::unique_ptr<BoardOutlines> outlines = std::make_unique<BoardOutlines>();
  StandSources sources;
  PreviewState state;
  std::vector<int> messages;  // message ids the board textures reported (not fatal)
};

// Reads the work file, sets the viewport to 800 x 600 (480 x 360 when small), creates the
// scene, loads the boards' designs beside the work (a missing design is a blank board),
// traces them and writes their textures into temp_folder, and builds the whole stand in
// the front view. False with a reason when the work file
// cannot be read or the scene cannot be made.
bool OpenWorkPreview(WorkPreview& w, const std::filesystem::path& work_file,
                     const std::filesystem::path& program_folder, const std::filesystem::path& temp_folder,
                     bool small, std::string& error);
