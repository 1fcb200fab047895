#pragma once
// A job's page sequence, on paper or a PDF, or one page of it in the preview picture.

#include <QImage>
#include <QPagedPaintDevice>
#include <filesystem>
#include <functional>
#include <optional>

#include "print/print_context.h"

// Report (kind 1), 3D view (2), base and parts templates (4), in this order, with a page
// break between pages and none after the last.
void DrawJobPages(PrintContext& ctx, const PrintSources& s);
// Ends a page and starts the next; true tells DrawJobPages to stop (the preview's page is
// complete).
bool PageBreak(PrintContext& ctx);

// Fills the context for printing on a device whose printable area is w × h pixels at this
// resolution: page units 1200 across, page_height = h × 1200 / w.
void SetPrintDevice(PrintContext& ctx, int32_t w, int32_t h, int32_t dpi_x, int32_t dpi_y);

// The whole job on a paper device (a printer or a PDF writer) whose painting has not begun:
// page units from its printable area, the layout's "PenWidth" for the drawing pen. False
// when the device cannot be painted on. `record`, when given, receives every page's calls.
bool PrintPages(QPagedPaintDevice& device, PrintContext& ctx, const PrintSources& s, int32_t kinds,
                std::vector<DrawCall>* record = nullptr);
// The same set-up around any drawing: `draw` runs with ctx.dc on the device's first page in
// page units and breaks pages itself (PageBreak); page_kinds is the caller's.
bool PrintOnPaper(QPagedPaintDevice& device, PrintContext& ctx, const std::function<void()>& draw,
                  std::vector<DrawCall>* record = nullptr);

// The job as an A4 portrait PDF at the given resolution, laid out inside a margin on every
// side (the layout's "Margin" of "General" unless one is given; see paper_margin.h); false
// when the file cannot be written.
bool WriteJobPdf(const std::filesystem::path& out, PrintContext& ctx, const PrintSources& s,
                 int32_t kinds, int resolution = 1200, std::optional<double> margin_mm = std::nullopt);
// The margin, in mm, a PDF of this job keeps on every side: `margin_mm` when given, else the
// layout's (see paper_margin.h).
double JobPdfMargin(const PrintContext& ctx, std::optional<double> margin_mm = std::nullopt);
// An A4 portrait PDF laid out inside `margin_mm` on every side, its pages drawn by `print`;
// false when the file cannot be written or `print` fails.
bool WritePdf(const std::filesystem::path& out, int resolution, double margin_mm,
              const std::function<bool(QPagedPaintDevice&)>& print);

// The preview picture's size.
inline constexpr int kPreviewPageWidth = 1200;
inline constexpr int kPreviewPageHeight = 1700;

// Draws page `page` (1-based) of the job into a 1200 × 1700 picture; returns whether
// another page follows it. `record`, when given, receives the page's drawing calls.
int32_t RenderPreviewPage(QImage& picture, PrintContext& ctx, const PrintSources& s, int32_t page,
                          std::vector<DrawCall>* record = nullptr);
// The same page drawn into a picture of any size (the page's units mapped onto it), e.g. a
// small one where only the drawing itself matters.
int32_t DrawPreviewPageInto(QImage& picture, PrintContext& ctx, const PrintSources& s, int32_t page,
                            std::vector<DrawCall>* record = nullptr);
// The number of pages of a job of these kinds.
int32_t JobPageCount(int32_t kinds);
