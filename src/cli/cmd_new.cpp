// pelfin-cli new --type N [--catalogue INI] -o WORK.idd
#include <charconv>
#include <cstdio>
#include <cstring>

#include "cli/cli_command.h"
#include "model/catalogue.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "res/message_ids.h"

namespace {

int RunNew(const std::vector<std::string>& given, const char* argv0) {
  std::vector<std::string> args = given;
  std::string type_text = TakeOption(args, "--type", "1");
  std::string catalogue_path =
      TakeOption(args, "--catalogue", (DataFolder(ProgramFolder(argv0)) / kCatalogueFileName).string());
  std::string out = TakeOption(args, "-o");
  // Nothing positional is allowed, so a work name given without -o fails here, as does an unknown
  // option.
  if (out.empty() || !args.empty()) return CliFail("usage: new --type N [--catalogue INI] -o WORK.idd");
  int type = 0;
  auto [end, ec] = std::from_chars(type_text.data(), type_text.data() + type_text.size(), type);
  // The end pointer must reach the end of the text: "3x" parses as 3 but stops at the x and is
  // refused.
  if (ec != std::errc() || end != type_text.data() + type_text.size() || type < 1 || type > 6)
    return CliFail("--type must be a stand type from 1 to 6");

  StandParams p;
  // Fields that neither the lines below nor LoadNewStand set reach the writer as zero instead of
  // stack leftovers.
  std::memset(&p, 0, sizeof p);
  p.stand_type = type;
  p.view_width = 800;
  p.view_height = 600;
  p.background_color = 0x808000;
  // Keys whose values would make an unsound work took their defaults: say which.
  const std::string replaced = ReplacedKeysMessage(LoadNewStand(p, LoadIni(catalogue_path)));
  // Replaced keys are only a warning: the work is still written and the exit code stays 0.
  if (!replaced.empty()) std::fprintf(stderr, "%s\n", replaced.c_str());
  if (!WriteStandParamsFile(out, p)) return CliFail(MessageText(msg::kCannotSaveFile));
  return 0;
}

const bool registered = RegisterCliCommand(
    {"new", "new --type N [--catalogue INI] -o WORK.idd", RunNew});

}  // namespace
