#pragma once
// Sizes that follow the screen: a top-level window kept inside the screen's free area, and
// the device pixels of a picture that covers a view at the screen's pixel ratio.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The size in device pixels of a picture covering a view of `logical` size at device pixel
// ratio `ratio`, rounded up so a fractional ratio leaves no row or column uncovered. Empty
// for an empty view or a ratio that is not positive.
QSize PreviewRenderSize(QSize logical, double ratio);

// The geometry of a top-level window's own area (without the window manager's frame,
// `margins` round it) placed inside `available`: the `wanted` size where it fits, else as
// much as fits (not below `minimum`); at `at` where the framed window lies inside the area
// there, else moved just enough to do so, its top-left corner kept visible first.
QRect FitWindowGeometry(QSize wanted, QSize minimum, QPoint at, QRect available, QMargins margins);
