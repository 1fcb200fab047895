// pelfin-cli print WORK.idd --kinds N (--pdf OUT.pdf [--margin MM] | --png-dir DIR): the print
// job of a work into a true-size PDF (laid out inside a margin on every side) or the
// preview's 1200 × 1700 pages as PNG pictures. With several works or folders of works
// (--overview: a page of every pupil's 3D view first), a class's works in one PDF.
#include <QStringList>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_command.h"
#include "cli/headless_gui.h"
#include "cli/scratch_folder.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "preview3d/preview_render.h"
#include "preview3d/work_preview.h"
#include "print/class_job.h"
#include "print/print_fonts.h"
#include "print/paper_margin.h"
#include "print/print_job.h"
#include "print/template_fit.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "print WORK.idd --kinds N (--pdf OUT.pdf [--margin MM] | --png-dir DIR)\n"
    "  pelfin-cli print (WORK.idd | FOLDER)... --kinds N [--overview] --pdf OUT.pdf [--margin MM]";

// Every work named, a folder standing for its *.idd files sorted by name.
std::vector<fs::path> ClassWorks(const std::vector<std::string>& args) {
  std::vector<fs::path> works;
  for (const std::string& a : args) {
    std::error_code ec;
    if (fs::is_directory(a, ec)) {
      std::vector<fs::path> in_folder = WorksInFolder(a);
      works.insert(works.end(), in_folder.begin(), in_folder.end());
    } else {
      works.emplace_back(a);
    }
  }
  return works;
}

// The class form: one PDF, a progress line per work on stderr, works that cannot be read
// named there and skipped (exit code 1 once the others are printed).
int RunClassPrint(const std::vector<fs::path>& works, int kinds, bool overview, const fs::path& pdf,
                  std::optional<double> margin, const char* argv0) {
  ScratchFolder scratch;
  if (!scratch.Make("print")) return CliFail("no private temporary folder");
  ClassJobOptions o;
  o.kinds = kinds;
  o.overview = overview;
  o.program_folder = DataFolder(ProgramFolder(argv0));
  o.temp_folder = scratch.path();
  PrintContext ctx;
  SetupPrintFonts(ctx, o.program_folder);
  o.margin_mm = margin;
  ClassJobResult r = WriteClassJobPdf(pdf, ctx, works, o, [](const ClassJobStep& step) {
    std::cerr << (step.overview ? "overview " : "") << step.index << "/" << step.count << " "
              << step.work.filename().string() << std::endl;
    return true;
  });
  for (const ClassJobSkip& skip : r.skipped)
    std::cerr << "pelfin-cli: " << skip.work.string() << ": " << skip.reason << "\n";
  if (!r.device_ok) return CliFail(MessageText(msg::kCannotSaveFile));
  if (r.works_printed == 0) return CliFail(MessageText(msg::kCannotReadFile));
  nlohmann::ordered_json out;
  out["pages"] = r.pages;
  out["overview_pages"] = r.overview_pages;
  out["works"] = r.works_printed;
  nlohmann::json skipped = nlohmann::json::array();
  for (const ClassJobSkip& skip : r.skipped) skipped.push_back(skip.work.string());
  out["skipped"] = skipped;
  out["pdf"] = pdf.string();
  std::cout << out.dump(2) << "\n";
  return r.skipped.empty() ? 0 : 1;
}

int RunPrint(const std::vector<std::string>& given, const char* argv0) {
  std::vector<std::string> args = given;
  const std::string usage = std::string("usage: ") + kUsage;
  std::string kinds_text = TakeOption(args, "--kinds");
  std::string pdf = TakeOption(args, "--pdf");
  std::string png_dir = TakeOption(args, "--png-dir");
  std::string margin_text = TakeOption(args, "--margin");
  const bool overview = TakeFlag(args, "--overview");
  std::error_code dir_ec;
  const bool class_job = args.size() > 1 || overview || (args.size() == 1 && fs::is_directory(args[0], dir_ec));
  if (args.empty() || kinds_text.empty() || pdf.empty() == png_dir.empty()) return CliFail(usage);
  if (class_job && pdf.empty()) return CliFail("a class's works are printed into one PDF: --pdf OUT.pdf");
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
  const auto app = StartHeadlessGui();
  if (class_job) {
    const std::vector<fs::path> works = ClassWorks(args);
    if (works.empty()) return CliFail("no work files (*.idd) to print");
    return RunClassPrint(works, kinds, overview, pdf, margin, argv0);
  }

  // The work as the 3D preview holds it: record, outlines, textures, the rendered picture.
  ScratchFolder scratch;
  if (!scratch.Make("print")) return CliFail("no private temporary folder");
  const fs::path program_folder = DataFolder(ProgramFolder(argv0));
  WorkPreview w;
  std::string error;
  if (!OpenWorkPreview(w, args[0], program_folder, scratch.path(), false, error)) return CliFail(error);
  RenderPreview(w.state);

  PrintSources s = WorkPrintSources(w, args[0], scratch.path(), program_folder);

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

const bool registered = RegisterCliCommand({"print", kUsage, RunPrint});

}  // namespace
