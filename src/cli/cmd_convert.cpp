// pelfin-cli convert IN OUT [--bits 1|8|24]: a picture of any kind read here, written as the
// kind OUT names (BMP, GIF or JPEG). 1 bit is a black-and-white BMP as the boards are saved.
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "files/image_io.h"
#include "files/picture_kind.h"
#include "files/raster_library.h"
#include "model/string_table.h"
#include "res/message_ids.h"

namespace {

// Messages the writers show go to stderr.
class StderrHost : public Host {
 public:
  // There is nobody to ask on a command line, so the message is printed and answered with ok
  // whatever buttons were offered.
  MessageAnswer ShowMessage(int id, MessageButtons) override {
    std::cerr << "pelfin-cli: " << MessageText(id) << "\n";
    return MessageAnswer::ok;
  }
};

int RunConvert(const std::vector<std::string>& given, const char*) {
  const char* usage = "usage: convert IN OUT [--bits 1|8|24]";
  std::vector<std::string> args = given;
  const std::string bits_text = TakeOption(args, "--bits", "24");
  // The option and its value are gone by now, so a misspelt option or a trailing "--bits" without
  // a value is counted here and ends in the usage text.
  if (args.size() != 2) return CliFail(usage);
  // The text is compared as a whole rather than parsed: "08" or "24x" gives 0, which the next line
  // refuses.
  const int bits = bits_text == "1" ? 1 : bits_text == "8" ? 8 : bits_text == "24" ? 24 : 0;
  if (bits == 0) return CliFail("--bits must be 1, 8 or 24");
  const std::filesystem::path in = args[0], out = args[1];
  if (bits == 1 && PictureKindOf(out) != PictureKind::bmp) return CliFail("1 bit is written as BMP only");
  if (in.empty() || out.empty()) return CliFail(usage);

  PictureTables tables;
  Surface picture;
  int32_t width = 0, height = 0;
  if (!ReadImage(tables, picture, nullptr, in, {}, width, height, false))
    return CliFail(MessageText(msg::kCannotReadFile) + " " + in.string());
  StderrHost host;
  bool written = false;
  if (bits == 1) {
    // The braces zero the table, so entry 0 is black and only entry 1 has to be set. White has the
    // same value in either channel order.
    ColourTable black_white{};
    black_white[1] = 0xFFFFFF;
    written = WriteRasterFile(out, 1, picture, width, height, black_white);
  } else {
    written = WriteImage(tables, picture, out, nullptr, bits, width, height, host);
  }
  if (!written) return CliFail(MessageText(msg::kCannotSaveFile) + " " + out.string());

  nlohmann::ordered_json j;
  j["width"] = width;
  j["height"] = height;
  j["depth"] = tables.last_image_depth;
  // The depth reported follows the output kind, not just the option: "--bits 8" with a JPEG name
  // reports 24, and the default 24 with a GIF name reports 8.
  j["bits"] = PictureKindOf(out) == PictureKind::jpeg ? 24 : PictureKindOf(out) == PictureKind::gif ? 8 : bits;
  std::cout << j.dump() << "\n";
  return 0;
}

// The variable exists for its initialiser, which registers the command at start-up. Nothing refers
// to it by name.
const bool registered = RegisterCliCommand({"convert", "convert IN OUT [--bits 1|8|24]", RunConvert});

}  // namespace
