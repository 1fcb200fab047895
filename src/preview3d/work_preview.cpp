/*
 * Assembles a work's preview in a fixed order: record, viewport size, board outlines and textures,
 * scene, then meshes. Each step fills parts of the WorkPreview that later ones read, so a false
 * return can leave it partly filled.
 */
#include "preview3d/work_preview.h"

#include "files/work_paths.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "preview3d/board_texture.h"
#include "preview3d/scene_setup.h"
#include "res/message_ids.h"

namespace {

// Keeps the messages of the texture builder instead of showing them.
class RecordingHost : public Host {
 public:
  explicit RecordingHost(std::vector<int>& ids) : ids_(ids) {}
  MessageAnswer ShowMessage(int id, MessageButtons) override {
    ids_.push_back(id);
    return MessageAnswer::ok;
  }

 private:
  // Refers to the caller's list, which must outlive the host.
  std::vector<int>& ids_;
};

}  // namespace

bool OpenWorkPreview(WorkPreview& w, const std::filesystem::path& work_file,
                     const std::filesystem::path& program_folder, const std::filesystem::path& temp_folder,
                     bool small, std::string& error) {
  if (!ReadStandParamsFile(work_file, w.params)) {
    error = MessageText(msg::kCannotReadFile);
    return false;
  }
  w.params.view_width = small ? 480 : 800;
  w.params.view_height = small ? 360 : 600;
  WorkFileState files;
  files.work_file_path = work_file;
  files.temp_folder = temp_folder;
  // A borrowed pointer: the sources are usable only as long as the WorkPreview's outlines exist.
  w.sources.outlines = w.outlines.get();
  w.sources.grain_folder = program_folder / "Pelfin_texture";
  for (int b = 0; b < 2; ++b) w.sources.board_texture[b] = TexturePicturePath(files, b);
  InitBoardState(*w.boards);
  // One shown board is enough to load both; with neither shown, the design files are not read and
  // the picture size keeps its previous value.
  if (w.params.front_board_shown || w.params.back_board_shown) {
    RecordingHost host(w.messages);
    for (int n = 0; n < 2; ++n) {
      LoadBoard(*w.boards, w.params, files, n);
      RefreshBoardTextures(n, *w.boards, *w.outlines, w.params, files, w.sources.grain_folder, host);
    }
    w.sources.picture_width = w.boards->board_width;
    w.sources.picture_height = w.boards->board_height;
  }
  SetupReport report;
  // The last reported message is taken as the reason, with a general one when the report is empty.
  if (!CreateScene(w.state, w.params, report)) {
    error =
        report.messages.empty() ? MessageText(msg::kComputerNotSupported) : report.messages.back();
    return false;
  }
  RebuildStand(w.state, w.params, w.sources, -1);
  return true;
}
