#pragma once
// The pixels of a pasted picture while it floats: black and white, drawn scaled to the frame
// with the nearest source pixel for every target pixel. The paste is opaque: its white pixels
// cover the board as its black ones do, so the copied area comes back as the rectangle it was.

#include <cstdint>

#include "raster/geometry.h"
#include "raster/surface.h"

// Draws `picture` into `target` as a width x height rectangle at `at`, each target pixel
// taking the source pixel its centre falls on; pixels beyond the target are dropped. Nothing
// for an empty picture or a frame without width or height.
void DrawScaledPicture(Surface& target, const Surface& picture, Point at, int32_t width,
                       int32_t height);

// The picture in the design's own colours: a pixel darker than middle grey is black (cut
// away), any other white.
void MakeBlackAndWhite(Surface& picture);

// Where a paste's top-left corner goes so that a frame of width x height is centred on `at`.
Point CentredAt(Point at, int32_t width, int32_t height);
