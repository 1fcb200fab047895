#pragma once
// Cursor 132, drawn by the program: shown while the stand is turned by hand. The design
// editor's cursors are in app/editor/editor_cursors.h.

#include <QCursor>

QCursor RotationCursor();
