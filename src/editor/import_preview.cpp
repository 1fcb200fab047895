/*
 * Copies the board into the preview and draws on it the outlines traced from a picture. Framing,
 * padding and tracing happen on local surfaces, and a local Selection supplies the scale and
 * place, so the picture, the board and the editor's own selection stay as they are.
 */
#include "editor/import_preview.h"

#include <algorithm>
#include <vector>

#include "editor/contour.h"
#include "editor/picture_import.h"
#include "editor/selection.h"
#include "raster/blit.h"
#include "raster/lines.h"

void RenderImportPreview(const Surface& picture, const Surface& board, int32_t board_width,
                         int32_t board_height, Surface& preview) {
  CreateSurface(preview, nullptr, board_width, board_height);
  // Copied first, so that both early returns below leave a preview of the plain board.
  BitBlt(preview, 0, 0, board_width, board_height, &board, 0, 0, SRCCOPY);
  const int32_t w = picture.width, h = picture.height;
  if (w <= 0 || h <= 0) return;

  // The picture as the import traces it: framed in its top-left colour, padded to a
  // multiple of 4 with black.
  Surface framed;
  CreateSurface(framed, nullptr, w, h);
  framed.pixels = picture.pixels;
  const Point corners[5] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
  Polyline(framed, SolidPen(1, GetPixel(framed, 0, 0)), corners);
  Surface padded;
  PadToWidth4(framed, padded);
  ReleaseSurface(framed);
  // Tracing and scaling use the padded width from here on: a picture 10 wide counts as 12.
  const int32_t w4 = padded.width;

  Selection sel;
  const FrameSize frame = ImportFrame(w4, h);
  sel.image_width = w4;
  sel.image_height = h;
  sel.right = frame.right;
  sel.bottom = frame.bottom;
  OutlineList list;
  if (!TraceOutlines(list, padded, w4, h, 0, false)) return;
  for (int32_t i = 0; i < list.count; ++i)
    Polyline(preview, kBlackPen,
             ShownOutline(sel, list.outlines[i], Point{0, 0}, board_width, board_height));
}
