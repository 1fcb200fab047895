#include "print/page_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

#include "model/cp932.h"
#include "print_fixture.h"
#include "test_support/scoped_locale.h"

namespace {

const char* kTitleLayout =
    "[Report]\nTitlePos=100,50\n"
    "[Title]\nLine=1000,60\nSchool=0,120,学校名\nGrade=0,100,年\nClass=300,100,組\nNumber=600,100,番\n"
    "Name=0,120,氏名\nTitle=0,120,作品\nDate=0,120,提出日\n";

std::vector<std::pair<QPoint, QPoint>> Lines(const RecordingPage& page) {
  std::vector<std::pair<QPoint, QPoint>> out;
  for (const DrawCall& c : page.Calls(DrawOp::line)) out.emplace_back(c.points[0], c.points[1]);
  return out;
}

TEST(TitleBlock, CellLinesAndTextsSitAtTheirOffsets) {
  RecordingPage page(kTitleLayout);
  StandParams p = DefaultStand();
  StoreFieldText(p.school_name, sizeof p.school_name, *Utf8ToCp932("青葉中学校"));
  p.submit_year = 2009;
  p.submit_month = 4;
  p.submit_day = 15;
  DrawTitleBlock(page.ctx, LoadIni(page.ctx.layout_path), p, "Report");

  auto lines = Lines(page);
  ASSERT_GE(lines.size(), 3u);
  // School row: the caption line at x0, the data line 120 to its right, the row's bottom line.
  EXPECT_EQ(lines[0], std::make_pair(QPoint(100, 50), QPoint(100, 110)));
  EXPECT_EQ(lines[1], std::make_pair(QPoint(220, 50), QPoint(220, 110)));
  EXPECT_EQ(lines[2], std::make_pair(QPoint(100, 110), QPoint(1100, 110)));
  auto texts = page.Calls(DrawOp::text);
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts[0].text, "学校名");
  EXPECT_EQ(texts[0].points[0], QPoint(108, 58));
  EXPECT_EQ(texts[0].font, 1);
  EXPECT_EQ(texts[1].text, "青葉中学校");
  EXPECT_EQ(texts[1].points[0], QPoint(228, 58));
  // The date row is the fifth: y0 + 4 rows; no leading zeros.
  EXPECT_EQ(texts[13].text, "2009/4/15");
  EXPECT_EQ(texts[13].points[0], QPoint(228, 50 + 4 * 60 + 8));
  // The outline without its bottom edge closes the block.
  auto outline = page.Calls(DrawOp::polyline);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0].points,
            (std::vector<QPoint>{{100, 350}, {100, 50}, {1100, 50}, {1100, 350}}));
  // Each text selects font 1 and then font 0 again.
  EXPECT_EQ(page.dc.selected_font(), 0);
}

TEST(TitleBlock, DateCellShowsTheStoredDateOrStaysEmpty) {
  struct Case {
    int year, month, day;
    const char* shown;
  };
  // A record never stored from the print options holds 0/0/0: the cell stays empty.
  for (const Case& c : {Case{2009, 4, 15, "2009/4/15"}, Case{2026, 12, 1, "2026/12/1"},
                        Case{0, 0, 0, ""}}) {
    RecordingPage page(kTitleLayout);
    StandParams p = DefaultStand();
    p.submit_year = c.year;
    p.submit_month = c.month;
    p.submit_day = c.day;
    DrawTitleBlock(page.ctx, LoadIni(page.ctx.layout_path), p, "Report");
    auto texts = page.Calls(DrawOp::text);
    ASSERT_EQ(texts.size(), 14u);
    EXPECT_EQ(texts[12].text, "提出日");
    EXPECT_EQ(texts[13].text, c.shown) << c.year;
  }
}

TEST(TitleBlock, DateTheSameUnderACommaLocale) {
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  StandParams p = DefaultStand();
  p.submit_year = 2026;
  p.submit_month = 12;
  p.submit_day = 1;
  EXPECT_EQ(SubmitDateText(p), "2026/12/1");  // no grouping point in the year
}

TEST(TitleBlock, RowsEndWhetherOrNotTheirKeysExist) {
  // Grade missing, Number missing: the second row still ends with one bottom line.
  RecordingPage page(
      "[View]\nTitlePos=0,0\n[Title]\nLine=500,50\nClass=200,50,組\nDate=0,100,日\n");
  DrawTitleBlock(page.ctx, LoadIni(page.ctx.layout_path), DefaultStand(), "View");
  int row_lines[6] = {};
  for (auto [a, b] : Lines(page))
    if (a.y() == b.y() && a.x() == 0 && b.x() == 500) ++row_lines[a.y() / 50];
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(row_lines[row], 1) << "row " << row;
  auto texts = page.Calls(DrawOp::text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "組");
  EXPECT_EQ(texts[0].points[0], QPoint(208, 58));  // second row
}

TEST(TitleBlock, NothingWithoutTitlePosOrLine) {
  for (const char* layout : {"[Report]\nTitlePos=10,10\n[Title]\nSchool=0,100,学校名\n",
                             "[Title]\nLine=100,10\nSchool=0,100,学校名\n"}) {
    RecordingPage page(layout);
    DrawTitleBlock(page.ctx, LoadIni(page.ctx.layout_path), DefaultStand(), "Report");
    EXPECT_TRUE(page.record.empty()) << layout;
  }
}

TEST(PrintFonts, HeightsFollowLogfontSemantics) {
  // A negative height is the character (em) height, a positive one the whole cell.
  QFont character = MakeLogFont("ＭＳ Ｐ明朝", -40, false);
  EXPECT_EQ(character.pixelSize(), 40);
  QFont cell = MakeLogFont("ＭＳ Ｐ明朝", 40, true);
  QFontMetricsF m(cell);
  EXPECT_NEAR(m.ascent() + m.descent(), 40.0, 1.0);
  EXPECT_EQ(cell.weight(), QFont::Bold);
  EXPECT_EQ(character.family(), "IPAPMincho");
  EXPECT_EQ(PrintFontFamily("ＭＳ Ｐゴシック"), "IPAPGothic");
  EXPECT_EQ(PrintFontFamily("@ＭＳ 明朝"), "IPAMincho");
}

TEST(PrintFonts, MadeOnceFromTheLayoutFileAndKeptForTheRun) {
  TempDir dir;
  WriteText(dir / "PELFIN_PRINT.INI", "[Font]\nFontName=ＭＳ ゴシック\nFontSize=-20,-22,-30\n");
  PrintContext ctx;
  SetupPrintFonts(ctx, dir.path());
  ASSERT_EQ(ctx.fonts.size(), 3u);
  EXPECT_EQ(ctx.fonts[0].family(), "IPAGothic");
  EXPECT_EQ(ctx.fonts[1].pixelSize(), 22);
  EXPECT_EQ(ctx.fonts[2].pixelSize(), 30);
  EXPECT_EQ(ctx.fonts[0].weight(), QFont::Normal);
  EXPECT_EQ(ctx.fonts[2].weight(), QFont::Bold);

  // A second print command reads nothing again.
  WriteText(dir / "PELFIN_PRINT.INI", "[Font]\nFontSize=-50,-50,-50\n");
  SetupPrintFonts(ctx, dir.path());
  EXPECT_EQ(ctx.fonts[1].pixelSize(), 22);

  // Without a layout file: the built-in face and heights 16, 16, 28 (cell heights).
  PrintContext fresh;
  SetupPrintFonts(fresh, dir / "missing");
  ASSERT_EQ(fresh.fonts.size(), 3u);
  EXPECT_EQ(fresh.fonts[0].family(), "IPAPMincho");
  QFontMetricsF large(fresh.fonts[2]);
  EXPECT_NEAR(large.ascent() + large.descent(), 28.0, 1.0);
}

}  // namespace

namespace {

TEST(PrintFonts, AtFacesWriteDownThePageCharacterByCharacter) {
  RecordingPage page("[Font]\nFontName=@ＭＳ 明朝\nFontSize=-40,-40,-40\n");
  ASSERT_TRUE(page.ctx.vertical_fonts);
  EXPECT_EQ(page.ctx.fonts[0].family(), "IPAMincho");
  page.dc.SelectFont(1);
  const int latin = MeasurePageText(page.ctx, "a");
  EXPECT_GT(latin, 0);
  EXPECT_LT(latin, 40);
  // Japanese characters stand upright, one font height each; others are turned.
  EXPECT_EQ(MeasurePageText(page.ctx, "あい") , 80);
  EXPECT_EQ(MeasurePageText(page.ctx, "あいa"), 80 + latin);

  QImage image(200, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PageDevice dc(&painter, nullptr);
  dc.SetFonts(&page.ctx.fonts, page.ctx.vertical_fonts);
  dc.SelectFont(1);
  dc.Text({50, 20}, QStringLiteral("学校名"));
  painter.end();
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  EXPECT_GT(ink.height(), 2 * ink.width());  // a column, not a row
  EXPECT_GE(ink.top(), 20);
  EXPECT_LE(ink.bottom(), 20 + 3 * 40);
  EXPECT_GE(ink.left(), 50);
  EXPECT_LE(ink.right(), 90);
}

}  // namespace
