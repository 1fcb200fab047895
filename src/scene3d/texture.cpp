/*
 * Decodes a picture file through Qt into 0x00RRGGBB texels, top row first, or returns null when no
 * picture loads.
 */
#include "scene3d/texture.h"

#include <QImage>
#include <QString>

std::shared_ptr<Texture> LoadTexture(const std::filesystem::path& path) {
  QImage image(QString::fromStdString(path.string()));
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return nullptr;
  // This format holds one 32-bit word per pixel, which lets the loop below read each row as
  // uint32_t.
  image = image.convertToFormat(QImage::Format_RGB32);
  auto t = std::make_shared<Texture>();
  t->width = image.width();
  t->height = image.height();
  t->texels.resize(static_cast<size_t>(t->width) * t->height);
  for (int y = 0; y < t->height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < t->width; ++x) t->texels[static_cast<size_t>(y) * t->width + x] = row[x] & 0xFFFFFF;
  }
  return t;
}
