/*
 * Keeps a single picture of the stand, taken from the scene state after creation and after each
 * render. Rebuilding and rotating change only the state, so RenderPreview has to follow before
 * surface_ shows them, while saving reads the state directly.
 */
#include "app/preview_adapter.h"

#include "preview3d/preview_render.h"
#include "preview3d/scene_setup.h"
#include "preview3d/view_control.h"

PreviewAdapter::PreviewAdapter(const std::filesystem::path& program_folder, const WorkFileState& files,
                               const BoardOutlines* outlines)
    : files_(files) {
  sources_.outlines = outlines;
  sources_.grain_folder = program_folder / "Pelfin_texture";
}

bool PreviewAdapter::CreateScene(const StandParams& p) {
  SetupReport report;
  if (!::CreateScene(state_, p, report)) return false;
  surface_ = PreviewImage(state_);
  return true;
}

void PreviewAdapter::RebuildStand(const StandParams& p, int part) {
  // Both paths are fetched at each rebuild, so a change in the referenced file state reaches the
  // meshes then.
  for (int b = 0; b < 2; ++b) sources_.board_texture[b] = TexturePicturePath(files_, b);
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
