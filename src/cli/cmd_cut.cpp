// pelfin-cli cut WORK.idd -o PARTS.svg|PARTS.dxf [--sheet WxH] [--tolerance MM] [--kerf MM]
// [--drill MM]: the work's parts at true size for a laser cutter or router, laid out on
// sheets (several sheets: PARTS-1.svg, PARTS-2.svg, …), reported as JSON.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "cli/cli_command.h"
#include "cli/headless_gui.h"
#include "cli/scratch_folder.h"
#include "cutfile/cut_file.h"
#include "model/program_folders.h"
#include "model/string_table.h"
#include "preview3d/work_preview.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

namespace {

// Shared by the registration and the usage error. The command entry keeps only a pointer, so the
// text needs static storage.
const char kUsage[] =
    "cut WORK.idd -o PARTS.svg|PARTS.dxf [--sheet WxH] [--tolerance MM] [--kerf MM] [--drill MM]";

// A length in millimetres, whatever the locale: digits with an optional point.
std::optional<double> Millimetres(const std::string& text) {
  // The whole text has to be consumed: "1,5" stops at the comma and "1e3" at the letter, as the
  // fixed format takes no exponent, so both give no value. "inf" and "nan" do parse, hence the
  // finite test. A minus sign is accepted too, which leaves range checks to the caller.
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

int RunCut(const std::vector<std::string>& given, const char* argv0) {
  std::vector<std::string> args = given;
  const std::string usage = std::string("usage: ") + kUsage;
  // Defaults are given as text, so they pass through the same parsing and range checks as typed
  // values, and sheet_text can be quoted in a message later.
  const std::string out_path = TakeOption(args, "-o");
  const std::string sheet_text = TakeOption(args, "--sheet", "600x400");
  const std::string tolerance_text = TakeOption(args, "--tolerance", "0.1");
  const std::string kerf_text = TakeOption(args, "--kerf", "0");
  const std::string drill_text = TakeOption(args, "--drill", "3");
  if (args.size() != 1 || out_path.empty()) return CliFail(usage);
  if (CutFileKindOf(out_path) == CutFileKind::unknown) return CliFail("-o must name a .svg or a .dxf file");

  CutOptions o;
  // The first x, small or capital, splits the size: "600x400" gives 600 and 400. With "600x400x3"
  // the second half is "400x3", which does not parse. Without an x both halves are empty.
  const std::size_t x = sheet_text.find_first_of("xX");
  const auto w = x == std::string::npos ? std::nullopt : Millimetres(sheet_text.substr(0, x));
  const auto h = x == std::string::npos ? std::nullopt : Millimetres(sheet_text.substr(x + 1));
  // The tests for a missing value come first, so the short-circuit keeps an empty optional from
  // being dereferenced. The checks of the other lengths below rely on the same order.
  if (!w || !h || *w < 20 || *h < 20 || *w > 10000 || *h > 10000)
    return CliFail("--sheet must be WIDTHxHEIGHT in mm, each from 20 to 10000 (e.g. 600x400)");
  o.sheet_width_mm = *w;
  o.sheet_height_mm = *h;
  const auto tolerance = Millimetres(tolerance_text);
  if (!tolerance || *tolerance < 0 || *tolerance > 2) return CliFail("--tolerance must be a length in mm from 0 to 2");
  o.tolerance_mm = *tolerance;
  const auto kerf = Millimetres(kerf_text);
  if (!kerf || *kerf < 0 || *kerf > 5) return CliFail("--kerf must be a width in mm from 0 to 5");
  o.kerf_mm = *kerf;
  const auto drill = Millimetres(drill_text);
  if (!drill || *drill < 0.5 || *drill > 20) return CliFail("--drill must be a diameter in mm from 0.5 to 20");
  o.drill_mm = *drill;

  // The labels' letters come from an installed font: a GUI application, but no display.
  const auto app = StartHeadlessGui();

  // The work as the templates see it: its record and the boards' traced outlines.
  ScratchFolder scratch;
  // The folder is declared before the preview that is opened with its path, so it is destroyed
  // after it.
  if (!scratch.Make("cut")) return CliFail("no private temporary folder");
  WorkPreview work;
  std::string error;
  if (!OpenWorkPreview(work, args[0], DataFolder(ProgramFolder(argv0)), scratch.path(), false, error))
    return CliFail(error);

  const CutFileResult r = WriteCutFile(out_path, work.params, *work.outlines, o);
  // This status has a message of its own, naming the part and the sheet size as typed. The
  // two-argument form of arg fills both places in one pass, so a percent sign in a part's name is
  // not taken for a placeholder.
  if (r.status == CutFileStatus::part_too_big)
    return CliFail(QString::fromStdString(ResourceString("cut.too_big"))
                       .arg(QString::fromStdString(r.too_big), QString::fromStdString(sheet_text))
                       .toStdString());
  // Any other status than written ends as the general save error, before anything goes to stdout.
  if (r.status != CutFileStatus::written) return CliFail(MessageText(msg::kCannotSaveFile));

  nlohmann::ordered_json out;
  out["sheets"] = r.work.layout.sheets.size();
  nlohmann::json files = nlohmann::json::array();
  for (const fs::path& f : r.files) files.push_back(f.string());
  out["files"] = files;
  nlohmann::ordered_json parts = nlohmann::ordered_json::array();
  // The list runs sheet by sheet, in the order of the placements. It therefore need not match the
  // order of r.work.pieces, which each placement refers to by index.
  for (std::size_t s = 0; s < r.work.layout.sheets.size(); ++s)
    for (const PlacedPiece& at : r.work.layout.sheets[s]) {
      const CutPiece& piece = r.work.pieces[static_cast<std::size_t>(at.piece)];
      nlohmann::ordered_json j;
      j["name"] = piece.name;
      // Sheets are counted from 1 in the report, though the loop counts from 0.
      j["sheet"] = s + 1;
      // The piece keeps its own coordinates and the placement adds the shift onto the sheet.
      // Figures are rounded to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
      j["x"] = std::round((piece.left + at.dx) * 100) / 100;
      j["y"] = std::round((piece.top + at.dy) * 100) / 100;
      // Width and height are differences within the piece, so the shift onto the sheet plays no
      // part in them.
      j["width"] = std::round((piece.right - piece.left) * 100) / 100;
      j["height"] = std::round((piece.bottom - piece.top) * 100) / 100;
      j["inner_cuts"] = piece.inner.size();
      j["outer_cuts"] = piece.outer.size();
      j["labelled"] = piece.labelled;
      parts.push_back(std::move(j));
    }
  out["parts"] = parts;
  std::cout << out.dump(2) << "\n";
  return 0;
}

// Passes the same kUsage text that RunCut prints after "usage: ".
const bool registered = RegisterCliCommand({"cut", kUsage, RunCut});

}  // namespace
