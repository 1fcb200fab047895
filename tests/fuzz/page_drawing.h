#pragma once
// The job's pages drawn the way the print preview draws them, but into a small picture,
// so a harness run stays cheap: page units 1200 x 1700 mapped onto 120 x 170 pixels.

#include <QImage>
#include <QPainter>

#include "print/print_context.h"
#include "print/print_job.h"

namespace fuzz {

inline void DrawSmallPages(PrintContext& ctx, const PrintSources& s, int32_t kinds) {
  ctx.page_kinds = kinds;
  for (int32_t page = 1; page <= JobPageCount(kinds); ++page) {
    QImage picture(kPreviewPageWidth / 10, kPreviewPageHeight / 10, QImage::Format_RGB32);
    QPainter painter(&picture);
    PageDevice dc(&painter, nullptr);
    dc.SetFonts(&ctx.fonts, ctx.vertical_fonts);
    ctx.dc = &dc;
    ctx.printer = nullptr;
    ctx.device_width = picture.width();
    ctx.device_height = picture.height();
    ctx.page_width = kPreviewPageWidth;
    ctx.page_height = kPreviewPageHeight;
    ctx.preview_page = page;
    ctx.current_page = 1;
    ctx.more_pages = 0;
    dc.Wipe(kPreviewPageWidth, kPreviewPageHeight);
    DrawJobPages(ctx, s);
    painter.end();
    ctx.dc = nullptr;
  }
}

}  // namespace fuzz
