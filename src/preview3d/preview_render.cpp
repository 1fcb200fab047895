/*
 * Renders the scene into a device's back surface and turns the finished pixels into images to
 * save, paint or show at another size. RenderPreview draws at the state's own size, and
 * PreviewImage, SavePreviewImage and DrawPreviewInto only read what that render left, so a render
 * has to come first. RenderPreviewFitted instead draws afresh into a device the caller supplies,
 * using the geometry of PreviewFitRect and FittedViewport.
 */
#include "preview3d/preview_render.h"

#include <QPainter>
#include <algorithm>

#include "preview3d/picture_writer.h"

// Only sets the option: the picture already in the back surface keeps its look until the next
// render.
void SetPlainLook(PreviewState& s, bool plain) { s.device.options.plain = plain; }

void RenderPreview(PreviewState& s) {
  if (!SceneExists(s) || !s.device_made) return;
  ClearViewport(s.viewport, s.device, s.background);
  RenderScene(s.viewport, s.device, *s.scene);
  if (s.present) s.present(s.device.surface);
}

QImage SurfaceImage(const BackSurface& b) {
  if (b.pixels.empty() || b.width <= 0 || b.height <= 0) return {};
  QImage wrapped(reinterpret_cast<const uchar*>(b.pixels.data()), b.width, b.height, b.width * 4,
                 QImage::Format_RGB32);
  // The wrapping QImage does not own the pixels; the deep copy stays valid when the surface is
  // redrawn or remade.
  return wrapped.copy();
}

QImage PreviewImage(const PreviewState& s) {
  if (!s.device_made) return {};
  return SurfaceImage(s.device.surface);
}

SaveResult SavePreviewImage(const PreviewState& s, const std::filesystem::path& file, int bits_per_pixel) {
  QImage picture = PreviewImage(s);
  if (picture.isNull()) return SaveResult::no_picture;
  return WritePreviewPicture(picture, file, bits_per_pixel);
}

QRect PreviewCrop(int view_width, int view_height, int width, int height) {
  if (width <= 0 || height <= 0 || view_width <= 0 || view_height <= 0) return {};
  // Integer per cent, as the crop has always been computed.
  const long long dr = static_cast<long long>(height) * 100 / width;
  const long long ir = static_cast<long long>(view_height) * 100 / view_width;
  // A 400 x 300 view for a 100 x 200 target has dr = 200 and ir = 75, so the sides are cut: sw =
  // 300 * 100 / 200 = 150, at x = 125. Here dr is above ir, which is at least 0, so the division
  // never meets a zero.
  if (dr > ir) {
    const int sw = static_cast<int>(view_height * 100LL / dr);
    return {(view_width - sw) / 2, 0, sw, view_height};
  }
  // For a 200 x 100 target the same view gives dr = 50 and sh = 200, at y = 50. A target more than
  // 100 times as wide as high has dr = 0 and so an empty crop.
  const int sh = static_cast<int>(view_width * dr / 100);
  if (sh <= 0) return {};
  return {0, (view_height - sh) / 2, view_width, sh};
}

void DrawPreviewInto(const PreviewState& s, QPainter& painter, int width, int height, int x, int y) {
  QImage picture = PreviewImage(s);
  if (picture.isNull()) return;
  const QRect source = PreviewCrop(picture.width(), picture.height(), width, height);
  if (source.isEmpty()) return;
  // The caller's smoothing hint is put back after drawing.
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(x, y, width, height), picture.copy(source));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

QRectF PreviewFitRect(int view_width, int view_height, double width, double height) {
  // Written as !(x > 0) so that a NaN size is refused too.
  if (view_width <= 0 || view_height <= 0 || !(width > 0) || !(height > 0)) return {};
  const double k = std::min(width / view_width, height / view_height);
  const double w = view_width * k, h = view_height * k;
  return {(width - w) / 2, (height - h) / 2, w, h};
}

Viewport FittedViewport(const Viewport& record, int width, int height) {
  Viewport v = record;
  v.x = 0;
  v.y = 0;
  v.width = width;
  v.height = height;
  const QRectF fit = PreviewFitRect(record.width, record.height, width, height);
  if (fit.isEmpty()) return v;
  // The renderer gives the field to the longer side: a unit at distance 1 spans
  // max(w, h) / 2 / field pixels. The fitted picture is the record's scaled by k.
  const double k = fit.width() / record.width;
  const double record_major = std::max(record.width, record.height);
  const double major = std::max(width, height);
  // A record of 400 x 300 with field 0.5 shown at 800 x 300 has k = 1, so the field becomes 0.5 *
  // 800 / 400 = 1, and a unit at distance 1 still spans 400 pixels. At 800 x 600, k = 2 and the
  // field stays 0.5.
  v.field = static_cast<float>(record.field * major / (record_major * k));
  return v;
}

void RenderPreviewFitted(const PreviewState& s, Device& target, int width, int height) {
  if (!SceneExists(s) || !s.device_made || width <= 0 || height <= 0 || width > kMaxDeviceSide ||
      height > kMaxDeviceSide)
    return;
  if (target.surface.width != width || target.surface.height != height) {
    if (!CreateDevice(target, width, height)) return;
  }
  // Copied on every call, since a target kept from an earlier call may hold an older look.
  target.quality = s.device.quality;
  target.options = s.device.options;
  const Viewport v = FittedViewport(s.viewport, width, height);
  ClearViewport(v, target, s.background);
  RenderScene(v, target, *s.scene);
}
