#pragma once
// Wood-grain pictures for the grained parts and the grain sample sheet.

#include <cstdint>

#include "raster/surface.h"

// The number of grain patterns and the size of one sample-sheet cell.
inline constexpr int kGrainPatterns = 8;
inline constexpr int kSheetCellWidth = 46;
inline constexpr int kSheetCellHeight = 28;

// The colour (0x00RRGGBB) a grained part shows where it carries no texture; the grain
// pictures average to it.
uint32_t GrainAverageColour(int pattern);

// Pattern 1..kGrainPatterns as a size x size picture of wood grain running top to bottom,
// averaging to GrainAverageColour(pattern). The same pattern always gives the same picture.
Surface GrainPicture(int pattern, int size);

// The sample sheet: the patterns' cells in a 4 x 2 grid, pattern n at column (n-1) mod 4,
// row (n-1) div 4, each cell a half-size view of the top-left of the pattern's picture.
Surface GrainSheet(const Surface (&patterns)[kGrainPatterns]);
