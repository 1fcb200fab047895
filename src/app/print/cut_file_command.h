#pragma once
// The File menu's cut file command: asks where (SVG or DXF), writes the open work's parts
// with the default options and says what was written.

#include <filesystem>

#include "editor/outline.h"
#include "files/work_document.h"
#include "model/host.h"

// The save dialog's request: both kinds, the work's name with .svg to start with.
FileDialogRequest CutFileRequest(const WorkDocument& doc);

// `outlines` may be null (a pillar stand, or none traced): the boards are then plain.
// Returns the file chosen (empty when cancelled).
std::filesystem::path RunCutFileCommand(const WorkDocument& doc, const BoardOutlines* outlines, Host& host);
