#pragma once
// Setting the 3D scene up and taking it down.

#include <string>
#include <vector>

#include "model/stand_params.h"
#include "preview3d/preview_state.h"

// What set-up has to tell the pupil: message box texts in order (captioned with the
// application title), and whether the program should quit.
struct SetupReport {
  std::vector<std::string> messages;
  bool quit_requested = false;
};

// The failure text of a step ("" for steps that cannot fail on their own).
const std::string& SetupStepMessage(SetupStep step);

// Builds the scene: camera at (0, 0, -50), ambient light 0.7, white directional light along
// +z, the device and viewport of view_width x view_height, the background colour and the
// seven part frames. Stops at the first failing step with its message; what was made
// stays for DestroyScene.
bool CreateScene(PreviewState& s, const StandParams& p, SetupReport& report);
// (Re)makes the device, back surface and viewport of width x height, releasing the old
// ones first. Needs the scene's camera.
bool CreateDevice(PreviewState& s, int width, int height, SetupReport& report);
// Clears every part frame and releases everything; the state is as before CreateScene.
void DestroyScene(PreviewState& s);
