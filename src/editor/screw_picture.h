#pragma once
// The screw head shown below a design board on the canvas.

#include "raster/surface.h"

inline constexpr int kScrewPictureSide = 13;

// Makes `screw` the 13 x 13 picture of a yellow screw with a black outline pointing
// upwards, on the canvas gray, with its 16-colour palette selected.
bool MakeScrewPicture(Surface& screw);
