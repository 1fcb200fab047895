#pragma once
// The program's cursors by their resource ids, drawn by the program: 132 turning the
// stand, 133 pencil, 134 eraser, 135 move, 136 and 137 resize, 144 screw.

#include <QCursor>

// Cursor 132: shown while the stand is turned by hand.
QCursor RotationCursor();
// The cursor of resource `id`; the arrow for an unknown id.
QCursor CursorOfId(int id);
