#pragma once
// The design boards' 3D textures: white (or wood-grain) wood and black cut-outs, made from a
// board picture through its outlines, which are refreshed in the same step together with the
// board's height.

#include <filesystem>

#include "editor/board_pictures.h"
#include "editor/outline.h"
#include "files/work_paths.h"
#include "model/host.h"
#include "model/stand_params.h"

// Makes the texture file of board `target` (TexturePicturePath) from the picture of board
// `source`. With recompute_outline it first traces the picture into target's outline list
// (target's board flags, widened by a pixel) and, when that finds an outline, sets
// board_pos_y[target] so that the design's lowest point touches the base (with one shared
// design the back board's follows the front's). The texture is black with the outlines
// filled in list order, white for outer edges and black for holes, and, with a grain, the
// grain picture (grain_folder/n.bmp) stretched over it with AND. When the grain picture cannot
// be read it shows msg::kCannotReadTextureImage (and goes on without grain), when the texture
// cannot be written msg::kCannotWriteTextureImage. True when the texture file was written.
bool BuildBoardTexture(int target, int source, bool recompute_outline, BoardState& boards,
                       BoardOutlines& outlines, StandParams& params, const WorkFileState& work,
                       const std::filesystem::path& grain_folder, Host& host);

// BuildBoardTexture's picture without the file: `texture` is made board_width x
// board_height and drawn as above (outlines traced first with recompute_outline, the grain
// read from grain_folder). False for a board index outside 0-1, and with
// msg::kCannotWriteTextureImage shown when the surface cannot be made.
bool DrawBoardTexture(int target, int source, bool recompute_outline, BoardState& boards,
                      BoardOutlines& outlines, StandParams& params, const std::filesystem::path& grain_folder,
                      Host& host, Surface& texture);

// BuildBoardTexture with outline recomputation for `board`, and for the back board too when
// the boards share one design (design_count below 2), which then takes the front's picture.
void RefreshBoardTextures(int board, BoardState& boards, BoardOutlines& outlines,
                          StandParams& params, const WorkFileState& work,
                          const std::filesystem::path& grain_folder, Host& host);
