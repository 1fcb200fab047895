/*
 * Finds template pages that run off the printable area by drawing them without painting. Each page
 * goes through its normal drawing function into a recording device, TemplateInk turns the recorded
 * template-unit calls into a device-pixel extent, and that extent is compared with the device's
 * size. Calls in page units, such as captions, are not measured.
 */
#include "print/template_fit.h"

#include <algorithm>

#include "print/page_mapping.h"
#include "print/page_marks.h"
#include "print/template_pages.h"

namespace {

struct Extent {
  bool any = false;
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The device-pixel extent of every template-unit drawing call, as SetTemplateMapping maps it.
Extent TemplateInk(const PrintContext& ctx, const std::vector<DrawCall>& calls, float board_size) {
  const double kx = PrinterTemplateScale(ctx.dpi_x, board_size) / 1000.0;
  const double ky = PrinterTemplateScale(ctx.dpi_y, board_size) / 1000.0;
  Extent e;
  auto add = [&](const DrawCall& c, double x, double y) {
    // The product is widened to 64 bits before the division, which drops any fraction of a pixel.
    const double ox = static_cast<double>(static_cast<int64_t>(c.page_origin.x()) * ctx.device_width / ctx.page_width);
    const double oy = static_cast<double>(static_cast<int64_t>(c.page_origin.y()) * ctx.device_height / ctx.page_height);
    const double px = ox + x * kx, py = oy + y * ky;
    // The first point sets all four sides; starting from zero would wrongly stretch the extent to
    // the page's corner.
    if (!e.any) e = {true, px, py, px, py};
    e.left = std::min(e.left, px);
    e.right = std::max(e.right, px);
    e.top = std::min(e.top, py);
    e.bottom = std::max(e.bottom, py);
  };
  for (const DrawCall& c : calls) {
    if (!c.template_units) continue;
    // Curves count by their whole bounding box, even where an arc draws only part of it.
    if (c.op == DrawOp::arc || c.op == DrawOp::fill_ellipse) {
      add(c, c.box.left, c.box.top);
      add(c, c.box.right, c.box.bottom);
    } else {
      for (QPoint p : c.points) add(c, p.x(), p.y());
    }
  }
  return e;
}

}  // namespace

std::vector<int32_t> TemplatePagesOffPaper(const PrintContext& printing, const PrintSources& s) {
  std::vector<int32_t> off;
  // The size checks also protect the divisions by page_width and page_height in TemplateInk.
  if (!(printing.page_kinds & kTemplatePages) || !s.params || printing.page_width <= 0 ||
      printing.page_height <= 0 || printing.device_width <= 0 || printing.device_height <= 0)
    return off;
  PrintContext ctx = printing;  // a dry run: the calls are recorded, nothing is painted
  ctx.preview_page = 0;
  ctx.printer = nullptr;
  std::vector<DrawCall> record;
  PageDevice dc(nullptr, &record);
  dc.SetFonts(&ctx.fonts, ctx.vertical_fonts);
  ctx.dc = &dc;
  // Half a pixel of slack: a line on the area's last row is still on the paper.
  const double w = ctx.device_width, h = ctx.device_height;
  const PageSlot kSlots[2] = {PageSlot::base_template, PageSlot::parts_template};
  for (PageSlot slot : kSlots) {
    // Both pages share one record, so the first page's calls must be gone before the second is
    // measured.
    record.clear();
    SetPageMapping(ctx);
    if (slot == PageSlot::base_template) DrawBaseTemplatePage(ctx, s);
    else DrawPartsTemplatePage(ctx, s);
    const Extent ink = TemplateInk(ctx, record, s.params->board_size);
    if (ink.any && (ink.left < -0.5 || ink.top < -0.5 || ink.right > w + 0.5 || ink.bottom > h + 0.5))
      off.push_back(JobPageNumber(ctx.page_kinds, slot));
  }
  return off;
}
