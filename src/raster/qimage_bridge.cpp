/*
 * Moves pixels between surfaces and QImage, relying on both holding 32-bit words with red, green
 * and blue in the same places. Two functions copy row by row; WrapSurface copies nothing and
 * shares the surface's memory.
 */
#include "raster/qimage_bridge.h"

#include <cstring>

QImage SurfaceToImage(const Surface& surface) {
  if (IsEmptySurface(surface)) return QImage();
  QImage image(surface.width, surface.height, QImage::Format_RGB32);
  for (std::int32_t y = 0; y < surface.height; ++y)
    std::memcpy(image.scanLine(y), surface.pixels.data() + static_cast<std::size_t>(y) * surface.width,
                static_cast<std::size_t>(surface.width) * 4);
  return image;
}

bool SurfaceFromImage(Surface& surface, const QImage& image, const Palette* palette) {
  // Releasing on failure means the caller never keeps the old picture by mistake.
  if (image.isNull() || !CreateSurface(surface, palette, image.width(), image.height())) {
    ReleaseSurface(surface);
    return false;
  }
  const QImage rgb = image.format() == QImage::Format_RGB32
                         ? image
                         : image.convertToFormat(QImage::Format_RGB32);
  for (std::int32_t y = 0; y < surface.height; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    std::uint32_t* row = surface.pixels.data() + static_cast<std::size_t>(y) * surface.width;
    // Sets the top byte to 0xFF whatever the image held there, as the fourth byte of Format_RGB32
    // carries no colour.
    for (std::int32_t x = 0; x < surface.width; ++x) row[x] = line[x] | 0xFF000000u;
  }
  return true;
}

QImage WrapSurface(Surface& surface) {
  if (IsEmptySurface(surface)) return QImage();
  // The QImage does not own this memory, so the surface must outlive it. Painting while a second
  // QImage shares it makes Qt detach, and the result then misses the surface.
  return QImage(reinterpret_cast<uchar*>(surface.pixels.data()), surface.width, surface.height,
                surface.width * 4, QImage::Format_RGB32);
}
