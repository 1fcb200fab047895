// Every page kind of both stand types drawn whole, with a traced-looking design, wood grain
// and the 3D preview's real picture: what a pupil gets on paper. Set PELFIN_PRINT_PAGES_DIR
// to keep the pages (PNG and PDF) for looking at them.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "files/work_paths.h"
#include "model/catalogue.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "preview3d/preview_render.h"
#include "preview3d/work_preview.h"
#include "print/print_job.h"
#include "model/cp932.h"
#include "print_fixture.h"
#include "test_support/scoped_locale.h"

namespace fs = std::filesystem;

namespace {

// A star-shaped board (outer edge) with a round hole, as the contour extraction gives it.
void StarDesign(OutlineList& list) {
  Outline& star = list.outlines[0];
  star.is_outer = 1;
  for (int i = 0; i <= 10; ++i) {
    double a = (i % 10) * std::numbers::pi / 5 - std::numbers::pi / 2;
    double r = (i % 2) ? 110 : 230;
    star.points.push_back({256 + int(r * std::cos(a)), 250 + int(r * std::sin(a))});
  }
  star.point_count = int(star.points.size());
  Outline& hole = list.outlines[1];
  hole.is_outer = 0;
  for (int i = 0; i <= 16; ++i) {
    double a = (i % 16) * std::numbers::pi / 8;
    hole.points.push_back({256 + int(40 * std::cos(a)), 250 + int(40 * std::sin(a))});
  }
  hole.point_count = int(hole.points.size());
  list.count = 2;
}

// The texture the board texture builder writes: white wood, black elsewhere, grain where set.
void WriteTexture(const OutlineList& list, const fs::path& file, const QImage& grain) {
  QImage t(512, 512, QImage::Format_RGB32);
  t.fill(Qt::black);
  QPainter painter(&t);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < list.count; ++i) {
    QPolygon poly;
    for (const OutlinePoint& q : list.outlines[i].points) poly << QPoint(q.x, q.y);
    painter.setBrush(list.outlines[i].is_outer ? Qt::white : Qt::black);
    painter.drawPolygon(poly);
  }
  if (!grain.isNull()) {
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(t.rect(), grain);
  }
  painter.end();
  t.save(QString::fromStdString(file.string()), "BMP");
}

struct WholeJob {
  explicit WholeJob(int type) {
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    program_folder = bin;
    StandParams p = ShippedStand(type);
    StoreFieldText(p.school_name, sizeof p.school_name, *Utf8ToCp932("ひまわり中学校"));
    StoreFieldText(p.pupil_name, sizeof p.pupil_name, *Utf8ToCp932("山田花子"));
    StoreFieldText(p.work_title, sizeof p.work_title, *Utf8ToCp932("星のあかり"));
    StoreFieldText(p.school_year, sizeof p.school_year, "2");
    StoreFieldText(p.class_name, sizeof p.class_name, "3");
    StoreFieldText(p.pupil_number, sizeof p.pupil_number, "15");
    p.submit_year = 2009;
    p.submit_month = 4;
    p.submit_day = 15;
    p.base_corner_kind = 2;
    p.base_chamfer = 1;
    p.pillar_corner_kind = 2;
    p.pillar_grain = 2;
    p.board_grain[0] = 1;  // front in grain, back in plain colour
    p.switch_pos_x[0] = 3;
    p.switch_pos_x[1] = -3;
    p.switch_height[0] = p.switch_height[1] = 1;
    const fs::path work = dir / "stand.idd";
    EXPECT_TRUE(WriteStandParamsFile(work, p));
    std::string error;
    EXPECT_TRUE(OpenWorkPreview(w, work, bin, dir.path(), false, error)) << error;

    QImage grain(QString::fromStdString((bin / "Pelfin_texture" / "1.bmp").string()));
    if (type == 1) {
      for (int b = 0; b < 2; ++b) {
        StarDesign(w.outlines->lists[b]);
        WriteTexture(w.outlines->lists[b], w.sources.board_texture[b], b == 0 ? grain : QImage());
      }
    }
    RebuildStand(w.state, w.params, w.sources, -1);
    RenderPreview(w.state);
    WriteText(dir / "stand_1.txt",
              "星の形のスタンドです。\nまん中の丸い穴から光がもれるようにしました。" +
                  std::string(40, 'x') + "\n");
    WriteText(dir / "stand_2.txt", *Utf8ToCp932("糸のこで星の先をきれいに切るのが難しかった。\n"));

    s.params = &w.params;
    s.program_folder = bin;
    s.outlines = w.outlines.get();
    s.view_picture = PreviewImage(w.state);
    WorkFileState files;
    files.work_file_path = work;
    for (int i = 0; i < 2; ++i) {
      s.texture_pictures[i] = w.sources.board_texture[i];
      s.text_files[i] = TextFilePath(files, i + 1);
      s.board_pictures_exist[i] = type == 1;
    }
    SetupPrintFonts(ctx, bin);
  }
  TempDir dir;
  fs::path program_folder;
  WorkPreview w;
  PrintSources s;
  PrintContext ctx;
};

// Whether any pixel of the rectangle differs from white.
bool Inked(const QImage& page, QRect r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (page.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

TEST(WholePages, EveryPageOfBothStandTypes) {
  const char* keep = std::getenv("PELFIN_PRINT_PAGES_DIR");
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    WholeJob job(type);
    job.ctx.page_kinds = 7;
    QImage page;
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(RenderPreviewPage(page, job.ctx, job.s, n), n < 4 ? 1 : 0);
      // Title block (pages 1-3), the template drawings (pages 3 and 4).
      if (n <= 3) {
        EXPECT_TRUE(Inked(page, QRect(60, 40, 1080, 280))) << n;
      }
      if (keep)
        page.save(QString::fromStdString((fs::path(keep) / ("type" + std::to_string(type) + "_page" +
                                                            std::to_string(n) + ".png")).string()));
      if (n == 1) {
        // The report's 3D picture is the rendered stand, and the left part picture shows
        // its subject: wood in the middle of the board (or the pillar), white in the corner.
        EXPECT_NE(page.pixel(70, 360), qRgb(255, 255, 255));
        EXPECT_EQ(page.pixel(825, 355), qRgb(255, 255, 255));
        EXPECT_NE(page.pixel(940, 440), qRgb(255, 255, 255));
      }
    }
    if (keep) {
      EXPECT_TRUE(WriteJobPdf(fs::path(keep) / ("type" + std::to_string(type) + ".pdf"), job.ctx, job.s, 7));
    }
  }
}

// The catalogue, the layout and the date are read and drawn as in the C locale: every page
// comes out pixel for pixel the same.
TEST(WholePages, EveryPageTheSameUnderACommaLocale) {
  auto pages = [] {
    WholeJob job(1);
    job.ctx.page_kinds = 7;
    std::vector<QImage> out(4);
    for (int n = 1; n <= 4; ++n) RenderPreviewPage(out[n - 1], job.ctx, job.s, n);
    return out;
  };
  const std::vector<QImage> in_c = pages();
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  const std::vector<QImage> in_german = pages();
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(in_german[n] == in_c[n]) << "page " << n + 1;
}

}  // namespace
