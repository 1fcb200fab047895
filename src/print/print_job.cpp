/*
 * Runs a print job's pages through one drawing sequence, whether they go to paper, a PDF or the
 * preview picture. PrintOnPaper and DrawPreviewPageInto each put a local PageDevice and the page
 * sizes into the shared context, then DrawJobPages draws page after page and calls PageBreak
 * between them. ctx.preview_page decides what a break does: 0 starts a new sheet, another value
 * counts pages until the wanted one is complete. The fonts and layout path must be in the context
 * beforehand, as SetupPrintFonts leaves them.
 */
#include "print/print_job.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPageLayout>
#include <algorithm>

#include "model/ini_file.h"
#include "model/string_table.h"
#include "print/page_mapping.h"
#include "print/page_marks.h"
#include "print/paper_margin.h"
#include "print/report_page.h"
#include "print/template_pages.h"
#include "print/view_page.h"

void DrawJobPages(PrintContext& ctx, const PrintSources& s) {
  const int32_t k = ctx.page_kinds;
  if (k & kReportPage) {
    DrawReportPage(ctx, s);
    DrawPageMarks(ctx, s, PageSlot::report);
    // A break comes only when another page follows, so a report printed alone leaves no blank
    // sheet behind it.
    if ((k & (kViewPage | kTemplatePages)) && PageBreak(ctx)) return;
  }
  if (k & kViewPage) {
    DrawViewPage(ctx, s);
    DrawPageMarks(ctx, s, PageSlot::view);
    if (!(k & kTemplatePages)) return;
    if (PageBreak(ctx)) return;
  }
  if (k & kTemplatePages) {
    DrawBaseTemplatePage(ctx, s);
    DrawPageMarks(ctx, s, PageSlot::base_template);
    if (PageBreak(ctx)) return;
    DrawPartsTemplatePage(ctx, s);
    DrawPageMarks(ctx, s, PageSlot::parts_template);
  }
}

bool PageBreak(PrintContext& ctx) {
  if (ctx.preview_page == 0) {
    if (ctx.printer) ctx.printer->newPage();
    if (ctx.dc) ctx.dc->NextPage();
    // The mapping is set again for each new sheet, as PrintOnPaper does for the first.
    SetPageMapping(ctx);
    return false;
  }
  // The preview draws the pages before the wanted one too. For page 2 the first break counts to 2
  // and goes on; the next counts to 3, notes that more follows and stops with page 2 in the
  // picture.
  ctx.current_page += 1;
  if (ctx.current_page > ctx.preview_page) {
    ctx.more_pages = 1;
    return true;
  }
  // Clears the earlier page, which was drawn into the same picture.
  if (ctx.dc) ctx.dc->Wipe(kPreviewPageWidth, kPreviewPageHeight);
  return false;
}

int32_t JobPageCount(int32_t kinds) {
  return ((kinds & kReportPage) ? 1 : 0) + ((kinds & kViewPage) ? 1 : 0) + ((kinds & kTemplatePages) ? 2 : 0);
}

void SetPrintDevice(PrintContext& ctx, int32_t w, int32_t h, int32_t dpi_x, int32_t dpi_y) {
  ctx.device_width = w;
  ctx.device_height = h;
  ctx.dpi_x = dpi_x;
  ctx.dpi_y = dpi_y;
  ctx.page_width = 1200;
  // An area of 6000 × 9000 pixels gives 1800 rows. The product is formed in 64 bits so that a tall
  // device cannot overflow it, and a zero width gives 0 instead of a division by zero.
  ctx.page_height = w > 0 ? static_cast<int32_t>(static_cast<int64_t>(h) * 1200 / w) : 0;
  ctx.preview_page = 0;
}

bool PrintPages(QPagedPaintDevice& device, PrintContext& ctx, const PrintSources& s, int32_t kinds,
                std::vector<DrawCall>* record) {
  // Set before drawing starts, because DrawJobPages chooses its pages from it.
  ctx.page_kinds = kinds;
  return PrintOnPaper(device, ctx, [&] { DrawJobPages(ctx, s); }, record);
}

bool PrintOnPaper(QPagedPaintDevice& device, PrintContext& ctx, const std::function<void()>& draw,
                  std::vector<DrawCall>* record) {
  if (device.width() <= 0 || device.height() <= 0) return false;
  SetPrintDevice(ctx, device.width(), device.height(), device.logicalDpiX(), device.logicalDpiY());
  ctx.printer = &device;

  QPainter painter;
  if (!painter.begin(&device)) {
    ctx.printer = nullptr;
    return false;
  }
  PageDevice dc(&painter, record);
  dc.SetFonts(&ctx.fonts, ctx.vertical_fonts);
  // "PenWidth" is in page units; the drawing and gray pens keep that width on every page.
  // A pen wider than the page would only blacken it: at most a page's width.
  const int32_t pen_width = std::min(IniInt(LoadIni(ctx.layout_path), "General", "PenWidth", 0), 1200);
  // Converts page units to device pixels: a width of 2 on an area 9000 pixels across is 15 pixels.
  // A missing or zero "PenWidth" leaves the device's own pen.
  if (pen_width > 0) dc.SetDrawingPenWidth(pen_width * static_cast<double>(ctx.device_width) / ctx.page_width);
  ctx.dc = &dc;
  SetPageMapping(ctx);
  draw();
  painter.end();
  // dc lives only in this call, so the context must not keep its address; the same goes for the
  // caller's device below.
  ctx.dc = nullptr;
  ctx.printer = nullptr;
  return true;
}

bool WriteJobPdf(const std::filesystem::path& out, PrintContext& ctx, const PrintSources& s,
                 int32_t kinds, int resolution, std::optional<double> margin_mm) {
  return WritePdf(out, resolution, JobPdfMargin(ctx, margin_mm),
                  [&](QPagedPaintDevice& pdf) { return PrintPages(pdf, ctx, s, kinds); });
}

double JobPdfMargin(const PrintContext& ctx, std::optional<double> margin_mm) {
  // A given margin is limited as well: 2 becomes 5 and 60 becomes 40. The layout's margin needs
  // ctx.layout_path; while that is empty the minimum applies.
  return PaperMargin(margin_mm ? *margin_mm : LayoutPaperMargin(ctx.layout_path));
}

bool WritePdf(const std::filesystem::path& out, int resolution, double margin_mm,
              const std::function<bool(QPagedPaintDevice&)>& print) {
  QPdfWriter pdf(QString::fromStdString(out.string()));
  pdf.setResolution(resolution);
  // The pages keep clear of a printer's unprintable border: the page units span the area
  // inside the margins, the templates stay true to size.
  const double m = margin_mm;
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(m, m, m, m),
                                QPageLayout::Millimeter));
  pdf.setTitle(QString::fromStdString(ApplicationTitle()));
  pdf.setCreator(QString::fromStdString(ApplicationTitle()));
  // The result is that of print; for a job, a writer that cannot start painting shows up as
  // painter.begin failing in PrintOnPaper.
  return print(pdf);
}

int32_t RenderPreviewPage(QImage& picture, PrintContext& ctx, const PrintSources& s, int32_t page,
                          std::vector<DrawCall>* record) {
  // A picture that already has the page's size is drawn over, not allocated again.
  if (picture.width() != kPreviewPageWidth || picture.height() != kPreviewPageHeight)
    picture = QImage(kPreviewPageWidth, kPreviewPageHeight, QImage::Format_RGB32);
  return DrawPreviewPageInto(picture, ctx, s, page, record);
}

int32_t DrawPreviewPageInto(QImage& picture, PrintContext& ctx, const PrintSources& s, int32_t page,
                            std::vector<DrawCall>* record) {
  QPainter painter(&picture);
  PageDevice dc(&painter, record);
  dc.SetFonts(&ctx.fonts, ctx.vertical_fonts);
  ctx.dc = &dc;
  ctx.printer = nullptr;
  ctx.device_width = picture.width();
  ctx.device_height = picture.height();
  ctx.page_width = kPreviewPageWidth;
  ctx.page_height = kPreviewPageHeight;
  // page must be at least 1, since 0 would make PageBreak act as if printing. A number past the
  // job's end leaves the last page in the picture and returns 0.
  ctx.preview_page = page;
  ctx.current_page = 1;
  ctx.more_pages = 0;
  dc.Wipe(kPreviewPageWidth, kPreviewPageHeight);
  DrawJobPages(ctx, s);
  // Painting ends before the caller gets the picture back.
  painter.end();
  ctx.dc = nullptr;
  return ctx.more_pages;
}
