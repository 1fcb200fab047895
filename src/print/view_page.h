#pragma once
// The 3D picture on a page, and the 3D view page.

#include <QImage>
#include <QRect>

#include "print/print_context.h"

// The part of a picture of W × H that fills a w × h rectangle: cut to the rectangle's aspect
// ratio in whole per cent, centred.
QRect PreviewCrop(int W, int H, int w, int h);
// The cut picture stretched into (x, y, w, h) of the page; no frame.
void DrawPreviewInto(PageDevice& dc, const QImage& picture, int w, int h, int x, int y);

// The title block of "View" and the 3D picture at its "Position".
void DrawViewPage(PrintContext& ctx, const PrintSources& s);
