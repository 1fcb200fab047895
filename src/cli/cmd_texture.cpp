// pelfin-cli texture WORK.idd [--temp DIR]: loads both boards' designs beside the work as
// the program does and rebuilds their outlines and textures; prints each board's outline
// count, board_pos_y and texture file as JSON. The textures go to DIR, by default a folder
// of this user's private temporary folder.
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "preview3d/board_texture.h"
#include "res/message_ids.h"

namespace {

// Shows the program's messages on stderr and remembers whether a texture was not written.
class StderrHost : public Host {
 public:
  bool texture_failed = false;
  MessageAnswer ShowMessage(int id, MessageButtons) override {
    std::cerr << "pelfin-cli: " << MessageText(id) << "\n";
    if (id == msg::kCannotWriteTextureImage) texture_failed = true;
    return MessageAnswer::ok;
  }
};

int RunTexture(const std::vector<std::string>& given, const char* argv0) {
  std::vector<std::string> args = given;
  std::filesystem::path temp = TakeOption(args, "--temp");
  if (args.size() != 1) return CliFail("usage: texture WORK.idd [--temp DIR]");
  StandParams params;
  std::memset(&params, 0, sizeof params);
  if (!ReadStandParamsFile(args[0], params)) return CliFail(MessageText(msg::kCannotReadFile));
  if (temp.empty()) {
    auto base = PrivateTempFolder(SystemTempFolder());
    if (!base) return CliFail("no private temporary folder");
    temp = *base / "cli-texture";
  }
  std::error_code ec;
  std::filesystem::create_directories(temp, ec);
  if (!std::filesystem::is_directory(temp)) return CliFail("cannot make " + temp.string());

  WorkFileState work;
  work.work_file_path = args[0];
  work.temp_folder = temp;
  auto boards = std::make_unique<BoardState>();
  auto outlines = std::make_unique<BoardOutlines>();
  InitBoardState(*boards);
  StderrHost host;
  const std::filesystem::path grain_folder = DataFolder(ProgramFolder(argv0)) / "Pelfin_texture";
  for (int n = 0; n < 2; ++n) {
    LoadBoard(*boards, params, work, n);
    RefreshBoardTextures(n, *boards, *outlines, params, work, grain_folder, host);
  }

  nlohmann::ordered_json out;
  out["boards"] = nlohmann::json::array();
  for (int n = 0; n < 2; ++n) {
    nlohmann::ordered_json b;
    b["outlines"] = outlines->lists[n].count;
    b["board_pos_y"] = params.board_pos_y[n];
    b["texture"] = TexturePicturePath(work, n).string();
    out["boards"].push_back(std::move(b));
  }
  std::cout << out.dump(2) << "\n";
  return host.texture_failed ? 1 : 0;
}

const bool registered =
    RegisterCliCommand({"texture", "texture WORK.idd [--temp DIR]", RunTexture});

}  // namespace
