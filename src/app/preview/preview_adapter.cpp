/*
 * Turns stand parameters into pictures through the preview3d functions and keeps two results: the
 * record's picture, used for saving and BackSurface, and one at the view's own size for the
 * screen. Once a view size is known, RenderPreview makes only the screen picture and marks the
 * record's one stale; BackSurface renders that when next asked. The night view reads the
 * parameters stored by the last CreateScene or RebuildStand, so one of these has to come before a
 * night render.
 */
#include "app/preview/preview_adapter.h"

#include "preview3d/night_render.h"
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
  params_ = p;
  SetupReport report;
  // The leading :: picks the free function; without it the name would resolve to this member.
  bool made = ::CreateScene(state_, p, report);
  // Each failing step has its own message; the caller then says the program cannot run here.
  if (host_)
    for (const std::string& text : report.messages) host_->ShowText(text, MessageButtons::ok);
  if (!made) return false;
  surface_ = PreviewImage(state_);
  return true;
}

void PreviewAdapter::RebuildStand(const StandParams& p, int part) {
  // Looked up again at each rebuild because files_ refers to the caller's file state, which may
  // have changed since.
  for (int b = 0; b < 2; ++b) sources_.board_texture[b] = TexturePicturePath(files_, b);
  // Outline points are in picture pixels; the walls are scaled by the pictures' size.
  if (boards_ && boards_->board_width > 0 && boards_->board_height > 0) {
    sources_.picture_width = boards_->board_width;
    sources_.picture_height = boards_->board_height;
  }
  params_ = p;
  ::RebuildStand(state_, p, sources_, part);
}

void PreviewAdapter::RenderRecord() {
  if (night_)
    RenderNightPreview(state_, params_, room_);
  else
    ::RenderPreview(state_);
}

void PreviewAdapter::RotateStand(int yaw, int pitch) { ::RotateStand(state_, yaw, pitch); }

void PreviewAdapter::RenderPreview() {
  if (screen_size_.isEmpty()) {
    RenderRecord();
    surface_ = PreviewImage(state_);
    surface_stale_ = false;
    return;
  }
  // Only the view's picture now; the record's waits until export or print asks for it.
  if (night_) {
    const int w = screen_size_.width(), h = screen_size_.height();
    // The device is made anew only when the view's size differs from its surface, so repeated
    // renders at one size reuse it.
    if (screen_device_.surface.width != w || screen_device_.surface.height != h) CreateDevice(screen_device_, w, h);
    RenderNight(state_, params_, room_, FittedViewport(state_.viewport, w, h), screen_device_);
  } else {
    RenderPreviewFitted(state_, screen_device_, screen_size_.width(), screen_size_.height());
  }
  screen_ = SurfaceImage(screen_device_.surface);
  surface_stale_ = true;
}

const QImage& PreviewAdapter::BackSurface() {
  if (surface_stale_) {
    RenderRecord();
    surface_ = PreviewImage(state_);
    surface_stale_ = false;
  }
  return surface_;
}

const QImage& PreviewAdapter::ScreenPicture() { return screen_.isNull() ? BackSurface() : screen_; }

bool PreviewAdapter::SavePicture(const std::filesystem::path& path, int bits_per_pixel) {
  // SavePreviewImage reads state_, not surface_, so a stale record has to be rendered into the
  // state first.
  BackSurface();  // the picture of the scene as it is now
  return SavePreviewImage(state_, path, bits_per_pixel) == SaveResult::saved;
}

void PreviewAdapter::DestroyScene() {
  ::DestroyScene(state_);
  surface_ = QImage();
  // With the flag cleared, BackSurface returns the null image instead of rendering a destroyed
  // scene.
  surface_stale_ = false;
  screen_device_ = Device{};
  screen_ = QImage();
}
