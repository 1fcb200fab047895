#pragma once
// The seven pointer shapes of the editor and the 3D view, drawn by the program: 132
// circular arrow, 133 pencil, 134 eraser, 135 four-way arrow, 136 and 137 diagonal arrows,
// 144 screw. Each is 32 x 32, black with a white rim, with its hot spot where the table of
// pointer shapes puts it (in logical pixels), drawn at the screen's pixel ratio.

#include <QCursor>
#include <QPoint>

// The hot spot of cursor `id` (from the top-left, in pixels); (-1, -1) for an unknown id.
QPoint EditorCursorHotSpot(int id);
// The cursor of `id` for a screen of `ratio` device pixels per logical pixel, made once and
// kept; the arrow for an unknown id.
const QCursor& EditorCursor(int id, double ratio = 1.0);
// The eraser's footprint: a circle `diameter` logical pixels across, black with a white
// rim, its hot spot at the centre; made once for each size and ratio and kept.
const QCursor& EraserFootprintCursor(int diameter, double ratio = 1.0);
