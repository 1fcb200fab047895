// pelfin-cli render WORK.idd -o OUT.(png|bmp|jpg|gif) [--angle front|side|plan]
//   [--yaw D --pitch D] [--shade 0|1|2] [--small] [--plain]
//   [--night [--wall-distance CM|off] [--floor CM|off] [--led-height CM]]
#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "cli/cli_command.h"
#include "cli/scratch_folder.h"
#include "model/program_folders.h"
#include "model/string_table.h"
#include "preview3d/night_render.h"
#include "preview3d/preview_render.h"
#include "preview3d/view_control.h"
#include "preview3d/work_preview.h"

namespace {

// The number is stored in out before its range is tested, so after a false return out may hold a
// value outside lo..hi and must not be used. Text such as "12.5" stops at the point and fails.
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

// A distance in centimetres within lo..hi, or "off" where allowed.
bool ParseCm(const std::string& text, float lo, float hi, bool off_allowed, bool& on, float& out) {
  // The word "off" clears the switch and leaves out as it was, so the caller's distance survives.
  // A parsed "nan" fails both comparisons and "inf" fails the upper one, so neither gets through.
  on = true;
  if (off_allowed && text == "off") {
    on = false;
    return true;
  }
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

// The picture kinds the command writes, told by the output name's end (any case).
bool KnownPictureName(const std::string& out, bool& gif) {
  // The extension is lowered before comparing, so OUT.PNG is accepted. The characters go through
  // unsigned char because tolower is undefined for negative values, which non-ASCII bytes can
  // have.
  std::string ext = std::filesystem::path(out).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Set even when the name is refused; RunRender later picks the colour depth from it.
  gif = ext == ".gif";
  return ext == ".png" || ext == ".bmp" || ext == ".jpg" || ext == ".jpeg" || gif;
}

int RunRender(const std::vector<std::string>& given, const char* argv0) {
  const char* usage =
      "usage: render WORK.idd -o OUT.(png|bmp|jpg|gif) [--angle front|side|plan] [--yaw D --pitch D] "
      "[--shade 0|1|2] [--small] [--plain] [--night [--wall-distance CM|off] [--floor CM|off] [--led-height CM]]";
  // Options may stand anywhere around the work's name, since each one is cut out of this copy.
  // What remains must be exactly that name.
  std::vector<std::string> args = given;
  const std::string out = TakeOption(args, "-o");
  const std::string angle = TakeOption(args, "--angle", "front");
  const std::string yaw_text = TakeOption(args, "--yaw", "0");
  const std::string pitch_text = TakeOption(args, "--pitch", "0");
  // An empty text stands for an option that was not given, here and for the room options below.
  // Such an option is not parsed, and the value already held by the work or by NightSettings
  // stays.
  const std::string shade_text = TakeOption(args, "--shade", "");
  const bool small = TakeFlag(args, "--small");
  // The classic look: face normals, nearest texels, no antialiasing, the lights clipped.
  const bool plain = TakeFlag(args, "--plain");
  const bool night = TakeFlag(args, "--night");
  const std::string wall_text = TakeOption(args, "--wall-distance", "");
  const std::string floor_text = TakeOption(args, "--floor", "");
  const std::string led_text = TakeOption(args, "--led-height", "");
  if (out.empty() || args.size() != 1) return CliFail(usage);
  // Any other name would silently get a BMP under a misleading extension.
  bool gif = false;
  if (!KnownPictureName(out, gif)) return CliFail("-o must name a .png, .bmp, .jpg or .gif file");
  // The names map to the view numbers 0, 1 and 2 that SetViewAngle takes; -1 marks an unknown
  // name.
  int view = angle == "front" ? 0 : angle == "side" ? 1 : angle == "plan" ? 2 : -1;
  if (view < 0) return CliFail("--angle must be front, side or plan");
  // A shade of -1 means that the work's own shade_display is kept. It cannot be typed, as the
  // parser accepts only 0 to 2.
  int yaw = 0, pitch = 0, shade = -1;
  if (!ParseInt(yaw_text, -36000, 36000, yaw) || !ParseInt(pitch_text, -36000, 36000, pitch))
    return CliFail("--yaw and --pitch must be whole degrees");
  if (!shade_text.empty() && !ParseInt(shade_text, 0, 2, shade)) return CliFail("--shade must be 0, 1 or 2");
  NightSettings room;
  // Room options without --night are refused, because the daytime render does not take the room
  // and they would have no effect.
  if (!night && !(wall_text.empty() && floor_text.empty() && led_text.empty()))
    return CliFail("--wall-distance, --floor and --led-height belong to --night");
  if (!wall_text.empty() && !ParseCm(wall_text, 1, 400, true, room.wall, room.wall_distance))
    return CliFail("--wall-distance must be off or 1 to 400 cm");
  if (!floor_text.empty() && !ParseCm(floor_text, 0, 400, true, room.floor, room.floor_depth))
    return CliFail("--floor must be off or 0 to 400 cm");
  // Only there to fill the parser's switch parameter: "off" is not allowed for the LED height, so
  // it stays true and is not read again.
  bool led_set = true;
  if (!led_text.empty() && !ParseCm(led_text, 0, 100, false, led_set, room.led_height))
    return CliFail("--led-height must be 0 to 100 cm");

  ScratchFolder scratch;
  if (!scratch.Make("render")) return CliFail("no private temporary folder");

  WorkPreview w;
  std::string error;
  if (!OpenWorkPreview(w, args[0], DataFolder(ProgramFolder(argv0)), scratch.path(), small, error)) return CliFail(error);
  // Messages gathered while opening do not stop the command; the picture is still rendered and the
  // exit code does not reflect them.
  for (int id : w.messages) std::cerr << "pelfin-cli: " << MessageText(id) << "\n";
  // The override goes into the record in memory, ahead of the view and render calls that are
  // handed it. The work file is not written by this command.
  if (shade >= 0) w.params.shade_display = static_cast<uint8_t>(shade);
  // The named view is set first and the turn by yaw and pitch comes after it, so "--angle side
  // --yaw 30" starts from the side view. Both must precede the render, which draws from the state
  // they change.
  SetViewAngle(w.state, w.params, w.sources, view);
  RotateStand(w.state, yaw, pitch);
  SetPlainLook(w.state, plain);
  if (night)
    RenderNightPreview(w.state, w.params, room);
  else
    RenderPreview(w.state);
  // GIF holds at most 256 colours, hence 8 bits; the other kinds are saved with 24.
  const int bits = gif ? 8 : 24;
  if (SavePreviewImage(w.state, out, bits) != SaveResult::saved) return CliFail("cannot write " + out);
  return 0;
}

// This text repeats the one in RunRender without its "usage: " prefix, so a new option has to be
// added to both.
const bool registered = RegisterCliCommand(
    {"render",
     "render WORK.idd -o OUT.(png|bmp|jpg|gif) [--angle front|side|plan] [--yaw D --pitch D] [--shade 0|1|2] "
     "[--small] [--plain] [--night [--wall-distance CM|off] [--floor CM|off] [--led-height CM]]",
     RunRender});

}  // namespace
