#include "print/print_job.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <fstream>
#include <sstream>

#include "model/string_table.h"
#include "print_fixture.h"

namespace {

// Every page kind leaves a mark of its own in the record: the report its caption, the 3D
// view its picture, the templates their captions.
const char* kMarkedLayout =
    "[Report]\nItemPos1=0,0,R\n"
    "[View]\nPosition=0,0,400,300\n"
    "[Design]\nBaseText=0,0,B\nLeftText=0,0,P\n";

std::string PageOf(const std::vector<DrawCall>& calls) {
  std::string marks;
  for (const DrawCall& c : calls) {
    if (c.op == DrawOp::text) marks += c.text.toStdString();
    if (c.op == DrawOp::image) marks += "V";
  }
  return marks;
}

// What a page of the marked layout draws: its own mark, the footer with the page number
// (the fixture's record has no pupil filled in) and on template pages the scale check.
std::string Marked(const std::string& mark, int n, int pages) {
  std::string out = mark + std::to_string(n) + "/" + std::to_string(pages);
  if (mark == "B" || mark == "P") out += "10 cm" + ResourceString("print.scale_note");
  return out;
}

struct JobFixture {
  JobFixture() : page(kMarkedLayout) {
    s.params = &p;
    s.view_picture = QImage(800, 600, QImage::Format_RGB32);
    s.view_picture.fill(Qt::darkCyan);
  }
  // The preview's page n: what was drawn after the last wipe, and whether more pages follow.
  std::pair<std::string, int> Preview(int kinds, int n) {
    page.ctx.page_kinds = kinds;
    std::vector<DrawCall> record;
    int more = RenderPreviewPage(picture, page.ctx, s, n, &record);
    std::vector<DrawCall> last;
    for (const DrawCall& c : record) {
      if (c.op == DrawOp::wipe) last.clear();
      else last.push_back(c);
    }
    return {PageOf(last), more};
  }
  RecordingPage page;
  StandParams p = DefaultStand();
  PrintSources s;
  QImage picture;
};

TEST(PrintJob, PageSequenceOfEveryKindCombination) {
  const std::vector<std::string> expected[8] = {
      {}, {"R"}, {"V"}, {"R", "V"}, {"B", "P"}, {"R", "B", "P"}, {"V", "B", "P"}, {"R", "V", "B", "P"}};
  for (int kinds = 1; kinds <= 7; ++kinds) {
    SCOPED_TRACE(kinds);
    JobFixture f;
    ASSERT_EQ(JobPageCount(kinds), static_cast<int>(expected[kinds].size()));
    for (int n = 1; n <= JobPageCount(kinds); ++n) {
      auto [marks, more] = f.Preview(kinds, n);
      EXPECT_EQ(marks, Marked(expected[kinds][n - 1], n, JobPageCount(kinds))) << "page " << n;
      EXPECT_EQ(more, n < JobPageCount(kinds) ? 1 : 0) << "page " << n;
      EXPECT_EQ(f.picture.size(), QSize(1200, 1700));
    }
  }
}

TEST(PrintJob, OnePageJobHasNoPageBreak) {
  JobFixture f;
  f.page.ctx.page_kinds = kViewPage;
  std::vector<DrawCall> record;
  EXPECT_EQ(RenderPreviewPage(f.picture, f.page.ctx, f.s, 1, &record), 0);
  int wipes = 0;
  for (const DrawCall& c : record) wipes += c.op == DrawOp::wipe;
  EXPECT_EQ(wipes, 1);  // only the initial fill
  EXPECT_EQ(f.page.ctx.current_page, 1);
}

TEST(PrintJob, PreviewShowsTheWantedPageOnly) {
  // Report + templates, page 3: the report and the base template are drawn and wiped.
  JobFixture f;
  auto [marks, more] = f.Preview(kReportPage | kTemplatePages, 3);
  EXPECT_EQ(marks, Marked("P", 3, 3));
  EXPECT_EQ(more, 0);
  auto first = f.Preview(kReportPage | kTemplatePages, 1);
  EXPECT_EQ(first.first, Marked("R", 1, 3));
  EXPECT_EQ(first.second, 1);
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int PdfPages(const std::string& pdf) {
  int n = 0;
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1)) ++n;
  for (std::size_t at = pdf.find("/Type /Page\r"); at != std::string::npos; at = pdf.find("/Type /Page\r", at + 1)) ++n;
  if (n == 0)
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
      n += pdf.compare(at, 12, "/Type /Pages") != 0;
  return n;
}

TEST(PrintJob, PdfHoldsEveryPageOnA4) {
  JobFixture f;
  std::filesystem::path out = f.page.dir / "job.pdf";
  ASSERT_TRUE(WriteJobPdf(out, f.page.ctx, f.s, 7, 300));
  std::string pdf = Slurp(out);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PdfPages(pdf), 4);
  EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);
  // A4 at 300 dpi inside the 5 mm margin: 200 × 287 mm printable, about 2362 × 3390 dots,
  // page_height 1722.
  EXPECT_NEAR(f.page.ctx.device_width, 2362, 1);
  EXPECT_EQ(f.page.ctx.page_height, f.page.ctx.device_height * 1200 / f.page.ctx.device_width);
  EXPECT_NEAR(f.page.ctx.page_height, 1722, 1);
  EXPECT_FALSE(WriteJobPdf(f.page.dir / "no-such-folder" / "job.pdf", f.page.ctx, f.s, 7));
}

// The darkest pixels' bounding box of a 300-dpi rendering of the PDF's first page.
QRect InkBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 160) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(PrintJob, TemplateSquareIsTrueSizeInThePdf) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  // Only the base's top view on the page: its square, base_size across whatever the board's
  // size, is the outermost ink.
  for (float board_size : {14.0f, 10.0f}) {
    SCOPED_TRACE(board_size);
    RecordingPage page("[Design]\nBasePosition1=200,300\n[General]\nPenWidth=1\n");
    StandParams p = DefaultStand();
    p.board_size = board_size;
    PrintSources s;
    s.params = &p;
    std::filesystem::path pdf = page.dir / "t.pdf";
    ASSERT_TRUE(WriteJobPdf(pdf, page.ctx, s, kTemplatePages));
    std::string cmd = "pdftoppm -r 300 -f 1 -l 1 -gray -png '" + pdf.string() + "' '" + (page.dir / "r").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    QImage image;
    for (const char* name : {"r-1.png", "r-01.png", "r-001.png"})
      if (image.load(QString::fromStdString((page.dir / name).string()))) break;
    ASSERT_FALSE(image.isNull());
    // The square only: the footer and the scale check lie in the page's bottom-left corner.
    QRect ink = InkBox(image.copy(0, 0, image.width(), 3000));
    const double expected = p.base_size / 2.54 * 300;  // 14 cm: 1653.5 pixels
    EXPECT_NEAR(ink.width(), expected, 3.0);
    EXPECT_NEAR(ink.height(), expected, 3.0);
    // It starts at page point (200, 300): 1/1200 of the printable width each, from the margin.
    // (The PDF is written at 1200 dpi and rendered at 300.)
    EXPECT_NEAR(ink.left(), 5 / 25.4 * 300 + 200 * (page.ctx.device_width / 4.0) / 1200.0, 3.0);
  }
}

}  // namespace
