// The print preview's page render and the whole PDF job, for a design-board stand with a
// star-shaped design on both boards, grain on the front one and the rendered 3D picture.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QPainter>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "files/work_paths.h"
#include "model/catalogue.h"
#include "model/stand_record.h"
#include "preview3d/preview_render.h"
#include "preview3d/work_preview.h"
#include "print/print_fonts.h"
#include "print/print_job.h"

namespace fs = std::filesystem;

namespace {

void Star(OutlineList& list) {
  Outline& o = list.outlines[0];
  o.is_outer = 1;
  for (int i = 0; i <= 10; ++i) {
    double a = (i % 10) * std::numbers::pi / 5 - std::numbers::pi / 2, r = (i % 2) ? 110 : 230;
    o.points.push_back({256 + int(r * std::cos(a)), 250 + int(r * std::sin(a))});
  }
  o.point_count = int(o.points.size());
  list.count = 1;
}

struct Job {
  Job() {
    char pattern[] = "/tmp/pelfin-bench-print-XXXXXX";
    dir = mkdtemp(pattern);
    const fs::path data = PELFIN_DATA_DIR;
    StandParams p;
    std::memset(&p, 0, sizeof p);
    p.stand_type = 1;
    p.view_width = 800;
    p.view_height = 600;
    p.background_color = 0x808000;
    LoadNewStand(p, LoadIni(data / kCatalogueFileName));
    p.board_grain[0] = 1;
    WriteStandParamsFile(dir / "w.idd", p);
    std::string error;
    OpenWorkPreview(w, dir / "w.idd", data, dir, false, error);
    for (int b = 0; b < 2; ++b) {
      Star(w.outlines->lists[b]);
      QImage t(512, 512, QImage::Format_RGB32);
      t.fill(Qt::black);
      QPainter painter(&t);
      QPolygon poly;
      for (const OutlinePoint& q : w.outlines->lists[b].outlines[0].points) poly << QPoint(q.x, q.y);
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::white);
      painter.drawPolygon(poly);
      painter.end();
      t.save(QString::fromStdString(w.sources.board_texture[b].string()), "BMP");
    }
    RebuildStand(w.state, w.params, w.sources, -1);
    RenderPreview(w.state);
    std::ofstream(dir / "w_1.txt") << "星の形のスタンドです。\nまん中の丸い穴から光がもれます。\n";
    s.params = &w.params;
    s.program_folder = data;
    s.outlines = w.outlines.get();
    s.view_picture = PreviewImage(w.state);
    WorkFileState files;
    files.work_file_path = dir / "w.idd";
    for (int i = 0; i < 2; ++i) {
      s.texture_pictures[i] = w.sources.board_texture[i];
      s.text_files[i] = TextFilePath(files, i + 1);
      s.board_pictures_exist[i] = true;
    }
    SetupPrintFonts(ctx, data);
  }
  ~Job() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  WorkPreview w;
  PrintSources s;
  PrintContext ctx;
};

Job& TheJob() {
  static Job job;
  return job;
}

// Page 1 (the work report: title block, 3D picture, two board pictures, two text boxes).
void BM_PreviewReportPage(benchmark::State& state) {
  Job& job = TheJob();
  job.ctx.page_kinds = 7;
  QImage page;
  for (auto _ : state) benchmark::DoNotOptimize(RenderPreviewPage(page, job.ctx, job.s, 1));
}
BENCHMARK(BM_PreviewReportPage)->Unit(benchmark::kMillisecond);

// Page 4, the last: every page of the job is drawn on the way.
void BM_PreviewLastPage(benchmark::State& state) {
  Job& job = TheJob();
  job.ctx.page_kinds = 7;
  QImage page;
  for (auto _ : state) benchmark::DoNotOptimize(RenderPreviewPage(page, job.ctx, job.s, 4));
}
BENCHMARK(BM_PreviewLastPage)->Unit(benchmark::kMillisecond);

// The whole four-page job as a 1200-dpi PDF.
void BM_PdfJob(benchmark::State& state) {
  Job& job = TheJob();
  for (auto _ : state) benchmark::DoNotOptimize(WriteJobPdf(job.dir / "job.pdf", job.ctx, job.s, 7));
}
BENCHMARK(BM_PdfJob)->Unit(benchmark::kMillisecond);

}  // namespace
