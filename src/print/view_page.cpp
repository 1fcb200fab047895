#include "print/view_page.h"

#include "print/layout_file.h"
#include "print/page_text.h"

QRect PreviewCrop(int W, int H, int w, int h) {
  if (W <= 0 || H <= 0 || w <= 0 || h <= 0) return {};
  const int dr = static_cast<int>(static_cast<int64_t>(h) * 100 / w);
  const int ir = H * 100 / W;
  if (dr > ir) {
    const int sw = H * 100 / dr;
    return QRect((W - sw) / 2, 0, sw, H);
  }
  const int sh = static_cast<int>(static_cast<int64_t>(W) * dr / 100);
  return QRect(0, (H - sh) / 2, W, sh);
}

void DrawPreviewInto(PageDevice& dc, const QImage& picture, int w, int h, int x, int y) {
  QRect crop = PreviewCrop(picture.width(), picture.height(), w, h);
  if (crop.isEmpty()) return;
  dc.Image(x, y, w, h, picture.copy(crop));
}

void DrawViewPage(PrintContext& ctx, const PrintSources& s) {
  if (!ctx.dc || !s.params) return;
  IniFile layout = LoadIni(ctx.layout_path);
  DrawTitleBlock(ctx, layout, *s.params, "View");
  if (auto r = ReadLayoutList(layout, "View", "Position", 4, false))
    DrawPreviewInto(*ctx.dc, s.view_picture, r->numbers[2], r->numbers[3], r->numbers[0], r->numbers[1]);
}
