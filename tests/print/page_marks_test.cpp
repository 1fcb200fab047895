// The marks every printed page carries (footer, scale check), the paper margin, the check
// that templates fit, and bold text alike on the preview and in a PDF.
#include "print/page_marks.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/cp932.h"
#include "model/string_table.h"
#include "print/paper_margin.h"
#include "print/print_job.h"
#include "print/template_fit.h"
#include "print_fixture.h"

namespace fs = std::filesystem;

namespace {

// The shell's "command -v" exits with 0 when the tool is on the path. Tests that need rendered PDF
// pages skip when this is false.
bool HavePdftoppm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

// Page n of the PDF rendered in gray at this resolution.
QImage RenderPdfPage(const fs::path& pdf, int page, int dpi, const fs::path& dir) {
  // The name holds only the resolution and the page, so rendering another PDF into the same folder
  // replaces the picture. Callers are unaffected because the image is loaded before returning.
  const fs::path stem = dir / ("r" + std::to_string(dpi) + "_" + std::to_string(page));
  // With -singlefile the tool adds no page number to the name, so the result is exactly the stem
  // plus ".png".
  const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                          std::to_string(page) + " -singlefile -gray -png '" + pdf.string() + "' '" +
                          stem.string() + "'";
  // A failed run gives a null image, which callers must assert on before measuring.
  if (std::system(cmd.c_str()) != 0) return {};
  QImageReader::setAllocationLimit(1024);  // an A4 page at 600 dpi is over Qt's 128 MB default
  return QImage(QString::fromStdString(stem.string() + ".png"));
}

// Sums darkness rather than counting dark pixels: black adds 1, white 0 and mid-gray about a half.
// Smoothed glyph edges therefore weigh in proportion, and two renderers can be compared.
double Ink(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += (255 - qGray(image.pixel(x, y))) / 255.0;
  return sum;
}

// Fills the fields that FooterText reads. The name is converted because the record holds CP932
// bytes; the digits are the same bytes in both encodings.
StandParams Pupil() {
  StandParams p = DefaultStand();
  StoreFieldText(p.school_year, sizeof p.school_year, "5");
  StoreFieldText(p.class_name, sizeof p.class_name, "2");
  StoreFieldText(p.pupil_number, sizeof p.pupil_number, "12");
  StoreFieldText(p.pupil_name, sizeof p.pupil_name, *Utf8ToCp932("山田太郎"));
  return p;
}

std::string ShippedLayoutText() {
  std::ifstream in(fs::read_symlink("/proc/self/exe").parent_path() / "PELFIN_PRINT.INI", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PageMarks, FooterTextNamesThePupilAndThePage) {
  struct Case {
    const char *year, *klass, *number, *name;
    int page, pages;
    const char* expected;
  } cases[] = {
      {"5", "2", "12", "山田太郎", 1, 4, "5年2組12番  山田太郎  1/4"},
      {"", "2", "", "山田", 3, 4, "2組  山田  3/4"},
      {"", "", "", "", 2, 2, "2/2"},
  };
  // An empty field takes its suffix and separator with it: with only class and name set, the
  // footer starts at "2組", and with nothing set just the page count remains.
  for (const Case& c : cases) {
    StandParams p = DefaultStand();
    StoreFieldText(p.school_year, sizeof p.school_year, c.year);
    StoreFieldText(p.class_name, sizeof p.class_name, c.klass);
    StoreFieldText(p.pupil_number, sizeof p.pupil_number, c.number);
    StoreFieldText(p.pupil_name, sizeof p.pupil_name, *Utf8ToCp932(c.name));
    EXPECT_EQ(FooterText(p, c.page, c.pages).toStdString(), c.expected);
  }
}

// The first argument is a bit mask: 1 is the report, 2 the view, and 4 both template pages. Mask 5
// thus numbers report 1, base template 2 and parts template 3. A page outside the job gets 0.
TEST(PageMarks, PageNumbersFollowTheJobsOrder) {
  EXPECT_EQ(JobPageNumber(7, PageSlot::report), 1);
  EXPECT_EQ(JobPageNumber(7, PageSlot::parts_template), 4);
  EXPECT_EQ(JobPageNumber(6, PageSlot::view), 1);
  EXPECT_EQ(JobPageNumber(5, PageSlot::base_template), 2);
  EXPECT_EQ(JobPageNumber(4, PageSlot::parts_template), 2);
  EXPECT_EQ(JobPageNumber(4, PageSlot::view), 0);
}

// Every page of the shipped layout, and of an empty one, carries the pupil's footer; the
// template pages (and only they) the scale check.
TEST(PageMarks, EveryPageCarriesTheFooterAndTemplatePagesTheScaleCheck) {
  for (bool shipped : {true, false}) {
    SCOPED_TRACE(shipped);
    RecordingPage page(shipped ? ShippedLayoutText() : "");
    StandParams p = Pupil();
    for (int type : {1, 2}) {
      p.stand_type = type;
      PrintSources s;
      s.params = &p;
      page.ctx.page_kinds = 7;
      QImage picture;
      for (int n = 1; n <= 4; ++n) {
        std::vector<DrawCall> record;
        RenderPreviewPage(picture, page.ctx, s, n, &record);
        std::vector<DrawCall> last;
        // A wipe discards what was drawn before it, so only the calls after the last wipe are on
        // the finished page. Counting the whole record could find a footer twice.
        for (const DrawCall& c : record) {
          if (c.op == DrawOp::wipe) last.clear();
          else last.push_back(c);
        }
        int footers = 0, notes = 0;
        for (const DrawCall& c : last) {
          if (c.op != DrawOp::text) continue;
          footers += c.text == QStringLiteral("5年2組12番  山田太郎  %1/4").arg(n);
          notes += c.text.toStdString() == ResourceString("print.scale_note");
          if (c.text.endsWith(QStringLiteral("/4"))) {
            EXPECT_GE(c.points[0].y(), 0);
            EXPECT_LT(c.points[0].y(), 1700);
          }
        }
        EXPECT_EQ(footers, 1) << "type " << type << " page " << n;
        // With all page kinds selected, pages 3 and 4 are the templates.
        EXPECT_EQ(notes, n >= 3 ? 1 : 0) << "type " << type << " page " << n;
      }
    }
  }
}

TEST(PaperMargins, MarginsAreReadInMillimetresAndKeptAtFiveOrMore) {
  EXPECT_EQ(ParseMarginMillimetres("5"), 5.0);
  EXPECT_EQ(ParseMarginMillimetres(" 7.5 "), 7.5);
  // The whole text must be one finite number; trailing units or a decimal comma reject it. The
  // check is on the optional's presence, not on its value.
  for (const char* bad : {"", "5,5", "abc", "5mm", "nan"}) EXPECT_FALSE(ParseMarginMillimetres(bad)) << bad;
  EXPECT_EQ(PaperMargin(0), kMinPaperMargin);
  EXPECT_EQ(PaperMargin(12), 12.0);
  EXPECT_EQ(PaperMargin(1e9), kMaxPaperMargin);
  RecordingPage page("[General]\nMargin=8\n");
  EXPECT_EQ(LayoutPaperMargin(page.ctx.layout_path), 8.0);
  RecordingPage none("");
  EXPECT_EQ(LayoutPaperMargin(none.ctx.layout_path), 5.0);
}

// The whole shipped job as a PDF: no ink within the margin of any edge, on any page.
TEST(PaperMargins, PdfInkKeepsClearOfEveryEdge) {
  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm is not installed";
  struct Case {
    std::optional<double> margin;
    double expected_mm;
    int dpi;
    std::vector<int32_t> off_paper;
  } cases[] = {{std::nullopt, 5.0, 150, {}},
               // The shipped second template page needs all but 7 mm of the height: with
               // 10 mm margins its back board runs off, and that is reported, not scaled.
               {10.0, 10.0, 300, {4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected_mm);
    RecordingPage page(ShippedLayoutText());
    StandParams p = Pupil();
    PrintSources s;
    s.params = &p;
    s.view_picture = QImage(800, 600, QImage::Format_RGB32);
    s.view_picture.fill(Qt::darkCyan);
    const fs::path pdf = page.dir / "job.pdf";
    ASSERT_TRUE(WriteJobPdf(pdf, page.ctx, s, 7, 600, c.margin));
    EXPECT_EQ(TemplatePagesOffPaper(page.ctx, s), c.off_paper);
    // Rounded down to whole pixels: 5 mm at 150 dpi is 29.5, so 29; 10 mm at 300 dpi is 118.1, so
    // 118.
    const int border = static_cast<int>(std::floor(c.expected_mm / 25.4 * c.dpi));
    // Leaves out as many pages from the end as are off the paper. This works because the page
    // expected there, 4, is the last one.
    for (int n = 1; n <= 4 - static_cast<int>(c.off_paper.size()); ++n) {
      QImage image = RenderPdfPage(pdf, n, c.dpi, page.dir.path());
      ASSERT_FALSE(image.isNull());
      // The extents start inside out, so the first ink pixel sets all four, and a bottom still at
      // -1 means a blank page.
      int top = image.height(), left = image.width(), bottom = -1, right = -1;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qGray(image.pixel(x, y)) < 250) {
            top = std::min(top, y), bottom = std::max(bottom, y);
            left = std::min(left, x), right = std::max(right, x);
          }
      ASSERT_GE(bottom, 0) << "page " << n << " is blank";
      EXPECT_GE(top, border) << "page " << n;
      EXPECT_GE(left, border) << "page " << n;
      EXPECT_LT(bottom, image.height() - border) << "page " << n;
      EXPECT_LT(right, image.width() - border) << "page " << n;
    }
  }
}

// The columns where row y of the picture has ink, gathered into runs; their centres.
std::vector<double> InkRuns(const QImage& image, int y) {
  std::vector<double> centres;
  int start = -1;
  // Goes one column past the picture, where ink is false, so that a run touching the right edge is
  // closed too.
  for (int x = 0; x <= image.width(); ++x) {
    const bool ink = x < image.width() && qGray(image.pixel(x, y)) < 128;
    if (ink && start < 0) start = x;
    if (!ink && start >= 0) {
      // x is already one past the run: ink in columns 10 to 13 ends at x = 14 and gives 11.5.
      centres.push_back((start + x - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

// The bar's row (the longest ink run) and the distance between its two end ticks, in
// pixels, measured 2.6 mm above the bar where only the end ticks reach.
double EndTickDistance(const QImage& image, double pixels_per_mm) {
  int bar_row = -1, longest = 0;
  // Only the upper two thirds are searched, so a longer line further down cannot be taken for the
  // bar.
  for (int y = 0; y < image.height() * 2 / 3; ++y) {
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
      // The strict comparison keeps the first of equally long rows, normally the top edge of a
      // thick bar; the tick row is measured from there.
      if (run > longest) longest = run, bar_row = y;
    }
  }
  if (bar_row < 0) return 0;
  std::vector<double> ticks = InkRuns(image, bar_row - static_cast<int>(std::lround(2.6 * pixels_per_mm)));
  // Fewer than two ticks gives 0, which fails the callers' length checks.
  return ticks.size() >= 2 ? ticks[1] - ticks[0] : 0;
}

TEST(ScaleCheck, BarIsTenCentimetresInThePdfAndThePreview) {
  RecordingPage page("[Design]\nScaleCheck=100,300,0\n[General]\nPenWidth=2\n");
  StandParams p = Pupil();
  PrintSources s;
  s.params = &p;
  page.ctx.page_kinds = kTemplatePages;
  QImage preview;
  RenderPreviewPage(preview, page.ctx, s, 1);
  // 1700 pixels stand for 297 mm, so the bar should be about 572.4 pixels long. This part needs no
  // external tool and so comes before the skip.
  EXPECT_NEAR(EndTickDistance(preview, 1700 / 297.0), 100 * 1700 / 297.0, 1.0);

  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm is not installed";
  const fs::path pdf = page.dir / "scale.pdf";
  ASSERT_TRUE(WriteJobPdf(pdf, page.ctx, s, kTemplatePages));
  QImage image = RenderPdfPage(pdf, 1, 600, page.dir.path());
  ASSERT_FALSE(image.isNull());
  const double mm = EndTickDistance(image, 600 / 25.4) * 25.4 / 600;
  RecordProperty("bar_mm", std::to_string(mm));
  // One pixel at 600 dpi is about 0.042 mm, so the tolerance is a little over two pixels.
  EXPECT_NEAR(mm, 100.0, 0.1);
}

TEST(TemplateFit, ADrawingOffThePrintableAreaIsReportedByPage) {
  RecordingPage page("[Design]\nBasePosition1=300,420\nLeftPosition=300,0\nRightPosition=900,0\n");
  StandParams p = DefaultStand();
  PrintSources s;
  s.params = &p;
  page.ctx.page_kinds = kReportPage | kTemplatePages;
  // The width is (210 - 10) / 25.4 * 1200 = 9449 dots, the height (297 - 10) / 25.4 * 1200 =
  // 13559.
  SetPrintDevice(page.ctx, 9449, 13559, 1200, 1200);  // A4 inside 5 mm at 1200 dpi
  // Pages are numbered within the job: with no view page, the report is 1, the base template 2 and
  // the parts template 3.
  EXPECT_EQ(TemplatePagesOffPaper(page.ctx, s), std::vector<int32_t>{3});
  page.ctx.page_kinds = kReportPage;
  EXPECT_TRUE(TemplatePagesOffPaper(page.ctx, s).empty());
}

// Bold text on the preview picture and in a PDF (written at 1200 dpi, so the page mapping
// scales it four times, and rendered at 300): the same ink, and clearly more than regular.
TEST(BoldText, PreviewAndPdfDrawTheSameWeight) {
  if (!HavePdftoppm()) GTEST_SKIP() << "pdftoppm is not installed";
  TempDir dir;
  // The device is handed a pointer to this vector, so it must outlive every draw call. Index 0 is
  // regular, 1 bold.
  std::vector<QFont> fonts = {MakeLogFont("ＭＳ Ｐゴシック", 60, false), MakeLogFont("ＭＳ Ｐゴシック", 60, true)};
  const QString text = QStringLiteral("作品説明 工夫した点 ABC 123");
  auto draw = [&](QPainter& painter, double scale, int font) {
    PageDevice dc(&painter, nullptr);
    dc.SetFonts(&fonts);
    PageMapping m;
    m.scale_x = m.scale_y = scale;
    dc.SetMapping(m);
    dc.SelectFont(font);
    dc.Text({20, 20}, text);
  };
  for (int font : {0, 1}) {
    QImage preview(1200, 120, QImage::Format_RGB32);
    preview.fill(Qt::white);
    {
      // The inner scope ends the painter before the picture's ink is read.
      QPainter painter(&preview);
      draw(painter, 1.0, font);
    }
    const fs::path pdf = dir.path() / ("bold" + std::to_string(font) + ".pdf");
    {
      QPdfWriter writer(QString::fromStdString(pdf.string()));
      writer.setResolution(1200);
      // 1200 by 120 pixels at 300 dpi is 288 by 28.8 points. Without margins, the rendered page
      // matches the preview picture pixel for pixel in size.
      writer.setPageLayout(QPageLayout(QPageSize(QSizeF(1200 * 72 / 300.0, 120 * 72 / 300.0), QPageSize::Point),
                                       QPageLayout::Portrait, QMarginsF()));
      QPainter painter(&writer);
      // Four dots per unit at 1200 dpi, rendered at 300, come back to one pixel per unit, the
      // preview's own scale.
      draw(painter, 4.0, font);
    }
    QImage paper = RenderPdfPage(pdf, 1, 300, dir.path());
    ASSERT_FALSE(paper.isNull());
    SCOPED_TRACE(font);
    EXPECT_NEAR(Ink(paper) / Ink(preview), 1.0, 0.06);
    if (font == 1) {
      QImage regular(1200, 120, QImage::Format_RGB32);
      regular.fill(Qt::white);
      QPainter painter(&regular);
      draw(painter, 1.0, 0);
      painter.end();
      // Equal weights alone would also pass if bold were ignored in both outputs, so bold must
      // also carry over 12 percent more ink than regular.
      EXPECT_GT(Ink(preview), 1.12 * Ink(regular));
    }
  }
}

}  // namespace
