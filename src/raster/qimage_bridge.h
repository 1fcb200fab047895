#pragma once
// Surfaces and QImage: copies both ways, and a QImage that paints straight into a surface
// (for text and other drawing done with QPainter).

#include <QImage>

#include "raster/surface.h"

// A copy of the surface as a QImage::Format_RGB32 picture (a null image for an empty surface).
QImage SurfaceToImage(const Surface& surface);

// Recreates the surface at the image's size with its pixels (the palette given, if any, is
// selected). False, surface empty, for a null image or one too large.
bool SurfaceFromImage(Surface& surface, const QImage& image, const Palette* palette = nullptr);

// A QImage over the surface's own pixels: what a QPainter draws on it lands in the surface.
// The image is valid while the surface keeps its size; it ignores the surface's clip and
// drawing mode.
QImage WrapSurface(Surface& surface);
