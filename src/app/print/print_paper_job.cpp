/*
 * Prints a job on paper. PrintJob stores the page kinds in the context, prepares an A4 portrait
 * printer, shows the dialog and, once it is accepted, sets the margins and hands over to
 * PrintOnPrinter. That function draws the pages first and only then asks which template pages ran
 * off the paper, so a failed print gives one message and not two.
 */
#include "app/print/print_paper_job.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <algorithm>

#include "model/string_table.h"
#include "print/paper_margin.h"
#include "print/print_job.h"
#include "print/template_fit.h"

void KeepPaperMargins(QPrinter& printer, double margin_mm) {
  const double m = PaperMargin(margin_mm);
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);  // in mm, so 5 mm stays 5 mm, not 4.94 from points
  const QMarginsF least = layout.minimumMargins();
  // Each side takes the larger value by itself. If m is 5 and the printer's minimum is 3 at the
  // left and 12 at the bottom, the page gets 5 and 12.
  printer.setPageMargins(QMarginsF(std::max(m, least.left()), std::max(m, least.top()), std::max(m, least.right()),
                                   std::max(m, least.bottom())),
                         QPageLayout::Millimeter);
}

void SetUpPrintDialog(QPrintDialog& dialog) {
  // The job is always printed whole: no page range, current page or selection to choose.
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
}

bool PrintOnPrinter(QPagedPaintDevice& printer, PrintContext& ctx, const PrintSources& sources, int32_t kinds,
                    Host& host) {
  if (!PrintPages(printer, ctx, sources, kinds)) {
    host.ShowText(ResourceString("print.failed"), MessageButtons::ok);
    return false;
  }
  const std::vector<int32_t> off = TemplatePagesOffPaper(ctx, sources);
  if (!off.empty()) {
    // For pages 2 and 5 the list becomes "2, 5" and fills the place marker in the message.
    QStringList pages;
    for (int32_t n : off) pages << QString::number(n);
    host.ShowText(QString::fromStdString(ResourceString("print.off_paper")).arg(pages.join(", ")).toStdString(),
                  MessageButtons::ok);
  }
  // Still true after the message above, because the pages have gone to the printer.
  return true;
}

bool PrintJob(QWidget* parent, PrintContext& ctx, const PrintSources& sources, int32_t kinds, Host& host) {
  ctx.page_kinds = kinds;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QString::fromStdString(ApplicationTitle()));
  printer.setPrintRange(QPrinter::AllPages);
  QPrintDialog dialog(&printer, parent);
  SetUpPrintDialog(dialog);
  if (dialog.exec() != QDialog::Accepted) return true;
  // The chosen printer's own border may be wider than the layout's margin: the wider wins.
  printer.setPrintRange(QPrinter::AllPages);
  // Must follow exec(): the minimum margins belong to the printer and paper picked in the dialog.
  KeepPaperMargins(printer, LayoutPaperMargin(ctx.layout_path));
  return PrintOnPrinter(printer, ctx, sources, kinds, host);
}
