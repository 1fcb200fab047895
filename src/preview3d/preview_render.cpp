#include "preview3d/preview_render.h"

#include <QPainter>

#include "preview3d/picture_writer.h"

void SetPlainLook(PreviewState& s, bool plain) { s.device.options.plain = plain; }

void RenderPreview(PreviewState& s) {
  if (!SceneExists(s) || !s.device_made) return;
  ClearViewport(s.viewport, s.device, s.background);
  RenderScene(s.viewport, s.device, *s.scene);
  if (s.present) s.present(s.device.surface);
}

QImage PreviewImage(const PreviewState& s) {
  const BackSurface& b = s.device.surface;
  if (!s.device_made || b.pixels.empty()) return {};
  QImage wrapped(reinterpret_cast<const uchar*>(b.pixels.data()), b.width, b.height, b.width * 4,
                 QImage::Format_RGB32);
  return wrapped.copy();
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
  if (dr > ir) {
    const int sw = static_cast<int>(view_height * 100LL / dr);
    return {(view_width - sw) / 2, 0, sw, view_height};
  }
  const int sh = static_cast<int>(view_width * dr / 100);
  if (sh <= 0) return {};
  return {0, (view_height - sh) / 2, view_width, sh};
}

void DrawPreviewInto(const PreviewState& s, QPainter& painter, int width, int height, int x, int y) {
  QImage picture = PreviewImage(s);
  if (picture.isNull()) return;
  const QRect source = PreviewCrop(picture.width(), picture.height(), width, height);
  if (source.isEmpty()) return;
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(x, y, width, height), picture.copy(source));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
