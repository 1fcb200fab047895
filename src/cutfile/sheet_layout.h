#pragma once
// Parts laid out on sheets: rows of parts, tallest first, never overlapping, a gap apart and
// from the sheet's edges; a new sheet when one is full.

#include <vector>

#include "cutfile/cut_pieces.h"

struct PlacedPiece {
  int piece = 0;           // index into the pieces
  double dx = 0, dy = 0;   // the piece's own coordinates plus (dx, dy) are the sheet's
};

struct CutLayout {
  std::vector<std::vector<PlacedPiece>> sheets;
  std::vector<int> too_big;  // pieces larger than a sheet (inside its edge gap): not placed
};

CutLayout LayOutPieces(const std::vector<CutPiece>& pieces, double sheet_width, double sheet_height, double gap);
