#pragma once
// The 3D picture on a page, and the 3D view page.

#include <QImage>
#include <QRect>

#include "print/print_context.h"

// The 3D preview's picture cut to the rectangle's aspect ratio (PreviewCrop of the 3D
// preview) and stretched into (x, y, w, h) of the page; no frame.
void DrawViewPicture(PageDevice& dc, const QImage& picture, int w, int h, int x, int y);

// The title block of "View" and the 3D picture at its "Position".
void DrawViewPage(PrintContext& ctx, const PrintSources& s);
