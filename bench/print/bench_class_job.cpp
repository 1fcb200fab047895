// A class's works printed as one PDF: every work's four pages after the overview of their 3D
// views, at 1200 dpi. Pages per second, and the process's peak resident size after the job:
// the 10-work job runs first, so the 40-work job's peak shows what the larger class adds.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "files/work_paths.h"
#include "model/catalogue.h"
#include "model/cp932.h"
#include "model/stand_record.h"
#include "print/class_job.h"
#include "print/print_fonts.h"

namespace fs = std::filesystem;

namespace {

// A black star on a white board, the design of a design-board stand.
void WriteStarDesign(const fs::path& file, int points) {
  // The outline's centre and radii suit this 512 x 512 picture: 256 plus the outer radius 230
  // stays 26 pixels from each edge.
  QImage design(512, 512, QImage::Format_RGB32);
  design.fill(Qt::white);
  QPainter painter(&design);
  QPolygonF star;
  for (int i = 0; i < 2 * points; ++i) {
    // Corners alternate between radius 230 and 110, starting straight up because y grows
    // downwards. The first one lands at (256, 26), and with 6 points the next is 30 degrees
    // further on.
    const double a = i * 3.14159265 / points - 3.14159265 / 2, r = (i % 2) ? 110 : 230;
    star << QPointF(256 + r * std::cos(a), 256 + r * std::sin(a));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPolygon(star);
  painter.end();
  // The painter has to be ended before this, so that nothing still draws on the picture being
  // converted and saved. The file is a one-bit BMP.
  design.convertToFormat(QImage::Format_Mono).save(QString::fromStdString(file.string()), "BMP");
}

// Forty works in a scratch folder, written once and deleted with the object. The works vector
// keeps them in number order, so a job of n works takes the first n.
struct ClassFolder {
  ClassFolder() {
    char pattern[] = "/tmp/pelfin-bench-class-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
    // literal.
    dir = mkdtemp(pattern);
    fs::create_directories(dir / "temp");
    const IniFile catalogue = LoadIni(fs::path(PELFIN_DATA_DIR) / kCatalogueFileName);
    for (int n = 1; n <= 40; ++n) {
      StandParams p;
      std::memset(&p, 0, sizeof p);
      p.stand_type = n % 2 ? 1 : 2;
      p.view_width = 800;
      p.view_height = 600;
      p.background_color = 0x808000;
      LoadNewStand(p, catalogue);
      char name[16];
      std::snprintf(name, sizeof name, "Pupil%02d", n);
      StoreFieldText(p.pupil_name, sizeof p.pupil_name, name);
      StoreFieldText(p.pupil_number, sizeof p.pupil_number, std::to_string(n));
      std::snprintf(name, sizeof name, "p%02d.idd", n);
      WorkFileState w;
      w.work_file_path = dir / name;
      WriteStandParamsFile(w.work_file_path, p);
      // Type 1 falls on odd n, where n % 4 is 1 or 3, so the stars alternate between 6 and 8
      // points. Type 2 works get no design picture.
      if (p.stand_type == 1) WriteStarDesign(DesignImagePath(w, 0), 5 + n % 4);
      std::ofstream(TextFilePath(w, 1)) << "星の形のスタンドです。\nまん中の丸い穴から光がもれます。\n";
      works.push_back(w.work_file_path);
    }
  }
  ~ClassFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::vector<fs::path> works;
};

ClassFolder& TheClass() {
  // Built on first use and shared by both job sizes, which keeps writing the works out of the
  // timed loop.
  static ClassFolder c;
  return c;
}

void BM_ClassJobPdf(benchmark::State& state) {
  ClassFolder& c = TheClass();
  // The argument must not exceed the 40 works in the folder, or the end iterator runs past the
  // vector.
  const std::vector<fs::path> works(c.works.begin(), c.works.begin() + state.range(0));
  ClassJobOptions o;
  o.kinds = 7;
  o.overview = true;
  o.program_folder = PELFIN_DATA_DIR;
  o.temp_folder = c.dir / "temp";
  PrintContext ctx;
  SetupPrintFonts(ctx, o.program_folder);
  int64_t pages = 0;
  for (auto _ : state) {
    ClassJobResult r = WriteClassJobPdf(c.dir / "class.pdf", ctx, works, o);
    if (!r.device_ok || !r.skipped.empty()) state.SkipWithError("the class job failed");
    pages += r.pages;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Pages add up over the iterations, and kIsRate divides the sum by the measured time, which
  // UseRealTime makes wall-clock time.
  state.counters["pages_per_s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
  // Linux gives ru_maxrss in kilobytes, as a high-water mark that does not fall between jobs.
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ClassJobPdf)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
