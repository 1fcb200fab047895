/*
 * Crops the 3D picture to its slot's shape and draws it there, after the title block.
 */
#include "print/view_page.h"

#include "print/layout_file.h"
#include "print/page_text.h"
#include "preview3d/preview_render.h"

void DrawViewPicture(PageDevice& dc, const QImage& picture, int w, int h, int x, int y) {
  QRect crop = PreviewCrop(picture.width(), picture.height(), w, h);
  if (crop.isEmpty()) return;
  dc.Image(x, y, w, h, picture.copy(crop));
}

void DrawViewPage(PrintContext& ctx, const PrintSources& s) {
  if (!ctx.dc || !s.params) return;
  IniFile layout = LoadIni(ctx.layout_path);
  DrawTitleBlock(ctx, layout, *s.params, "View");
  // The list holds x, y, width, height, but DrawViewPicture takes the size first, hence the order
  // 2, 3, 0, 1.
  if (auto r = ReadLayoutList(layout, "View", "Position", 4, false))
    DrawViewPicture(*ctx.dc, s.view_picture, r->numbers[2], r->numbers[3], r->numbers[0], r->numbers[1]);
}
