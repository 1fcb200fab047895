// pelfin-cli trace PICTURE [--flags N] [--widen]: the picture's outlines in list order and
// their lowest point, as JSON.
#include <charconv>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "editor/contour.h"
#include "files/image_io.h"

namespace {

// Options come out of the copied list first, so exactly one argument, the picture, must remain.
int RunTrace(const std::vector<std::string>& given, const char*) {
  const char* usage = "usage: trace PICTURE [--flags N] [--widen]";
  std::vector<std::string> args = given;
  const std::string flags_text = TakeOption(args, "--flags", "0");
  const bool widen = TakeFlag(args, "--widen");
  if (args.size() != 1) return CliFail(usage);
  int flags = 0;
  // from_chars stops at the first character it cannot use, so the end pointer is checked as well:
  // "12x" parses as 12 but is refused. The 0-255 range keeps the later cast to uint8_t lossless.
  auto [end, ec] = std::from_chars(flags_text.data(), flags_text.data() + flags_text.size(), flags);
  if (ec != std::errc() || end != flags_text.data() + flags_text.size() || flags < 0 || flags > 255)
    return CliFail("--flags must be a number 0-255");

  // Read as a board picture is: with a palette made from the picture's own colours.
  PictureTables tables;
  Palette palette;
  BuildPalette(palette, tables.colour_table);
  Surface picture;
  int32_t width = 0, height = 0;
  if (!ReadImage(tables, picture, &palette, args[0], {}, width, height, true))
    return CliFail("cannot read " + args[0]);

  auto list = std::make_unique<OutlineList>();
  TraceOutlines(*list, picture, width, height, static_cast<uint8_t>(flags), widen);
  // Goes to stderr so that stdout holds nothing but the JSON; the command still returns 0.
  if (list->too_long > 0)
    std::cerr << list->too_long << " boundaries left out: longer than a trace may be\n";
  nlohmann::ordered_json out;
  // Set before the loop so that a picture without outlines gives [] here.
  out["outlines"] = nlohmann::json::array();
  for (int32_t i = 0; i < list->count; ++i) {
    const Outline& o = list->outlines[i];
    nlohmann::ordered_json j;
    j["is_outer"] = o.is_outer;
    j["points"] = nlohmann::json::array();
    // Two numbers in braces become a nested array, so a point at 3, 5 is written [3,5].
    for (const OutlinePoint& p : o.points) j["points"].push_back({p.x, p.y});
    out["outlines"].push_back(std::move(j));
  }
  out["lowest"] = LowestOutlinePoint(*list, height);
  std::cout << out.dump() << "\n";
  return 0;
}

// Initialised before main runs, and so before it searches the commands.
const bool registered =
    RegisterCliCommand({"trace", "trace PICTURE [--flags N] [--widen]", RunTrace});

}  // namespace
