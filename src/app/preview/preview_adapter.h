#pragma once
// The 3D preview wired into the shell: the scene, its part frames and the back surface.

#include <QSize>

#include "app/module_ports.h"
#include "editor/board_pictures.h"
#include "model/host.h"
#include "preview3d/night_scene.h"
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
  const QImage& BackSurface() override;
  void SetScreenSize(QSize device_pixels) override { screen_size_ = device_pixels; }
  const QImage& ScreenPicture() override;
  bool SavePicture(const std::filesystem::path& path, int bits_per_pixel) override;
  void DestroyScene() override;
  void SetNightView(bool on) override {
    night_ = on;
    surface_stale_ = true;
  }
  bool NightView() const override { return night_; }

 private:
  const WorkFileState& files_;
  const BoardState* boards_;
  Host* host_;
  PreviewState state_;
  StandSources sources_;
  QImage surface_;        // the record's picture, as last rendered
  bool surface_stale_ = false;  // the scene changed since surface_ was rendered
  QSize screen_size_;     // the view's size in device pixels; empty: not known yet
  Device screen_device_;  // where the view's picture is rendered
  QImage screen_;         // the view's picture, as last rendered
  bool night_ = false;    // the night view instead of the day's
  StandParams params_{};  // the record the stand was last built from (the night view reads it)
  NightSettings room_;    // the night view's wall and desk
  // The record's picture into the state's back surface, by day or at night.
  void RenderRecord();
};
