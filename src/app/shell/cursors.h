#pragma once
// Cursor 132, drawn by the program: shown while the stand is turned by hand. The design
// editor's cursors are in app/editor/editor_cursors.h.

#include <QCursor>

// Drawn for a screen of `ratio` device pixels per logical pixel; its hot spot at the centre.
QCursor RotationCursor(double ratio = 1.0);
