#include "print/report_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace std::string_literals;

#include "model/cp932.h"
#include "print/report_pictures.h"
#include "print/page_text.h"
#include "print/report_text.h"
#include "print_fixture.h"
#include "test_support/japanese_fonts.h"

namespace {

struct ReportFixture {
  explicit ReportFixture(const std::string& layout) : page(layout) {
    s.params = &p;
    s.program_folder = page.dir.path();
    s.text_files = {page.dir / "w_1.txt", page.dir / "w_2.txt"};
    s.outlines = outlines.get();
  }
  void Draw() { DrawReportPage(page.ctx, s); }
  std::vector<QString> Texts() const {
    std::vector<QString> out;
    for (const DrawCall& c : page.Calls(DrawOp::text)) out.push_back(c.text);
    return out;
  }
  RecordingPage page;
  StandParams p = DefaultStand();
  std::unique_ptr<BoardOutlines> outlines = std::make_unique<BoardOutlines>();
  PrintSources s;
};

int HorizontalRules(const RecordingPage& page, int x, int w) {
  int n = 0;
  for (const DrawCall& c : page.Calls(DrawOp::line))
    n += c.points[0].y() == c.points[1].y() && c.points[0].x() == x && c.points[1].x() == x + w;
  return n;
}

TEST(ReportTextBox, ThreeLinesInFiveRows) {
  ReportFixture f("[Report]\nItemPos1=50,100,作品説明\nItemLine1=50,140,800,40,5\n");
  WriteText(f.s.text_files[0], "一行目\r\n二行目   \n\n");
  f.Draw();
  // Caption, then two text rows and an empty third row (the trailing blanks are removed).
  EXPECT_EQ(f.Texts(), (std::vector<QString>{"作品説明", "一行目", "二行目", ""}));
  auto texts = f.page.Calls(DrawOp::text);
  EXPECT_EQ(texts[1].points[0], QPoint(58, 148));
  EXPECT_EQ(texts[2].points[0], QPoint(58, 188));
  EXPECT_EQ(texts[1].font, 1);
  EXPECT_EQ(HorizontalRules(f.page, 50, 800), 6);
  auto lines = f.page.Calls(DrawOp::line);
  EXPECT_EQ(lines[lines.size() - 2].points, (std::vector<QPoint>{{50, 140}, {50, 340}}));
  EXPECT_EQ(lines.back().points, (std::vector<QPoint>{{850, 140}, {850, 340}}));
  EXPECT_EQ(f.page.dc.selected_font(), 0);
}

TEST(ReportTextBox, MissingOrEmptyFileGivesTheRulingAlone) {
  for (bool make_empty_file : {false, true}) {
    ReportFixture f("[Report]\nItemPos1=0,0,説明\nItemLine1=10,20,300,30,4\n");
    if (make_empty_file) WriteText(f.s.text_files[0], "");
    f.Draw();
    EXPECT_EQ(f.Texts(), std::vector<QString>{"説明"});
    EXPECT_EQ(HorizontalRules(f.page, 10, 300), 5);
  }
}

TEST(ReportTextBox, LongLinesContinueOnWholeCharactersUntilTheRowsRunOut) {
  SKIP_WITHOUT_JAPANESE_FONTS();  // the rows break by the glyphs' widths
  ReportFixture f("[Report]\nItemPos1=0,0,説明\nItemLine1=0,20,216,30,3\n");
  // Forty wide characters (more than three rows hold) in a box whose text may be 200 units wide.
  std::string line;
  for (int i = 0; i < 40; ++i) line += "あいうえおかきくけこ"s.substr(3 * (i % 10), 3);
  for (bool cp932 : {false, true}) {
    SCOPED_TRACE(cp932 ? "CP932 file" : "UTF-8 file");
    f.page.record.clear();
    WriteText(f.s.text_files[0], cp932 ? *Utf8ToCp932(line + "\n次の行\n") : line + "\n次の行\n");
    f.Draw();
    auto texts = f.Texts();
    ASSERT_EQ(texts.size(), 4u);  // caption + 3 rows; the rest of the line and "次の行" are dropped
    QString joined;
    f.page.dc.SelectFont(1);  // the rows are drawn in font 1
    for (std::size_t i = 1; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].isEmpty());
      EXPECT_LE(MeasurePageText(f.page.ctx, texts[i]), 200) << texts[i].toStdString();
      joined += texts[i];
    }
    // The pieces are consecutive whole characters of the line, each row filled as far as fits.
    EXPECT_TRUE(QString::fromStdString(line).startsWith(joined)) << joined.toStdString() << " / " << line;
    EXPECT_GT(MeasurePageText(f.page.ctx, texts[1] + QString::fromStdString(line).mid(texts[1].size(), 1)), 200);
    f.page.dc.SelectFont(0);
  }
}

TEST(ReportTextBox, CharactersWiderThanTheBoxTakeARowEachAndNoEmptyRowFollows) {
  // Text may be 4 units wide: every character is wider and is printed on a row of its own.
  ReportFixture f("[Report]\nItemPos1=0,0,説明\nItemLine1=0,20,20,30,5\n");
  WriteText(f.s.text_files[0], "字字\n次\n");
  f.Draw();
  EXPECT_EQ(f.Texts(), (std::vector<QString>{"説明", "字", "字", "次"}));
}

TEST(ReportTextBox, TabsPrintAsBlanks) {
  ReportFixture f("[Report]\nItemPos1=0,0,説明\nItemLine1=0,20,800,30,2\n");
  WriteText(f.s.text_files[0], *Utf8ToCp932("材料\tヒノキ\t\r\n"));
  f.Draw();
  EXPECT_EQ(f.Texts(), (std::vector<QString>{"説明", "材料 ヒノキ"}));
}

TEST(ReportTextBox, ReadsLongLinesInPiecesOfAtMost511Bytes) {
  std::string cp932;
  for (int i = 0; i < 300; ++i) cp932 += *Utf8ToCp932("字");  // 600 bytes
  auto lines = ReportTextLines(cp932 + "\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 255);  // 510 bytes: the 256th character would not fit whole
  EXPECT_EQ(lines[1].size(), 45);
  EXPECT_EQ(ReportTextLines("\xEF\xBB\xBFtext \t\r\n").front(), "text");
}

TEST(ReportTextBoxes, ItemPosEndsTheBoxesItemLineOnlyItsOwn) {
  {
    ReportFixture f("[Report]\nItemPos2=0,0,二\nItemLine2=0,0,100,10,2\n");
    f.Draw();
    EXPECT_TRUE(f.page.record.empty());  // no box 1 caption: neither box
  }
  {
    ReportFixture f("[Report]\nItemPos1=0,0,一\nItemPos2=0,500,二\nItemLine2=0,520,100,10,2\n");
    f.Draw();
    EXPECT_EQ(f.Texts(), (std::vector<QString>{"一", "二"}));
    EXPECT_EQ(HorizontalRules(f.page, 0, 100), 3);
  }
}

TEST(PillarPicture, FrontViewAndCutTopView) {
  StandParams p = DefaultStand(2);  // 5.5 × 12 on a 14 cm square
  PillarShape front = PillarPictureShape(p, 0, 0, 0, 280, 280);
  EXPECT_EQ(front.polygon, (std::vector<QPoint>{{85, 20}, {195, 20}, {195, 260}, {85, 260}}));
  EXPECT_TRUE(front.discs.empty());
  // The corner kind does not change the front view; the top view becomes an octagon.
  p.pillar_corner_kind = 2;
  EXPECT_EQ(PillarPictureShape(p, 0, 10, 10, 280, 280).polygon.front(), QPoint(95, 30));
  PillarShape top = PillarPictureShape(p, 1, 0, 0, 280, 280);
  ASSERT_EQ(top.polygon.size(), 8u);
  EXPECT_EQ(top.polygon[0], QPoint(105, 85));   // x1 = trunc(7.5 × 280 / 28)
  EXPECT_EQ(top.polygon[2], QPoint(195, 105));  // (xR, yA)
  ASSERT_EQ(top.discs.size(), 4u);
  EXPECT_EQ(top.discs[0], (BoxCorners{85, 85, 125, 125}));  // e = trunc(2 × 280 / 14) = 40
}

// A 16 × 16 picture fixture: a board that is wood in the middle, a hole in it, black around.
struct BoardFixture : ReportFixture {
  BoardFixture() : ReportFixture("[Report]\nLeftPos=0,0,16,16\n") {
    QImage texture(16, 16, QImage::Format_RGB32);
    texture.fill(Qt::black);
    for (int y = 2; y < 14; ++y)
      for (int x = 2; x < 14; ++x) texture.setPixel(x, y, qRgb(255, 255, 255));
    for (int y = 6; y < 10; ++y)
      for (int x = 6; x < 10; ++x) texture.setPixel(x, y, qRgb(0, 0, 0));
    s.texture_pictures[0] = page.dir / "tex.bmp";
    texture.save(QString::fromStdString(s.texture_pictures[0].string()));
    std::filesystem::create_directories(page.dir / "Pelfin_texture");
    QImage grain(8, 8, QImage::Format_RGB32);
    grain.fill(qRgb(200, 100, 50));
    grain.save(QString::fromStdString((page.dir / "Pelfin_texture" / "3.bmp").string()));
    s.board_pictures_exist = {true, true};
  }
  void AddOutlines() {
    OutlineList& l = outlines->lists[0];
    l.outlines[0] = {5, 1, {{2, 2}, {14, 2}, {14, 14}, {2, 14}, {2, 2}}};
    l.outlines[1] = {5, 0, {{6, 6}, {10, 6}, {10, 10}, {6, 10}, {6, 6}}};
    l.count = 2;
  }
  QImage Rendered() {
    QImage out(16, 16, QImage::Format_RGB32);
    out.fill(Qt::gray);
    QPainter painter(&out);
    PageDevice dc(&painter, nullptr);
    DrawBoardPicture(dc, s, 0, 0, 0, 16, 16);
    return out;
  }
};

TEST(BoardPicture, PlainColourWithoutOutlinesFillsTheRectangle) {
  BoardFixture f;
  QImage out = f.Rendered();
  for (QPoint q : {QPoint(0, 0), QPoint(8, 8), QPoint(15, 15)}) EXPECT_EQ(out.pixel(q), qRgb(0xA5, 0x7E, 0x59));
}

TEST(BoardPicture, PlainColourWithOutlinesIsTheSilhouette) {
  BoardFixture f;
  f.AddOutlines();
  QImage out = f.Rendered();
  EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));   // around the board
  EXPECT_EQ(out.pixel(3, 3), qRgb(0xA5, 0x7E, 0x59)); // the wood
  EXPECT_EQ(out.pixel(8, 8), qRgb(255, 255, 255));   // the hole
}

TEST(BoardPicture, GrainWithoutOutlinesIsTheWholeGrainPictureAndWithOutlinesWhiteAround) {
  BoardFixture f;
  f.p.board_grain[0] = 3;
  QImage whole = f.Rendered();
  EXPECT_EQ(whole.pixel(0, 0), qRgb(200, 100, 50));
  EXPECT_EQ(whole.pixel(8, 8), qRgb(200, 100, 50));
  f.AddOutlines();
  QImage cut = f.Rendered();
  EXPECT_EQ(cut.pixel(0, 0), qRgb(255, 255, 255));  // the black around the board flooded white
  EXPECT_EQ(cut.pixel(8, 8), qRgb(255, 255, 255));  // the hole filled white
  EXPECT_EQ(cut.pixel(3, 3), qRgb(255, 255, 255));  // this texture carries no grain of its own
}

TEST(ReportPictures, FramesOnlyWhereAPictureBelongs) {
  {
    BoardFixture f;
    f.s.board_pictures_exist = {true, false};
    f.s.texture_pictures[0] = f.page.dir / "missing.bmp";  // unreadable: frame, no picture
    f.Draw();
    EXPECT_EQ(f.page.Calls(DrawOp::polyline).size(), 1u);
    EXPECT_TRUE(f.page.Calls(DrawOp::image).empty());
  }
  {
    // A pillar stand's views need no board picture.
    ReportFixture f("[Report]\nLeftPos=0,0,280,280\nRightPos=300,0,280,280\n");
    f.p = DefaultStand(2);
    f.Draw();
    EXPECT_EQ(f.page.Calls(DrawOp::fill_polygon).size(), 2u);
    EXPECT_EQ(f.page.Calls(DrawOp::polyline).size(), 2u);
    EXPECT_EQ(f.page.Calls(DrawOp::fill_polygon)[0].color, QColor(0xA5, 0x7E, 0x59));
  }
}

}  // namespace
