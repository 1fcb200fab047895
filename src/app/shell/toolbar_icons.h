#pragma once
// The toolbar buttons' pictures, drawn by the program as vectors on a 32 x 32 grid: crisp
// at any size and pixel ratio, each drawn when first shown.

#include <QIcon>
#include <QImage>

// The picture of command `id`, `side` pixels square; a plain tile for a command without one.
QImage CommandIconImage(int id, int side = 32);
// An icon drawing that picture at whatever size and pixel ratio it is shown at.
QIcon CommandIcon(int id);
