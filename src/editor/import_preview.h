#pragma once
// What the board will look like once a converted picture is imported: the outlines traced
// from the picture, scaled into the frame a new selection gets and drawn onto a copy of the
// board at its top-left, as committing that selection draws them.

#include <cstdint>

#include "raster/surface.h"

// `preview` becomes a copy of the board (board_width x board_height) with the outlines of
// `picture` (black and white) drawn black as they would be placed. The picture is traced
// whole, as the import traces it (a 4000 x 3000 picture takes about a tenth of a second).
void RenderImportPreview(const Surface& picture, const Surface& board, int32_t board_width,
                         int32_t board_height, Surface& preview);
