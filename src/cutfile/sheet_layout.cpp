/*
 * Places pieces greedily, left to right in rows and top to bottom on each sheet, and returns
 * indices with offsets rather than moved pieces.
 */
#include "cutfile/sheet_layout.h"

#include <algorithm>
#include <numeric>

CutLayout LayOutPieces(const std::vector<CutPiece>& pieces, double sheet_width, double sheet_height, double gap) {
  CutLayout layout;
  std::vector<int> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  auto height = [&](int i) { return pieces[i].bottom - pieces[i].top; };
  auto width = [&](int i) { return pieces[i].right - pieces[i].left; };
  // The stable sort keeps pieces of equal height in their given order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return height(a) > height(b); });

  double x = gap, y = gap, row_height = 0;
  for (int i : order) {
    const double w = width(i), h = height(i);
    // Tested before a sheet is opened, so a piece that passes fits on any fresh sheet and no sheet
    // stays empty.
    if (w > sheet_width - 2 * gap || h > sheet_height - 2 * gap) {
      layout.too_big.push_back(i);
      continue;
    }
    if (layout.sheets.empty()) layout.sheets.emplace_back();
    // On a 100 mm sheet with a 5 mm gap, a second 50 mm piece would end at 60 + 50 = 110, past 95,
    // and starts a new row.
    if (x + w > sheet_width - gap) {  // the next row
      x = gap;
      y += row_height + gap;
      row_height = 0;
    }
    if (y + h > sheet_height - gap) {  // the next sheet
      layout.sheets.emplace_back();
      x = gap;
      y = gap;
      row_height = 0;
    }
    layout.sheets.back().push_back({i, x - pieces[i].left, y - pieces[i].top});
    x += w + gap;
    row_height = std::max(row_height, h);
  }
  return layout;
}
