/*
 * Computes the scale and origin that take page units or template units to device pixels and hands
 * them to the page device. Printing scales by the dots per inch or the page size, while the
 * preview takes positions as pixels already.
 */
#include "print/page_mapping.h"

#include <cmath>

#include "numeric/saturate.h"

int32_t PrinterTemplateScale(int32_t dpi, float board_size) {
  const float reciprocal = 1.0f / 130048.0f;
  // Example: 600 dpi and a board size of 20 give 9227, so 512 units take 512 × 9.227 = 4724
  // pixels, which is 600 × 20 / 2.54.
  return TruncToInt(static_cast<double>(dpi) * board_size * 100000.0 * reciprocal);
}

int32_t PreviewTemplateScale(float board_size) {
  return TruncToInt(static_cast<double>(board_size) * 17000000.0 / 152064.0);
}

void SetPageMapping(PrintContext& ctx) {
  if (!ctx.dc || ctx.page_width <= 0 || ctx.page_height <= 0) return;
  PageMapping m;
  m.scale_x = static_cast<double>(ctx.device_width) / ctx.page_width;
  m.scale_y = static_cast<double>(ctx.device_height) / ctx.page_height;
  ctx.dc->SetMapping(m);
}

void SetTemplateMapping(PrintContext& ctx, float board_size, bool full_size, int32_t x, int32_t y) {
  if (!ctx.dc) return;
  PageMapping m;
  m.template_units = full_size;
  m.page_origin = full_size ? QPoint(x, y) : QPoint();
  if (ctx.preview_page != 0) {
    double k = full_size ? PreviewTemplateScale(board_size) / 1000.0 : 1.0;
    m.scale_x = m.scale_y = k;
    m.origin_x = x;
    m.origin_y = y;
  } else {
    if (ctx.page_width <= 0 || ctx.page_height <= 0) return;
    if (full_size) {
      m.scale_x = PrinterTemplateScale(ctx.dpi_x, board_size) / 1000.0;
      m.scale_y = PrinterTemplateScale(ctx.dpi_y, board_size) / 1000.0;
    } else {
      m.scale_x = static_cast<double>(ctx.device_width) / ctx.page_width;
      m.scale_y = static_cast<double>(ctx.device_height) / ctx.page_height;
    }
    // The product is formed in 64 bits so it cannot overflow, and the division drops fractions: x
    // = 100 on 4725 pixels for 1200 units gives 393, not 393.75.
    m.origin_x = static_cast<int64_t>(x) * ctx.device_width / ctx.page_width;
    m.origin_y = static_cast<int64_t>(y) * ctx.device_height / ctx.page_height;
  }
  ctx.dc->SetMapping(m);
}
