/*
 * Creates, fills and clips pixel surfaces. Both creators empty the surface first and set its size
 * only once the pixels are in place, so a failed call leaves it empty. That reset also drops any
 * clip and drawing modes, which therefore have to be set after creation. Single pixels are read
 * within the surface's bounds, but written only inside DrawableRect, which also applies the clip.
 */
#include "raster/surface.h"

#include <new>

bool CreateSurface(Surface& surface, const Palette* palette, std::int32_t width,
                   std::int32_t height) {
  ReleaseSurface(surface);
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide)
    return false;
  try {
    surface.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                          PixelWord(RGB(0, 0, 0)));
  } catch (const std::bad_alloc&) {
    ReleaseSurface(surface);
    return false;
  }
  surface.width = width;
  surface.height = height;
  if (palette) SelectPalette(surface, *palette);
  return true;
}

bool CreateSurfaceFromPixels(Surface& surface, const Palette* palette, std::int32_t width,
                             std::int32_t height, std::vector<std::uint32_t> pixels) {
  ReleaseSurface(surface);
  // The count must match exactly, since rows are found from the width alone: 3 x 2 needs 6 words.
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return false;
  surface.pixels = std::move(pixels);
  surface.width = width;
  surface.height = height;
  if (palette) SelectPalette(surface, *palette);
  return true;
}

void ReleaseSurface(Surface& surface) {
  surface = Surface{};
}

void SelectPalette(Surface& surface, const Palette& palette) {
  surface.palette = palette.entries;
  surface.has_palette = true;
}

COLORREF GetPixel(const Surface& surface, std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return CLR_INVALID;
  // Rows follow each other without padding: at width 10, pixel (3, 2) is word 2 * 10 + 3 = 23.
  return PixelColour(surface.pixels[static_cast<std::size_t>(y) * surface.width + x]);
}

COLORREF SetPixel(Surface& surface, std::int32_t x, std::int32_t y, COLORREF colour) {
  if (!PtInRect(DrawableRect(surface), Point{x, y})) return CLR_INVALID;
  surface.pixels[static_cast<std::size_t>(y) * surface.width + x] = PixelWord(colour);
  return colour & 0x00FFFFFFu;
}

void SetClipRect(Surface& surface, const Rect& clip) {
  // Kept as given, even where it reaches past the surface; DrawableRect cuts it to the bounds at
  // each use.
  surface.clip = clip;
  surface.has_clip = true;
}

void ClearClip(Surface& surface) {
  surface.clip = Rect{};
  surface.has_clip = false;
}

Rect DrawableRect(const Surface& surface) {
  Rect whole{0, 0, surface.width, surface.height};
  if (IsEmptySurface(surface)) return Rect{};
  // A clip from x = 5 to 50 on a surface 20 wide leaves columns 5 to 19.
  return surface.has_clip ? IntersectRect(whole, surface.clip) : whole;
}
