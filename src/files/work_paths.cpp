/*
 * Derives the names of a work's companion and temporary files from its file state. Designs and
 * texts share the stem CompanionStem picks, so a change of path or read-only flag moves them all
 * together.
 */
#include "files/work_paths.h"

#include <string>

namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& stem, const std::string& suffix) {
  fs::path p = stem;
  p += suffix;
  return p;
}

}  // namespace

fs::path CompanionStem(const WorkFileState& w) {
  if (w.work_file_path.empty() || w.read_only) return w.temp_folder / "Pelfin_new";
  fs::path stem = w.work_file_path;
  return stem.replace_extension();
}

fs::path DesignImagePath(const WorkFileState& w, int board) {
  // Boards count from 0 but file names from 1: board 0 of "cat.dat" gives "cat_1.bmp".
  return WithSuffix(CompanionStem(w), "_" + std::to_string(board + 1) + ".bmp");
}

fs::path TexturePicturePath(const WorkFileState& w, int board) {
  return w.temp_folder / ("Pelfin_temp_" + std::to_string(board + 1) + ".bmp");
}

fs::path TextFilePath(const WorkFileState& w, int n) {
  return WithSuffix(CompanionStem(w), "_" + std::to_string(n) + ".txt");
}

void ForgetWorkFile(WorkFileState& w) {
  // Path and flag are cleared before the removal, so TextFilePath points into the temporary
  // folder; otherwise the texts beside the pupil's work would be deleted.
  w.work_file_path.clear();
  w.read_only = false;
  std::error_code ec;
  for (int n = 1; n <= 2; ++n) fs::remove(TextFilePath(w, n), ec);
  w.unsaved_changes = false;
}
