#pragma once
// The current work's file state and the names of its companion and temporary files.

#include <filesystem>

struct WorkFileState {
  std::filesystem::path work_file_path;  // empty for a new work
  bool unsaved_changes = false;
  std::filesystem::path temp_folder;     // this running copy's private temporary folder
  // Opened read-only (another running copy has the work open): saving asks for a new name,
  // and the companions are this copy's own copies in temp_folder, so nothing beside the
  // work is written.
  bool read_only = false;
};

// The work file's path without the extension of its file name; a work without a file, or one
// opened read-only, uses temp_folder/Pelfin_new. A dot in a folder name is never taken for an extension.
std::filesystem::path CompanionStem(const WorkFileState& w);
// stem_1.bmp (front) and stem_2.bmp (back).
std::filesystem::path DesignImagePath(const WorkFileState& w, int board);
// temp_folder/Pelfin_temp_1.bmp and _2.bmp: the boards' 3D textures.
std::filesystem::path TexturePicturePath(const WorkFileState& w, int board);
// stem_1.txt ... stem_3.txt: the report texts.
std::filesystem::path TextFilePath(const WorkFileState& w, int n);

// A new work: no file, nothing unsaved, and the report texts a new work may have left in
// the temporary folder deleted (a missing file is no error).
void ForgetWorkFile(WorkFileState& w);
