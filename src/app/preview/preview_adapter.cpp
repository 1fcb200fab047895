#include "app/preview/preview_adapter.h"

#include "preview3d/preview_render.h"
#include "preview3d/scene_setup.h"
#include "preview3d/view_control.h"

PreviewAdapter::PreviewAdapter(const std::filesystem::path& program_folder, const WorkFileState& files,
                               const BoardOutlines* outlines, const BoardState* boards, Host* host)
    : files_(files), boards_(boards), host_(host) {
  sources_.outlines = outlines;
  sources_.grain_folder = program_folder / "Pelfin_texture";
}

bool PreviewAdapter::CreateScene(const StandParams& p) {
  SetupReport report;
  bool made = ::CreateScene(state_, p, report);
  // Each failing step has its own message; the caller then says the program cannot run here.
  if (host_)
    for (const std::string& text : report.messages) host_->ShowText(text, MessageButtons::ok);
  if (!made) return false;
  surface_ = PreviewImage(state_);
  return true;
}

void PreviewAdapter::RebuildStand(const StandParams& p, int part) {
  for (int b = 0; b < 2; ++b) sources_.board_texture[b] = TexturePicturePath(files_, b);
  // Outline points are in picture pixels; the walls are scaled by the pictures' size.
  if (boards_ && boards_->board_width > 0 && boards_->board_height > 0) {
    sources_.picture_width = boards_->board_width;
    sources_.picture_height = boards_->board_height;
  }
  ::RebuildStand(state_, p, sources_, part);
}

void PreviewAdapter::RotateStand(int yaw, int pitch) { ::RotateStand(state_, yaw, pitch); }

void PreviewAdapter::RenderPreview() {
  ::RenderPreview(state_);
  surface_ = PreviewImage(state_);
}

bool PreviewAdapter::SavePicture(const std::filesystem::path& path, int bits_per_pixel) {
  return SavePreviewImage(state_, path, bits_per_pixel) == SaveResult::saved;
}

void PreviewAdapter::DestroyScene() {
  ::DestroyScene(state_);
  surface_ = QImage();
}
