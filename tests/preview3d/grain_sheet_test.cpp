#include "preview3d/grain_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "test_support/temp_dir.h"

namespace {

// A sheet of 3 x 2 cells (with a few spare pixels right and below that make no cell), each
// cell one flat colour: red = 40 x the pattern number.
QColor CellColour(int pattern) { return QColor(40 * pattern, 100, 50); }

struct SheetFixture {
  TempDir dir;
  GrainSheet sheet;
  explicit SheetFixture(int width = 3 * 46 + 5, int height = 2 * 28 + 3) {
    std::filesystem::create_directories(dir / "Pelfin_texture");
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (x / 46 < 3 && y / 28 < 2) picture.setPixelColor(x, y, CellColour((y / 28) * 3 + x / 46 + 1));
    picture.save(QString::fromStdString((dir / "Pelfin_texture" / "0.bmp").string()), "BMP");
    LoadGrainSheet(sheet, dir.path());
  }
};

TEST(LoadGrainSheet, CountsWholeCellsOnly) {
  SheetFixture f;
  EXPECT_TRUE(f.sheet.loaded);
  EXPECT_EQ(f.sheet.columns, 3);
  EXPECT_EQ(f.sheet.rows, 2);
  EXPECT_EQ(GrainCellRect(f.sheet, 1), QRect(0, 0, 46, 28));
  EXPECT_EQ(GrainCellRect(f.sheet, 5), QRect(46, 28, 46, 28));
}

TEST(LoadGrainSheet, AMissingSheetHasNoCellsAndReplacesAnEarlierOne) {
  SheetFixture f;
  std::filesystem::remove(f.dir / "Pelfin_texture" / "0.bmp");
  LoadGrainSheet(f.sheet, f.dir.path());
  EXPECT_TRUE(f.sheet.loaded);
  EXPECT_EQ(f.sheet.columns, 0);
  EXPECT_EQ(f.sheet.rows, 0);
  int pattern = 2;
  EXPECT_FALSE(HitGrainSheet(f.sheet, 10, 10, pattern));
  EXPECT_EQ(pattern, 2);
  EXPECT_TRUE(GrainCellRect(f.sheet, 1).isEmpty());
}

TEST(LoadGrainSheet, ABrokenOrTinySheetHasNoCells) {
  SheetFixture f;
  {
    std::ofstream(f.dir / "Pelfin_texture" / "0.bmp") << "BM not really a picture";
  }
  LoadGrainSheet(f.sheet, f.dir.path());
  EXPECT_EQ(f.sheet.columns * f.sheet.rows, 0);
  SheetFixture tiny(45, 60);  // narrower than one cell
  EXPECT_EQ(tiny.sheet.columns, 0);
  int pattern = 1;
  EXPECT_FALSE(HitGrainSheet(tiny.sheet, 8, 8, pattern));
}

TEST(HitGrainSheet, PicksTheCellUnderThePoint) {
  SheetFixture f;
  struct Case {
    int x, y;
    bool hit;
    int pattern;
  } cases[] = {
      {8, 8, true, 1},
      {8 + 46 * 1 + 45, 8, true, 2},   // last pixel of column 1
      {8 + 46 * 2, 8 + 28, true, 6},   // first pixel of the last cell
      {8 + 46 * 3, 8, false, 1},       // right of the sheet
      {8, 8 + 28 * 2, false, 1},       // below it
      {0, 0, true, 1},                 // the margin truncates towards zero: first cell
      {8 + 46, 1, true, 2},
      {-39, 8, false, 1},              // (-47) / 46 = -1: left of the margin
      {8, -21, false, 1},
      {8 + 46 * 3 + 3, 10, false, 1},  // the spare pixels make no cell
  };
  for (const Case& c : cases) {
    int pattern = 1;
    bool changed = HitGrainSheet(f.sheet, c.x, c.y, pattern);
    EXPECT_EQ(changed, c.hit && c.pattern != 1) << c.x << "," << c.y;
    EXPECT_EQ(pattern, c.pattern) << c.x << "," << c.y;
  }
  int pattern = 4;
  EXPECT_FALSE(HitGrainSheet(f.sheet, 9, 37, pattern));  // the selected one again
  EXPECT_EQ(pattern, 4);
}

QImage Draw(const GrainSheet& sheet, int pattern) {
  QImage out(200, 120, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  DrawGrainSheet(painter, sheet, pattern);
  return out;
}

TEST(MoveGrainPattern, ArrowsWalkTheCellsAndStopAtTheEdges) {
  SheetFixture f;  // 3 x 2: 1 2 3 / 4 5 6
  struct Case {
    int from, dx, dy, to;
  } cases[] = {
      {1, 1, 0, 2}, {2, -1, 0, 1}, {1, -1, 0, 1},  // left edge
      {3, 1, 0, 3},                               // right edge: no wrap into the next row
      {2, 0, 1, 5}, {5, 0, -1, 2}, {5, 0, 1, 5},  // bottom edge
      {0, 1, 0, 1}, {9, 0, -1, 1},                // a pattern the sheet does not hold
  };
  for (const Case& c : cases) EXPECT_EQ(MoveGrainPattern(f.sheet, c.from, c.dx, c.dy), c.to) << c.from;
  GrainSheet none;
  EXPECT_EQ(MoveGrainPattern(none, 3, 1, 0), 3);
}

TEST(DrawGrainSheet, CopiesTheSheetToEightEightAndFramesThePattern) {
  SheetFixture f;
  QImage out = Draw(f.sheet, 5);  // column 1, row 1: cell at (54, 36) in the dialog
  const QColor blue(0, 0, 255);
  EXPECT_EQ(out.pixelColor(7, 7), QColor(Qt::white));
  EXPECT_EQ(out.pixelColor(8 + 20, 8 + 10), CellColour(1));
  EXPECT_EQ(out.pixelColor(8 + 46 * 2 + 45, 8 + 28 + 27), CellColour(6));
  EXPECT_EQ(out.pixelColor(8 + 46 * 3, 8), QColor(Qt::white));  // spare pixels not copied
  // The frame of width 2 lies just inside the cell of pattern 5.
  const int x0 = 46 + 9, y0 = 28 + 9;
  EXPECT_EQ(out.pixelColor(x0 + 20, y0), blue);
  EXPECT_EQ(out.pixelColor(x0 + 20, y0 + 26), blue);
  EXPECT_EQ(out.pixelColor(x0, y0 + 13), blue);
  EXPECT_EQ(out.pixelColor(x0 + 44, y0 + 13), blue);
  EXPECT_EQ(out.pixelColor(x0 + 20, y0 + 13), CellColour(5));  // inside stays the sheet
  EXPECT_EQ(out.pixelColor(x0 + 20, y0 - 4), CellColour(2));   // the cell above untouched
  // Another pattern frames another cell; the old frame is gone with the sheet copy.
  QImage other = Draw(f.sheet, 1);
  EXPECT_EQ(other.pixelColor(x0 + 20, y0), CellColour(5));
  EXPECT_EQ(other.pixelColor(9 + 20, 9), blue);
}

TEST(DrawGrainSheet, AnEmptySheetDrawsNothing) {
  GrainSheet empty;
  QImage out = Draw(empty, 1);
  EXPECT_EQ(out.pixelColor(9, 9), QColor(Qt::white));
  EXPECT_EQ(out.pixelColor(30, 9), QColor(Qt::white));
}

TEST(DrawPartSwatch, ShowsTheGrainCellOrTheColour) {
  SheetFixture f;
  auto swatch = [&](const GrainSheet& sheet, int grain, uint32_t colour) {
    QImage out(60, 40, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    DrawPartSwatch(painter, sheet, grain, colour);
    return out;
  };
  QImage grained = swatch(f.sheet, 6, 0);
  EXPECT_EQ(grained.pixelColor(0, 0), CellColour(6));
  EXPECT_EQ(grained.pixelColor(45, 27), CellColour(6));
  EXPECT_EQ(grained.pixelColor(46, 27), QColor(Qt::white));
  QImage coloured = swatch(f.sheet, 0, 0x0000FF);  // COLORREF red
  EXPECT_EQ(coloured.pixelColor(10, 10), QColor(255, 0, 0));
  EXPECT_EQ(coloured.pixelColor(45, 28), QColor(Qt::white));
  // A grained part with no sheet, or a pattern beyond it, shows nothing.
  EXPECT_EQ(swatch(GrainSheet{}, 2, 0x0000FF).pixelColor(10, 10), QColor(Qt::white));
  EXPECT_EQ(swatch(f.sheet, 9, 0x0000FF).pixelColor(10, 10), QColor(Qt::white));
}

}  // namespace
