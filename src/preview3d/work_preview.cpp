#include "preview3d/work_preview.h"

#include "files/work_paths.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "preview3d/scene_setup.h"

bool OpenWorkPreview(WorkPreview& w, const std::filesystem::path& work_file,
                     const std::filesystem::path& program_folder, const std::filesystem::path& temp_folder,
                     bool small, std::string& error) {
  if (!ReadStandParamsFile(work_file, w.params)) {
    error = MessageText(57356);
    return false;
  }
  w.params.view_width = small ? 480 : 800;
  w.params.view_height = small ? 360 : 600;
  WorkFileState files;
  files.work_file_path = work_file;
  files.temp_folder = temp_folder;
  w.sources.outlines = w.outlines.get();
  w.sources.grain_folder = program_folder / "Pelfin_texture";
  for (int b = 0; b < 2; ++b) w.sources.board_texture[b] = TexturePicturePath(files, b);
  SetupReport report;
  if (!CreateScene(w.state, w.params, report)) {
    error = report.messages.empty() ? MessageText(57367) : report.messages.back();
    return false;
  }
  RebuildStand(w.state, w.params, w.sources, -1);
  return true;
}
