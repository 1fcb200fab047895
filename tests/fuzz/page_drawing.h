#pragma once
// The job's pages drawn the way the print preview draws them, but into a small picture,
// so a harness run stays cheap: page units 1200 x 1700 mapped onto 120 x 170 pixels.

#include <QImage>

#include "print/print_context.h"
#include "print/print_job.h"

namespace fuzz {

inline void DrawSmallPages(PrintContext& ctx, const PrintSources& s, int32_t kinds) {
  ctx.page_kinds = kinds;
  for (int32_t page = 1; page <= JobPageCount(kinds); ++page) {
    QImage picture(kPreviewPageWidth / 10, kPreviewPageHeight / 10, QImage::Format_RGB32);
    DrawPreviewPageInto(picture, ctx, s, page);
  }
}

}  // namespace fuzz
