#pragma once
// The toolbar buttons' 32 x 32 pictures, drawn by the program.

#include <QIcon>
#include <QImage>

// The picture of command `id`; a plain tile for a command without one.
QImage CommandIconImage(int id);
QIcon CommandIcon(int id);
