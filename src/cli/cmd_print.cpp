// pelfin-cli print WORK.idd --kinds N (--pdf OUT.pdf [--margin MM] | --png-dir DIR): the print
// job of a work into a true-size PDF (laid out inside a margin on every side) or the
// preview's 1200 × 1700 pages as PNG pictures.
#include <QGuiApplication>
#include <QStringList>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "cli/scratch_folder.h"
#include "files/work_paths.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "preview3d/preview_render.h"
#include "preview3d/work_preview.h"
#include "print/print_fonts.h"
#include "print/paper_margin.h"
#include "print/print_job.h"
#include "print/template_fit.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

namespace {

int RunPrint(const std::vector<std::string>& given, const char* argv0) {
  std::vector<std::string> args = given;
  const std::string usage = "usage: print WORK.idd --kinds N (--pdf OUT.pdf [--margin MM] | --png-dir DIR)";
  std::string kinds_text = TakeOption(args, "--kinds");
  std::string pdf = TakeOption(args, "--pdf");
  std::string png_dir = TakeOption(args, "--png-dir");
  std::string margin_text = TakeOption(args, "--margin");
  if (args.size() != 1 || kinds_text.empty() || pdf.empty() == png_dir.empty()) return CliFail(usage);
  std::optional<double> margin;
  if (!margin_text.empty()) {
    margin = ParseMarginMillimetres(margin_text);
    if (!margin || *margin < kMinPaperMargin || *margin > kMaxPaperMargin)
      return CliFail("--margin must be a width in mm from 5 to 40");
  }
  int kinds = 0;
  auto [end, ec] = std::from_chars(kinds_text.data(), kinds_text.data() + kinds_text.size(), kinds);
  if (ec != std::errc() || end != kinds_text.data() + kinds_text.size() || kinds < 1 || kinds > 7)
    return CliFail("--kinds must be a sum of 1 (report), 2 (3D view) and 4 (templates): 1 to 7");

  // Page drawing needs fonts, hence a GUI application; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int qt_argc = 1;
  static char qt_name[] = "pelfin-cli";
  static char* qt_argv[] = {qt_name, nullptr};
  QGuiApplication app(qt_argc, qt_argv);

  // The work as the 3D preview holds it: record, outlines, textures, the rendered picture.
  ScratchFolder scratch;
  if (!scratch.Make("print")) return CliFail("no private temporary folder");
  const fs::path program_folder = DataFolder(ProgramFolder(argv0));
  WorkPreview w;
  std::string error;
  if (!OpenWorkPreview(w, args[0], program_folder, scratch.path(), false, error)) return CliFail(error);
  RenderPreview(w.state);

  WorkFileState work;
  work.work_file_path = fs::absolute(args[0]);
  work.temp_folder = scratch.path();
  PrintSources s;
  s.params = &w.params;
  s.program_folder = program_folder;
  s.outlines = w.outlines.get();
  s.view_picture = PreviewImage(w.state);
  for (int i = 0; i < 2; ++i) {
    s.text_files[i] = TextFilePath(work, i + 1);
    s.texture_pictures[i] = w.sources.board_texture[i];
    // A design-board stand always holds both board pictures (a missing design is blank).
    s.board_pictures_exist[i] = w.params.stand_type == 1;
  }

  PrintContext ctx;
  SetupPrintFonts(ctx, s.program_folder);
  nlohmann::ordered_json out;
  out["pages"] = JobPageCount(kinds);
  if (!pdf.empty()) {
    if (!WriteJobPdf(pdf, ctx, s, kinds, 1200, margin)) return CliFail(MessageText(msg::kCannotSaveFile));
    out["pdf"] = pdf;
    // A template that runs off the printable area is not scaled: the PDF is kept, but the
    // command fails and says which pages.
    const std::vector<int32_t> off = TemplatePagesOffPaper(ctx, s);
    if (!off.empty()) {
      QStringList pages;
      for (int32_t n : off) pages << QString::number(n);
      out["off_paper"] = off;
      std::cout << out.dump(2) << "\n";
      return CliFail(QString::fromStdString(ResourceString("print.off_paper")).arg(pages.join(", ")).toStdString());
    }
  } else {
    std::error_code e;
    fs::create_directories(png_dir, e);
    nlohmann::json files = nlohmann::json::array();
    QImage page;
    ctx.page_kinds = kinds;
    for (int n = 1; n <= JobPageCount(kinds); ++n) {
      RenderPreviewPage(page, ctx, s, n);
      fs::path file = fs::path(png_dir) / ("page_" + std::to_string(n) + ".png");
      if (!page.save(QString::fromStdString(file.string()), "PNG"))
        return CliFail(MessageText(msg::kCannotSaveFile));
      files.push_back(file.string());
    }
    out["png"] = files;
  }
  std::cout << out.dump(2) << "\n";
  return 0;
}

const bool registered = RegisterCliCommand(
    {"print", "print WORK.idd --kinds N (--pdf OUT.pdf [--margin MM] | --png-dir DIR)", RunPrint});

}  // namespace
