#pragma once
// Building the stand's parts into the part frames of the scene.

#include <filesystem>
#include <span>

#include "editor/outline.h"
#include "model/stand_params.h"
#include "preview3d/preview_state.h"
#include "scene3d/mesh_builder.h"

// Where the meshes' outside data comes from: the boards' outline lists, the boards' texture
// pictures (files, or pictures in memory, which then take the file's place) and the folder of
// the wood-grain pictures (n.bmp).
struct StandSources {
  const BoardOutlines* outlines = nullptr;  // none: both boards are plain
  std::filesystem::path board_texture[2];
  std::shared_ptr<Texture> board_picture[2];  // set: used instead of board_texture's file
  std::filesystem::path grain_folder;
  int picture_width = 512;  // the board pictures' size in pixels
  int picture_height = 512;
};

// The picture of wood-grain pattern n in the grain folder.
std::filesystem::path GrainTexturePath(const StandSources& src, int pattern);

// Colours faces first..last (last = 0: up to the last face) with a COLORREF.
void ColorFaces(MeshBuilder& mesh, uint32_t colorref, int first, int last);
// Removes every visual of the frame; with reset_transform first makes its transform the identity.
void ClearFrame(Frame& frame, bool reset_transform);

enum class PrismOf { base, pillar };
// Adds the prism just generated (point_count points of the vertex buffer) with its face
// list, and colours or grains it as the base or the square pillar.
void FinishPrismMesh(MeshBuilder& mesh, const VertexBuffer& vb, int point_count, std::span<const int32_t> faces,
                     PrismOf part, const StandParams& p, const StandSources& src);
// Rebuilds design board 0 or 1 into its part frame.
void BuildBoardMesh(PreviewState& s, const StandParams& p, const StandSources& src, int board, bool reversed,
                    bool reset_transform);

// part -1 rebuilds everything and puts every part frame back to its start position (the
// front view); 0 or 1 a design board, 2 the base, 3 the pillar and the part round the bulb,
// 4 the shade, 6 the switches; other values nothing. Nothing happens without a scene.
void RebuildStand(PreviewState& s, const StandParams& p, const StandSources& src, int part);
