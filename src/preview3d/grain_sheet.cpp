/*
 * Loads the wood-grain picture and converts between pattern numbers and cells for drawing, mouse
 * and keyboard. LoadGrainSheet has to run first, since the other functions rely on the columns and
 * rows it sets. Both stay 0 after a failed read, and the functions that divide by the column count
 * test for that beforehand. Patterns count from 1, so the arithmetic works on the number less one.
 */
#include "preview3d/grain_sheet.h"

#include <QPen>

#include "files/image_io.h"
#include "raster/qimage_bridge.h"

std::filesystem::path GrainSheetPath(const std::filesystem::path& program_folder) {
  return program_folder / "Pelfin_texture" / "0.bmp";
}

void LoadGrainSheet(GrainSheet& sheet, const std::filesystem::path& program_folder) {
  sheet = GrainSheet{};
  // Set before the read, so a failed attempt counts as tried too.
  sheet.loaded = true;
  // The program's own picture reader, at the picture's own size, without a palette.
  PictureTables tables;
  Surface surface;
  int32_t width = 0, height = 0;
  if (!ReadImage(tables, surface, nullptr, GrainSheetPath(program_folder), {}, width, height, false)) return;
  sheet.picture = SurfaceToImage(surface);
  if (sheet.picture.isNull()) return;
  // Whole cells only: a picture 100 pixels wide gives 2 columns, and the 8 pixels left over are
  // not used.
  sheet.columns = sheet.picture.width() / kGrainCellWidth;
  sheet.rows = sheet.picture.height() / kGrainCellHeight;
}

QRect GrainCellRect(const GrainSheet& sheet, int n) {
  if (sheet.columns <= 0 || sheet.rows <= 0 || n < 1) return {};
  // With 10 columns, pattern 12 has index 11, so column 1 and row 1, and its cell starts at (46,
  // 28).
  return QRect(((n - 1) % sheet.columns) * kGrainCellWidth, ((n - 1) / sheet.columns) * kGrainCellHeight,
               kGrainCellWidth, kGrainCellHeight);
}

void DrawGrainSheet(QPainter& painter, const GrainSheet& sheet, int n) {
  if (sheet.columns <= 0 || sheet.rows <= 0) return;
  painter.drawImage(QPoint(kGrainSheetLeft, kGrainSheetTop), sheet.picture,
                    QRect(0, 0, sheet.columns * kGrainCellWidth, sheet.rows * kGrainCellHeight));
  if (n < 1) return;
  const int x0 = ((n - 1) % sheet.columns) * kGrainCellWidth + kGrainSheetLeft + 1;
  const int y0 = ((n - 1) / sheet.columns) * kGrainCellHeight + kGrainSheetTop + 1;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The pen reaches one pixel to each side of its line. A 44 x 26 rectangle set in by 1 therefore
  // covers 46 x 28 and ends at the cell's edge.
  painter.setPen(QPen(QColor(0, 0, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  const QPoint corners[] = {{x0, y0}, {x0 + 44, y0}, {x0 + 44, y0 + 26}, {x0, y0 + 26}};
  painter.drawPolygon(corners, 4);
  painter.restore();
}

bool HitGrainSheet(const GrainSheet& sheet, int x, int y, int& pattern) {
  // x = 3 gives -5 / 46 = 0 and still hits; only from x = -38 does the column become -1 and miss.
  const int column = (x - kGrainSheetLeft) / kGrainCellWidth;
  const int row = (y - kGrainSheetTop) / kGrainCellHeight;
  if (column < 0 || column >= sheet.columns || row < 0 || row >= sheet.rows) return false;
  const int n = row * sheet.columns + column + 1;
  if (n == pattern) return false;
  pattern = n;
  return true;
}

int MoveGrainPattern(const GrainSheet& sheet, int pattern, int dx, int dy) {
  const int count = sheet.columns * sheet.rows;
  if (count <= 0) return pattern;
  if (pattern < 1 || pattern > count) return 1;
  const int column = (pattern - 1) % sheet.columns + dx;
  const int row = (pattern - 1) / sheet.columns + dy;
  // A step past a row's end does not wrap: with 10 columns, pattern 10 moved right stays 10.
  if (column < 0 || column >= sheet.columns || row < 0 || row >= sheet.rows) return pattern;
  return row * sheet.columns + column + 1;
}

void DrawPartSwatch(QPainter& painter, const GrainSheet& sheet, int grain, uint32_t colour) {
  const QRect area(0, 0, kGrainCellWidth, kGrainCellHeight);
  if (grain == 0) {
    // Red is in the lowest byte, so 0x0000FF is pure red.
    painter.fillRect(area, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    return;
  }
  // A number beyond the sheet gives a rectangle off the picture; clipping leaves only what the
  // picture really holds.
  const QRect cell = GrainCellRect(sheet, grain).intersected(sheet.picture.rect());
  if (cell.isEmpty()) return;
  painter.drawImage(QPoint(0, 0), sheet.picture, cell);
}
