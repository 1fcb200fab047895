#pragma once
// The wood-grain sample sheet: one picture whose 46 x 28 cells are the grain patterns,
// numbered 1, 2, ... row by row. The wood-grain dialog shows it; the colour buttons of the
// part settings show one cell of it.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <filesystem>

inline constexpr int kGrainCellWidth = 46;
inline constexpr int kGrainCellHeight = 28;
// Where the sheet lies in the wood-grain dialog's client area.
inline constexpr int kGrainSheetLeft = 8;
inline constexpr int kGrainSheetTop = 8;

struct GrainSheet {
  QImage picture;   // null when the sheet could not be read
  int columns = 0;  // picture width div 46
  int rows = 0;     // picture height div 28
  bool loaded = false;  // a load has been tried (the colour buttons load on first need)
};

// Program folder / Pelfin_texture / 0.bmp.
std::filesystem::path GrainSheetPath(const std::filesystem::path& program_folder);

// (Re)reads the sheet at its own size, replacing what the sheet held. When it cannot be read
// the sheet has 0 columns and rows: no samples, no frame, every click ignored. No message.
void LoadGrainSheet(GrainSheet& sheet, const std::filesystem::path& program_folder);

// The cell of pattern n in the sheet (which may lie outside it for a number beyond the
// sheet); an empty rectangle when the sheet has no cells or n < 1.
QRect GrainCellRect(const GrainSheet& sheet, int pattern);

// The sheet copied to (8, 8) and a blue frame of width 2 just inside pattern n's cell.
void DrawGrainSheet(QPainter& painter, const GrainSheet& sheet, int pattern);

// A left-button release at client (x, y): the pattern under it is stored in `pattern`;
// true when that changed it. Points beyond the sheet are ignored; the divisions truncate
// towards zero, so the 8-pixel margin left of and above the sheet still hits the first
// column and row.
bool HitGrainSheet(const GrainSheet& sheet, int x, int y, int& pattern);

// An arrow key in the sheet: the pattern one cell left (dx -1), right (+1), up (dy -1) or
// down (+1) of `pattern`, stopping at the sheet's edges and at its last pattern. A pattern
// the sheet does not hold moves to pattern 1; a sheet without cells keeps `pattern`.
int MoveGrainPattern(const GrainSheet& sheet, int pattern, int dx, int dy);

// The colour button's picture: pattern n's cell into the top-left 46 x 28 pixels, or that
// area filled with the COLORREF colour when the part has no grain. A grained part shows
// nothing when the sheet has no cells.
void DrawPartSwatch(QPainter& painter, const GrainSheet& sheet, int grain, uint32_t colour);
