#pragma once
// The shell's own state: the work mode, the selected part, the command-line flags and the
// folders. One instance lives in the application object and is passed to what needs it.

#include <filesystem>

struct ShellState {
  int work_mode = 0;       // 0 start-up, 1 3D preview mode, 2 design edit mode
  int selected_part = -1;  // -1 none, 0 front board, 1 back board, 2 base, 3 pillar
  bool small_screen = false;
  bool install_mode = false;
  std::filesystem::path program_folder;  // where the data lies (DataFolder)
  std::filesystem::path installer;       // started by the stand-type dialog's install button
  int color_depth = 0;
  int screen_width = 0;
  int screen_height = 0;
  bool toolbar_visible = true;
  bool status_bar_visible = true;
  bool started = false;  // the start-up sequence has run (or begun)
};

// The preset view and the hand rotation of the 3D preview.
struct ViewOrientation {
  int view_angle = -1;  // -1 none, 0 front, 1 side, 2 plan
  int drag_x = -1;      // last point of a rotation drag; -1 when none is in progress
  int drag_y = 0;
};
