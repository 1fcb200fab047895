// A class's works in one job: the works of a folder, the overview page and the job itself.
#include <gtest/gtest.h>

#include <fstream>

#include "model/cp932.h"
#include "model/string_table.h"
#include "print/class_job.h"
#include "print_fixture.h"
#include "res/message_ids.h"
#include "test_support/class_works.h"

namespace fs = std::filesystem;

namespace {

std::vector<QString> Texts(const RecordingPage& page) {
  std::vector<QString> out;
  for (const DrawCall& c : page.Calls(DrawOp::text)) out.push_back(c.text);
  return out;
}

TEST(ClassJobWorks, AFolderGivesItsWorkFilesSortedByName) {
  TempDir dir;
  for (const char* name : {"b.idd", "a.IDD", "10.idd", "2.idd", "notes.txt", "idd"}) WriteText(dir / name, "x");
  fs::create_directories(dir / "sub.idd");
  WriteText(dir / "sub.idd" / "c.idd", "x");
  std::vector<std::string> names;
  for (const fs::path& p : WorksInFolder(dir.path())) names.push_back(p.filename().string());
  // Names sort as text, so "10" comes before "2". The extension matches in either case, a bare
  // "idd" has none, and a folder named like a work is neither listed nor searched.
  EXPECT_EQ(names, (std::vector<std::string>{"10.idd", "2.idd", "a.IDD", "b.idd"}));
  EXPECT_TRUE(WorksInFolder(dir / "missing").empty());
}

TEST(ClassJobOverview, GridFitsTheA4PageAndCountsItsPages) {
  const OverviewGrid a4 = OverviewGridFor(1200, 1697);
  EXPECT_EQ(a4.columns, 4);
  EXPECT_EQ(a4.rows, 5);
  EXPECT_LE(a4.left + a4.columns * a4.cell_width, 1200);
  EXPECT_LE(a4.top + a4.rows * a4.cell_height, 1697);
  // Pictures keep the 4:3 shape of the view; the check multiplies crosswise to stay in whole
  // numbers.
  EXPECT_EQ(a4.picture_width * 3, a4.picture_height * 4);
  // A page with margins is a little shorter in page units and still holds the same grid.
  EXPECT_EQ(OverviewGridFor(1200, 1650).rows, 5);
  // However short the page, one row.
  EXPECT_EQ(OverviewGridFor(1200, 100).rows, 1);

  const struct {
    int works, pages;
  } cases[] = {{0, 0}, {1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}};
  // A page holds 4 x 5 = 20 works and a started page counts as a full one: 20 works need one page,
  // 21 need two, and none need none.
  for (const auto& c : cases) EXPECT_EQ(OverviewPageCount(c.works, a4), c.pages) << c.works;
}

TEST(ClassJobOverview, CellHoldsThePictureTheNumberAndTheName) {
  RecordingPage page;
  const OverviewGrid g = OverviewGridFor(1200, 1697);
  QImage view(800, 600, QImage::Format_RGB32);
  view.fill(Qt::red);
  StandParams p = DefaultStand();
  StoreFieldText(p.pupil_number, sizeof p.pupil_number, "7");
  StoreFieldText(p.pupil_name, sizeof p.pupil_name, *Utf8ToCp932("山田花子"));
  DrawOverviewCell(page.ctx, g, 5, view, p, "w.idd");  // second row, second column

  // Cells fill row by row from index 0: with four columns, 5 is column 5 % 4 = 1 and row 5 / 4 =
  // 1, one cell width and one cell height from the grid's corner.
  const int x = g.left + g.cell_width, y = g.top + g.cell_height;
  auto images = page.Calls(DrawOp::image);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].box, (BoxCorners{x, y, x + g.picture_width, y + g.picture_height}));
  std::vector<QString> texts = Texts(page);
  EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("7番"), QStringLiteral("山田花子")}));
  auto t = page.Calls(DrawOp::text);
  EXPECT_EQ(t[0].points[0], QPoint(x, y + g.picture_height + 8));
  EXPECT_EQ(t[1].points[0].y(), t[0].points[0].y() + g.line_height);
}

TEST(ClassJobOverview, NamelessWorkShowsItsFileAndLongNamesAreCut) {
  RecordingPage page;
  OverviewGrid g = OverviewGridFor(1200, 1697);
  StandParams p = DefaultStand();
  // With neither number nor name the file name labels the cell, without its folder, and an empty
  // image draws no picture.
  DrawOverviewCell(page.ctx, g, 0, QImage(), p, fs::path("class") / "p07.idd");
  EXPECT_EQ(Texts(page), (std::vector<QString>{QStringLiteral("p07.idd")}));
  EXPECT_TRUE(page.Calls(DrawOp::image).empty());

  // The page keeps recording across calls, so the first cell's text would otherwise be counted
  // with the second's.
  page.record.clear();
  g.picture_width = 100;
  StoreFieldText(p.pupil_name, sizeof p.pupil_name, *Utf8ToCp932("山田山田山田山"));
  DrawOverviewCell(page.ctx, g, 0, QImage(), p, "w.idd");
  std::vector<QString> texts = Texts(page);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].endsWith(QStringLiteral("…"))) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].startsWith(QStringLiteral("山")));
  // The width is measured with the ellipsis included, so the cut has to leave room for it within
  // the picture's width.
  EXPECT_LE(page.dc.TextWidth(texts[0]), 100);
}

// Gives each job its own temporary folder and fonts, and records the progress calls. The callback
// from Recorder holds a pointer to the fixture, so it must not outlive it.
struct ClassFixture {
  ClassFixture() {
    o.program_folder = fs::read_symlink("/proc/self/exe").parent_path();
    o.temp_folder = dir / "temp";
    fs::create_directories(o.temp_folder);
    SetupPrintFonts(ctx, o.program_folder);
  }
  // Every step the job announced, as "o3" (overview pass, work 3) or "p3".
  ClassJobProgress Recorder(int stop_at_pages_step = 0) {
    return [this, stop_at_pages_step](const ClassJobStep& s) {
      steps.push_back((s.overview ? "o" : "p") + std::to_string(s.index));
      EXPECT_EQ(s.count, count);
      // Returning false stops the job. Work numbers start at 1, so the default of 0 never stops
      // it, and overview steps always carry on.
      return s.overview || s.index != stop_at_pages_step;
    };
  }
  TempDir dir;
  ClassJobOptions o;
  PrintContext ctx;
  std::vector<std::string> steps;
  int count = 0;
};

TEST(ClassJob, PrintsTheWorksInOrderAndSkipsOneThatCannotBeRead) {
  ClassFixture f;
  std::vector<fs::path> works = WriteClassWorks(f.dir.path(), 3);
  WriteText(f.dir / "broken.idd", "not a work");
  // The unreadable file goes second, so the test also shows that the works after it are still
  // printed.
  works.insert(works.begin() + 1, f.dir / "broken.idd");
  f.count = 4;
  f.o.kinds = 3;
  f.o.overview = true;
  const fs::path out = f.dir / "class.pdf";
  ClassJobResult r = WriteClassJobPdf(out, f.ctx, works, f.o, f.Recorder(), 100);
  EXPECT_TRUE(r.device_ok);
  EXPECT_FALSE(r.cancelled);
  // The overview pass tries all four works and finds the broken one; the printing pass leaves it
  // out, but the others keep their numbers, so p3 follows p1.
  EXPECT_EQ(f.steps, (std::vector<std::string>{"o1", "o2", "o3", "o4", "p1", "p3", "p4"}));
  EXPECT_EQ(r.overview_pages, 1);
  EXPECT_EQ(r.works_printed, 3);
  // One overview page plus two pages for each of the three readable works makes 7.
  EXPECT_EQ(r.pages, 1 + 3 * 2);
  ASSERT_EQ(r.skipped.size(), 1u);
  EXPECT_EQ(r.skipped[0].work, f.dir / "broken.idd");
  EXPECT_EQ(r.skipped[0].reason, MessageText(msg::kCannotReadFile));
  EXPECT_TRUE(fs::exists(out));
}

TEST(ClassJob, StoppedJobKeepsThePagesPrintedSoFar) {
  ClassFixture f;
  const std::vector<fs::path> works = WriteClassWorks(f.dir.path(), 3);
  f.count = 3;
  f.o.kinds = 4;
  ClassJobResult r = WriteClassJobPdf(f.dir / "class.pdf", f.ctx, works, f.o, f.Recorder(2), 100);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(f.steps, (std::vector<std::string>{"p1", "p2"}));
  // The callback runs before a work is printed, so refusing step 2 leaves only the first work's
  // two pages.
  EXPECT_EQ(r.works_printed, 1);
  EXPECT_EQ(r.pages, 2);
  EXPECT_EQ(r.overview_pages, 0);
}

TEST(ClassJob, NoReadableWorkLeavesNoFile) {
  ClassFixture f;
  WriteText(f.dir / "a.idd", "");
  f.o.overview = true;
  const fs::path out = f.dir / "class.pdf";
  ClassJobResult r = WriteClassJobPdf(out, f.ctx, {f.dir / "a.idd", f.dir / "missing.idd"}, f.o, {}, 100);
  EXPECT_EQ(r.pages, 0);
  // An empty file and a missing one are both reported as skipped, and a job without pages leaves
  // no PDF behind.
  EXPECT_EQ(r.skipped.size(), 2u);
  EXPECT_FALSE(fs::exists(out));
  // A PDF that cannot be written is told apart from a class without works.
  EXPECT_FALSE(WriteClassJobPdf(f.dir / "no-such-folder" / "c.pdf", f.ctx, WriteClassWorks(f.dir.path(), 1), f.o,
                                {}, 100)
                   .device_ok);
}

}  // namespace
