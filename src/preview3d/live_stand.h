#pragma once
// The stand built from boards still being drawn, for a view beside the canvas: a scene of
// its own, the boards traced and their textures made in memory. Nothing is written; the
// only files read are the wood-grain pictures. Holds copies only, so it can run on any
// one thread while the editor goes on drawing.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "editor/outline.h"
#include "files/picture_tables.h"
#include "model/stand_params.h"
#include "preview3d/preview_state.h"
#include "raster/surface.h"
#include "scene3d/texture.h"

// What one change hands the live stand: the record and the two board pictures as they are.
struct LiveBoards {
  StandParams params{};
  std::array<Surface, 2> pictures;
  int32_t width = 0;  // the boards' shared size
  int32_t height = 0;
  PictureTables tables;  // the colour tables the grain pictures are read with
};

class LiveStand {
 public:
  // Makes the scene for the record's view and background; false when it cannot be made.
  bool Open(const StandParams& p, const std::filesystem::path& grain_folder);
  bool IsOpen() const { return SceneExists(state_); }
  // Traces the boards whose picture (or the record) changed since the last update, makes
  // their textures and rebuilds their meshes, keeping the stand's turn. The whole stand is
  // rebuilt, back in the front view, on the first update and whenever the record changed.
  void Update(const LiveBoards& b);
  // Turns the stand as a drag in the 3D view does (whole degrees).
  void Turn(int yaw_degrees, int pitch_degrees);
  // Renders the record's view whole into a width x height picture (see RenderPreviewFitted);
  // empty before the scene exists or for a size outside the device's limits.
  const BackSurface& Render(int width, int height);

  const PreviewState& State() const { return state_; }
  const BoardOutlines& Outlines() const { return outlines_; }
  const StandParams& Params() const { return params_; }
  // Board n's texture as the last update made it; null for a board not made.
  const std::shared_ptr<Texture>& BoardTexture(int n) const {
    return textures_[static_cast<size_t>(n)];
  }

 private:
  PreviewState state_;
  Device picture_;
  std::filesystem::path grain_folder_;
  StandParams received_{};  // the record as the last update brought it
  StandParams params_{};    // the same with the boards' heights the tracing set
  bool built_ = false;
  std::array<Surface, 2> last_pictures_;
  BoardOutlines outlines_;
  std::array<std::shared_ptr<Texture>, 2> textures_;
};

// The texture the renderer takes from a board texture picture: what LoadTexture gives for
// the 24-bit file BuildBoardTexture writes of it.
std::shared_ptr<Texture> TextureOfSurface(const Surface& s);
