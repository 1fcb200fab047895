// pelfin-cli print WORK.idd --kinds N (--pdf OUT.pdf | --png-dir DIR): the print job of a work
// into a true-size PDF or the preview's 1200 × 1700 pages as PNG pictures.
#include <QGuiApplication>
#include <QPainter>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "files/work_paths.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "print/print_fonts.h"
#include "print/print_job.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the 3D preview's picture until the CLI renders the scene: the viewport in
// the scene's background colour, marked as such.
QImage PlaceholderViewPicture(const StandParams& p) {
  const int w = p.view_width > 0 ? p.view_width : 800, h = p.view_height > 0 ? p.view_height : 600;
  QImage image(w, h, QImage::Format_RGB32);
  const uint32_t c = p.background_color;
  image.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  QPainter painter(&image);
  painter.setPen(Qt::white);
  QFont f("IPAPGothic");
  f.setPixelSize(h / 10);
  painter.setFont(f);
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("3D"));
  return image;
}

int RunPrint(const std::vector<std::string>& given, const char* argv0) {
  std::vector<std::string> args = given;
  const std::string usage = "usage: print WORK.idd --kinds N (--pdf OUT.pdf | --png-dir DIR)";
  std::string kinds_text = TakeOption(args, "--kinds");
  std::string pdf = TakeOption(args, "--pdf");
  std::string png_dir = TakeOption(args, "--png-dir");
  if (args.size() != 1 || kinds_text.empty() || pdf.empty() == png_dir.empty()) return CliFail(usage);
  int kinds = 0;
  auto [end, ec] = std::from_chars(kinds_text.data(), kinds_text.data() + kinds_text.size(), kinds);
  if (ec != std::errc() || end != kinds_text.data() + kinds_text.size() || kinds < 1 || kinds > 7)
    return CliFail("--kinds must be a sum of 1 (report), 2 (3D view) and 4 (templates): 1 to 7");

  StandParams p;
  std::memset(&p, 0, sizeof p);
  if (!ReadStandParamsFile(args[0], p)) return CliFail(MessageText(57356));

  // Page drawing needs fonts, hence a GUI application; no display is needed.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int qt_argc = 1;
  static char qt_name[] = "pelfin-cli";
  static char* qt_argv[] = {qt_name, nullptr};
  QGuiApplication app(qt_argc, qt_argv);

  WorkFileState work;
  work.work_file_path = fs::absolute(args[0]);
  work.temp_folder = SystemTempFolder();
  auto outlines = std::make_unique<BoardOutlines>();
  PrintSources s;
  s.params = &p;
  s.program_folder = ProgramFolder(argv0);
  s.outlines = outlines.get();
  s.view_picture = PlaceholderViewPicture(p);
  for (int i = 0; i < 2; ++i) {
    s.text_files[i] = TextFilePath(work, i + 1);
    const int source = (i == 1 && p.design_count < 2) ? 0 : i;
    std::error_code e;
    s.board_pictures_exist[i] = p.stand_type == 1 && fs::exists(DesignImagePath(work, source), e);
    // No texture is built here yet: a board without one prints its frame only.
    s.texture_pictures[i] = fs::path();
  }

  PrintContext ctx;
  SetupPrintFonts(ctx, s.program_folder);
  nlohmann::ordered_json out;
  out["pages"] = JobPageCount(kinds);
  if (!pdf.empty()) {
    if (!WriteJobPdf(pdf, ctx, s, kinds)) return CliFail(MessageText(57357));
    out["pdf"] = pdf;
  } else {
    std::error_code e;
    fs::create_directories(png_dir, e);
    nlohmann::json files = nlohmann::json::array();
    QImage page;
    ctx.page_kinds = kinds;
    for (int n = 1; n <= JobPageCount(kinds); ++n) {
      RenderPreviewPage(page, ctx, s, n);
      fs::path file = fs::path(png_dir) / ("page_" + std::to_string(n) + ".png");
      if (!page.save(QString::fromStdString(file.string()), "PNG")) return CliFail(MessageText(57357));
      files.push_back(file.string());
    }
    out["png"] = files;
  }
  std::cout << out.dump(2) << "\n";
  return 0;
}

const bool registered = RegisterCliCommand(
    {"print", "print WORK.idd --kinds N (--pdf OUT.pdf | --png-dir DIR)", RunPrint});

}  // namespace
