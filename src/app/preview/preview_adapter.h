#pragma once
// The 3D preview wired into the shell: the scene, its part frames and the back surface.

#include "app/module_ports.h"
#include "editor/board_pictures.h"
#include "model/host.h"
#include "preview3d/preview_state.h"
#include "preview3d/stand_mesh.h"

class PreviewAdapter : public PreviewPort {
 public:
  // `outlines` are the boards' outline lists the board meshes follow and `boards` the
  // pictures they were traced from (either may be null); `host` shows set-up failures.
  PreviewAdapter(const std::filesystem::path& program_folder, const WorkFileState& files,
                 const BoardOutlines* outlines, const BoardState* boards, Host* host);
  bool CreateScene(const StandParams& p) override;
  void RebuildStand(const StandParams& p, int part) override;
  void RotateStand(int yaw, int pitch) override;
  void RenderPreview() override;
  const QImage& BackSurface() const override { return surface_; }
  bool SavePicture(const std::filesystem::path& path, int bits_per_pixel) override;
  void DestroyScene() override;

 private:
  const WorkFileState& files_;
  const BoardState* boards_;
  Host* host_;
  PreviewState state_;
  StandSources sources_;
  QImage surface_;  // the last rendered picture, as the view shows it
};
