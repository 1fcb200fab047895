/*
 * Draws a board's texture in memory and saves it as a picture file. RefreshBoardTextures picks the
 * source picture for each board, BuildBoardTexture writes the file, and DrawBoardTexture does the
 * tracing, filling and grain. One surface serves twice: it first holds the picture to trace, then
 * is blacked out and becomes the texture. The outlines and board heights updated on the way stay
 * changed even when the file cannot be written.
 */
#include "preview3d/board_texture.h"

#include <string>
#include <vector>

#include "editor/contour.h"
#include "files/image_io.h"
#include "files/raster_library.h"
#include "model/string_table.h"
#include "raster/blit.h"
#include "raster/polygon.h"
#include "res/message_ids.h"

bool DrawBoardTexture(int target, int source, bool recompute_outline, BoardState& boards,
                      BoardOutlines& outlines, StandParams& params, const std::filesystem::path& grain_folder,
                      Host& host, Surface& copy) {
  if (target < 0 || target > 1 || source < 0 || source > 1) return false;
  const int32_t width = boards.board_width, height = boards.board_height;
  if (width <= 0 || height <= 0 || !CreateSurface(copy, nullptr, width, height)) {
    host.ShowMessage(msg::kCannotWriteTextureImage, MessageButtons::ok);
    return false;
  }
  const Surface& picture = boards.board_pictures[source];
  if (picture.width == width && picture.height == height)
    copy.pixels = picture.pixels;  // the whole picture: a plain copy is the same as the blit
  else
    BitBlt(copy, 0, 0, width, height, &picture, 0, 0, SRCCOPY);

  OutlineList& list = outlines.lists[target];
  // Without recompute_outline the list is used as an earlier trace left it, and the board's height
  // is not touched.
  if (recompute_outline &&
      TraceOutlines(list, copy, width, height, params.board_flags[target], true)) {
    const int32_t lowest = LowestOutlinePoint(list, height);
    // The gap below the design, in pixels, is scaled to the board's size. With height 500, lowest
    // 450 and board_size 10 this gives 50 * 10 * -1 / 500 = -1.
    params.board_pos_y[target] =
        static_cast<float>(height - lowest) * params.board_size * -1.0f / static_cast<float>(height);
    // A later call for target 1 replaces this value if its own trace finds an outline.
    if (target == 0 && params.design_count < 2) params.board_pos_y[1] = params.board_pos_y[0];
  }
  // Tested apart from the trace's result, so the notice also appears when the trace returns false.
  if (recompute_outline && list.too_long > 0) host.ShowText(ResourceString("trace.too_long"), MessageButtons::ok);

  // This must follow the trace, which reads the picture from the same surface.
  PatBlt(copy, kBlackBrush, 0, 0, width, height, BLACKNESS);
  std::vector<Point> points;
  // Order matters: a hole filled before the outer edge around it would be painted over with white.
  for (int32_t i = 0; i < list.count; ++i) {
    const Outline& o = list.outlines[i];
    points.clear();
    for (const OutlinePoint& p : o.points) points.push_back({p.x, p.y});
    Polygon(copy, kNullPen, o.is_outer ? kWhiteBrush : kBlackBrush, points);
  }

  if (const int grain = params.board_grain[target]; grain != 0) {
    Surface picture;
    int32_t gw = 0, gh = 0;
    const std::filesystem::path file = grain_folder / (std::to_string(grain) + ".bmp");
    if (ReadImage(boards.tables, picture, nullptr, file, {}, gw, gh, false)) {
      SetStretchBltMode(copy, HALFTONE);
      // AND with white gives the grain's own colour and AND with black stays black, so the grain
      // appears on the wood only.
      StretchBlt(copy, 0, 0, width, height, &picture, 0, 0, gw, gh, SRCAND);
    } else {
      host.ShowMessage(msg::kCannotReadTextureImage, MessageButtons::ok);
    }
  }
  return true;
}

bool BuildBoardTexture(int target, int source, bool recompute_outline, BoardState& boards,
                       BoardOutlines& outlines, StandParams& params, const WorkFileState& work,
                       const std::filesystem::path& grain_folder, Host& host) {
  Surface copy;
  // A grain picture that cannot be read does not make this fail, so the plain texture is still
  // written.
  if (!DrawBoardTexture(target, source, recompute_outline, boards, outlines, params, grain_folder, host, copy))
    return false;
  const int32_t width = copy.width, height = copy.height;
  ColourTable black_white{};
  black_white[1] = 0xFFFFFF;
  // The texture is made again from the design whenever it is needed: a scratch file.
  const bool written =
      WriteRasterFile(TexturePicturePath(work, target), 24, copy, width, height, black_white, Durability::scratch);
  if (!written) host.ShowMessage(msg::kCannotWriteTextureImage, MessageButtons::ok);
  ReleaseSurface(copy);
  return written;
}

void RefreshBoardTextures(int board, BoardState& boards, BoardOutlines& outlines,
                          StandParams& params, const WorkFileState& work,
                          const std::filesystem::path& grain_folder, Host& host) {
  const bool shared = params.design_count < 2;
  if (board == 1 && shared) {
    // The target stays 1: the front's picture is traced with the back board's own flags into its
    // own list.
    BuildBoardTexture(1, 0, true, boards, outlines, params, work, grain_folder, host);
    return;
  }
  BuildBoardTexture(board, board, true, boards, outlines, params, work, grain_folder, host);
  // The front goes first because its trace also sets the back board's height; in the other order
  // it would overwrite the height from the back's own trace.
  if (board == 0 && shared)
    BuildBoardTexture(1, 0, true, boards, outlines, params, work, grain_folder, host);
}
