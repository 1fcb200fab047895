/*
 * Prints a class's works in two passes: optional overview pages with a grid of small views, then
 * the full pages of each work. PrintClassJob drives both and opens one WorkPreview at a time, so a
 * single work's scene is held at once. A work that cannot be opened is recorded with its reason
 * and the job goes on. A preview is rendered before its picture is taken, and WriteClassJobPdf
 * runs the same job on a PDF file.
 */
#include "print/class_job.h"

#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <system_error>

#include "files/work_paths.h"
#include "model/cp932.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "preview3d/preview_render.h"
#include "print/page_mapping.h"
#include "print/page_text.h"
#include "print/print_job.h"
#include "print/view_page.h"

namespace fs = std::filesystem;

namespace {

bool IsWorkFileName(const fs::path& p) {
  std::string ext = p.extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative values, which plain
  // char can give for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".idd";
}

// The text cut at the end (with "…") until it is at most `width` page units wide.
QString FitText(PrintContext& ctx, const QString& text, int width) {
  if (MeasurePageText(ctx, text) <= width) return text;
  std::vector<QString> chars = VerticalCharacters(text);
  const QString ellipsis = QStringLiteral("…");
  // Drops one character from the end per round and measures again with the ellipsis. The last
  // round tries the ellipsis alone; if even that is too wide, the result is empty.
  while (!chars.empty()) {
    chars.pop_back();
    QString cut;
    for (const QString& c : chars) cut += c;
    cut += ellipsis;
    if (MeasurePageText(ctx, cut) <= width) return cut;
  }
  return {};
}

// The size is that of the record's array, so callers must pass the array's own sizeof, not a
// pointer's.
QString Field(const char* field, std::size_t size) { return PageString(FieldText(field, size)); }

}  // namespace

std::vector<fs::path> WorksInFolder(const fs::path& folder) {
  std::vector<fs::path> works;
  // The error codes replace exceptions: a folder that cannot be opened gives an empty list, and an
  // error on the way ends the list with what was found so far.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_regular_file(type_ec) && IsWorkFileName(it->path())) works.push_back(it->path());
  }
  // Directory iteration has no defined order; sorting makes the printed order repeatable.
  std::sort(works.begin(), works.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return works;
}

PrintSources WorkPrintSources(const WorkPreview& w, const fs::path& work_file, const fs::path& temp_folder,
                              const fs::path& program_folder) {
  WorkFileState work;
  work.work_file_path = fs::absolute(work_file);
  work.temp_folder = temp_folder;
  PrintSources s;
  // The parameters and outlines are borrowed from w, so w must outlive the returned sources.
  s.params = &w.params;
  s.program_folder = program_folder;
  s.outlines = w.outlines.get();
  // Takes the picture as last rendered, so RenderPreview must have run on this state.
  s.view_picture = PreviewImage(w.state);
  for (int i = 0; i < 2; ++i) {
    s.text_files[i] = TextFilePath(work, i + 1);
    s.texture_pictures[i] = w.sources.board_texture[i];
    // A design-board stand always holds both board pictures (a missing design is blank).
    s.board_pictures_exist[i] = w.params.stand_type == 1;
  }
  return s;
}

OverviewGrid OverviewGridFor(int32_t page_width, int32_t page_height) {
  OverviewGrid g;
  g.columns = 4;
  g.left = 60;
  g.top = 140;
  g.cell_width = std::max(1, (page_width - 2 * g.left) / g.columns);
  // A multiple of 4 across, so the 4 : 3 picture of the view fits uncut.
  g.picture_width = std::max(4, (g.cell_width - 20) / 4 * 4);
  // For a page 2000 wide: cells of 1880 / 4 = 470, a picture 450 / 4 * 4 = 448 wide and exactly
  // 336 high.
  g.picture_height = g.picture_width * 3 / 4;
  g.line_height = 40;
  // Picture, a gap of 8, two text lines and 12 below: 336 + 8 + 80 + 12 = 436. A page 2900 high
  // then has 2720 / 436 = 6 rows; the lower bound of 1 keeps a tiny page from having none.
  g.cell_height = g.picture_height + 8 + 2 * g.line_height + 12;
  g.rows = std::max(1, (page_height - g.top - 40) / g.cell_height);
  return g;
}

int32_t OverviewPageCount(int32_t works, const OverviewGrid& grid) {
  const int32_t per_page = std::max(1, grid.per_page());
  // Rounds up: with 24 per page, 24 works take 47 / 24 = 1 page and 25 take 48 / 24 = 2.
  return works <= 0 ? 0 : (works + per_page - 1) / per_page;
}

void DrawOverviewHeading(PrintContext& ctx, const StandParams& first, int32_t page, int32_t pages) {
  QString heading = QString::fromStdString(ResourceString("print.overview"));
  const QString school = Field(first.school_name, sizeof first.school_name);
  const QString grade = Field(first.school_year, sizeof first.school_year);
  const QString klass = Field(first.class_name, sizeof first.class_name);
  if (!school.isEmpty()) heading += QStringLiteral("  ") + school;
  if (!grade.isEmpty() || !klass.isEmpty())
    heading += QStringLiteral("  ") +
               QString::fromStdString(ResourceString("print.overview.class")).arg(grade, klass);
  DrawPageText(ctx, 60, 40, heading, 2);
  if (pages > 1) {
    const QString count = QStringLiteral("%1/%2").arg(page).arg(pages);
    DrawPageText(ctx, ctx.page_width - 60 - 120, 50, count, 1);
  }
}

void DrawOverviewCell(PrintContext& ctx, const OverviewGrid& grid, int slot, const QImage& view,
                      const StandParams& p, const fs::path& work) {
  if (!ctx.dc || grid.columns <= 0) return;
  // Slots fill row by row: with 4 columns, slot 5 is column 1 of row 1, both counted from 0.
  const int x = grid.left + (slot % grid.columns) * grid.cell_width;
  const int y = grid.top + (slot / grid.columns) * grid.cell_height;
  if (!view.isNull()) DrawViewPicture(*ctx.dc, view, grid.picture_width, grid.picture_height, x, y);
  // The first point is repeated to close the frame, which is drawn even when there is no picture.
  ctx.dc->Polyline({{x, y},
                    {x + grid.picture_width, y},
                    {x + grid.picture_width, y + grid.picture_height},
                    {x, y + grid.picture_height},
                    {x, y}});
  const int text_y = y + grid.picture_height + 8;
  const QString number = Field(p.pupil_number, sizeof p.pupil_number);
  if (!number.isEmpty())
    DrawPageText(ctx, x, text_y, FitText(ctx, number + QStringLiteral("番"), grid.picture_width), 0);
  QString name = Field(p.pupil_name, sizeof p.pupil_name);
  // A work whose record has no name yet is still told apart by its file.
  if (name.isEmpty()) name = QString::fromStdString(work.filename().string());
  // The name keeps the second line even when there is no number above it, so names stay level
  // across a row.
  DrawPageText(ctx, x, text_y + grid.line_height, FitText(ctx, name, grid.picture_width), 0);
}

ClassJobResult PrintClassJob(QPagedPaintDevice& device, PrintContext& ctx, const std::vector<fs::path>& works,
                             const ClassJobOptions& o, const ClassJobProgress& progress) {
  ClassJobResult r;
  const int count = static_cast<int>(works.size());
  // Shared by both passes: a work that failed in the overview is neither opened again nor reported
  // twice.
  std::vector<bool> readable(works.size(), true);
  bool page_open = false;  // the device's current page holds a drawing
  // Breaks before a new page rather than after a finished one, so the first drawing uses the page
  // already open and no blank page trails the job. The font is selected anew each time.
  auto next_page = [&] {
    if (page_open) PageBreak(ctx);
    page_open = true;
    if (ctx.dc) ctx.dc->SelectFont(0);
  };
  // Without a callback the job simply goes on. A false answer marks the result cancelled and the
  // pass returns, leaving the pages already drawn.
  auto go_on = [&](bool overview, int i) {
    if (!progress || progress({overview, i + 1, count, works[static_cast<std::size_t>(i)]})) return true;
    r.cancelled = true;
    return false;
  };
  auto skip = [&](int i, const std::string& reason) {
    readable[static_cast<std::size_t>(i)] = false;
    r.skipped.push_back({works[static_cast<std::size_t>(i)], reason});
  };

  auto draw = [&] {
    if (o.overview) {
      // Each work is opened, rendered and drawn into its cell, then released. The number of
      // overview pages is known only from the records that can be read, so they are read first.
      int readable_records = 0;
      for (const fs::path& w : works) {
        StandParams p{};
        if (ReadStandParamsFile(w, p)) ++readable_records;
      }
      const OverviewGrid grid = OverviewGridFor(ctx.page_width, ctx.page_height);
      const int32_t pages = OverviewPageCount(readable_records, grid);
      int slot = 0;
      for (int i = 0; i < count; ++i) {
        if (!go_on(true, i)) return;
        WorkPreview w;
        std::string error;
        if (!OpenWorkPreview(w, works[static_cast<std::size_t>(i)], o.program_folder, o.temp_folder, false,
                             error)) {
          skip(i, error);
          continue;
        }
        RenderPreview(w.state);
        // Counts drawn works, not i, so a skipped work leaves no gap in the grid.
        const int on_page = slot % grid.per_page();
        if (on_page == 0) {
          next_page();
          ++r.overview_pages;
          ++r.pages;
          // The first work drawn on the page supplies the heading. The count came from an earlier
          // read of the records, so the larger number is used to keep a page such as 3/2 from
          // appearing.
          DrawOverviewHeading(ctx, w.params, r.overview_pages, std::max(pages, r.overview_pages));
        }
        DrawOverviewCell(ctx, grid, on_page, PreviewImage(w.state), w.params, works[static_cast<std::size_t>(i)]);
        ++slot;
      }
    }
    ctx.page_kinds = o.kinds;
    for (int i = 0; i < count; ++i) {
      if (!readable[static_cast<std::size_t>(i)]) continue;
      if (!go_on(false, i)) return;
      WorkPreview w;
      std::string error;
      if (!OpenWorkPreview(w, works[static_cast<std::size_t>(i)], o.program_folder, o.temp_folder, false, error)) {
        skip(i, error);
        continue;
      }
      RenderPreview(w.state);
      const PrintSources s = WorkPrintSources(w, works[static_cast<std::size_t>(i)], o.temp_folder, o.program_folder);
      // Opened only after the work has loaded, so a failure here adds no empty page.
      next_page();
      DrawJobPages(ctx, s);
      r.pages += JobPageCount(o.kinds);
      ++r.works_printed;
    }
  };
  // The drawing runs inside this call and fills r by reference; device_ok is added once it
  // returns.
  r.device_ok = PrintOnPaper(device, ctx, draw);
  return r;
}

ClassJobResult WriteClassJobPdf(const fs::path& out, PrintContext& ctx, const std::vector<fs::path>& works,
                                const ClassJobOptions& o, const ClassJobProgress& progress, int resolution) {
  ClassJobResult r;
  WritePdf(out, resolution, JobPdfMargin(ctx, o.margin_mm), [&](QPagedPaintDevice& pdf) {
    r = PrintClassJob(pdf, ctx, works, o, progress);
    return r.device_ok;
  });
  // With no page drawn, as when all works were skipped or the job was cancelled at the start, the
  // file is removed. A failed removal is ignored.
  if (r.device_ok && r.pages == 0) {
    std::error_code ec;
    fs::remove(out, ec);
  }
  return r;
}
