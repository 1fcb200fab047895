#pragma once
// The toolbar buttons' 32 x 32 pictures and the rotation cursor, drawn by the program.

#include <QCursor>
#include <QIcon>
#include <QImage>

// The picture of command `id`; a plain tile for a command without one.
QImage CommandIconImage(int id);
QIcon CommandIcon(int id);
// Cursor 132: shown while the stand is turned by hand.
QCursor RotationCursor();
