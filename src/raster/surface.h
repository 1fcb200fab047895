#pragma once
// Off-screen drawing surfaces: an RGB pixel image with an optional selected palette and the
// drawing state a drawing context carries (clip rectangle, drawing mode, stretch mode).

#include <cstdint>
#include <vector>

#include "raster/colour.h"
#include "raster/geometry.h"
#include "raster/palette.h"

// How pens and brushes of the shape calls combine with the pixels under them.
enum Rop2 : int {
  R2_COPYPEN = 13,  // the pen's colour replaces the pixel
  R2_NOT = 6,       // the pixel is inverted (drawing the same figure twice removes it)
};

// How StretchBlt resamples.
enum StretchMode : int {
  COLORONCOLOR = 3,  // nearest source pixel
  HALFTONE = 4,      // area average of the covered source pixels
};

// Empty (width and height 0, no pixels) or width x height pixels. Pixels are stored top row
// first as 0xFFRRGGBB words (the layout of QImage::Format_RGB32); use GetPixel/SetPixel or
// the pixel-buffer calls rather than reading `pixels` where the byte order matters.
struct Surface {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;

  // The palette selected into the surface (a copy of its entries). Palette-index reads map
  // each pixel to its nearest entry; without a palette the default colour table is used.
  bool has_palette = false;
  ColourTable palette{};

  // Drawing outside the clip rectangle changes nothing; without one the surface's own edges clip.
  bool has_clip = false;
  Rect clip{};

  Rop2 draw_mode = R2_COPYPEN;
  StretchMode stretch_mode = COLORONCOLOR;
};

// The largest width or height a surface may have.
inline constexpr std::int32_t kMaxSurfaceSide = 16384;

inline bool IsEmptySurface(const Surface& s) { return s.width <= 0 || s.height <= 0; }

// Releases whatever the surface held and makes it width x height, all black, with the
// palette selected when one is given. False (surface left empty) for a size outside
// 1..kMaxSurfaceSide or when the pixels cannot be allocated.
bool CreateSurface(Surface& surface, const Palette* palette, std::int32_t width,
                   std::int32_t height);
// Makes the surface width x height with the given pixels (top row first, one opaque
// 0xFFRRGGBB word per pixel, as `Surface::pixels` holds them). False (surface left empty) for a size outside
// 1..kMaxSurfaceSide or a pixel count that is not width x height.
bool CreateSurfaceFromPixels(Surface& surface, const Palette* palette, std::int32_t width,
                             std::int32_t height, std::vector<std::uint32_t> pixels);
// Leaves the surface empty, its drawing state reset.
void ReleaseSurface(Surface& surface);

// Selects a copy of the palette's entries into the surface.
void SelectPalette(Surface& surface, const Palette& palette);

// The colour of pixel (x, y); CLR_INVALID outside the surface.
COLORREF GetPixel(const Surface& surface, std::int32_t x, std::int32_t y);
// Sets pixel (x, y) when it lies inside the surface and its clip; returns the colour set or
// CLR_INVALID when nothing was set.
COLORREF SetPixel(Surface& surface, std::int32_t x, std::int32_t y, COLORREF colour);

void SetClipRect(Surface& surface, const Rect& clip);
void ClearClip(Surface& surface);
// The rectangle drawing may change: the clip within the surface's bounds.
Rect DrawableRect(const Surface& surface);

inline Rop2 SetROP2(Surface& surface, Rop2 mode) {
  Rop2 old = surface.draw_mode;
  surface.draw_mode = mode;
  return old;
}
inline StretchMode SetStretchBltMode(Surface& surface, StretchMode mode) {
  StretchMode old = surface.stretch_mode;
  surface.stretch_mode = mode;
  return old;
}

// Pixel words to and from COLORREF.
constexpr std::uint32_t PixelWord(COLORREF c) { return 0xFF000000u | TableColour(c); }
constexpr COLORREF PixelColour(std::uint32_t word) { return ColourRef(word & 0x00FFFFFFu); }
