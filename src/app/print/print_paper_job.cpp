#include "app/print/print_paper_job.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include "model/string_table.h"
#include "print/print_job.h"

bool PrintOnPrinter(QPagedPaintDevice& printer, PrintContext& ctx, const PrintSources& sources, int32_t kinds,
                    Host& host) {
  if (PrintPages(printer, ctx, sources, kinds)) return true;
  host.ShowText(ResourceString("print.failed"), MessageButtons::ok);
  return false;
}

bool PrintJob(QWidget* parent, PrintContext& ctx, const PrintSources& sources, int32_t kinds, Host& host) {
  ctx.page_kinds = kinds;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(QString::fromStdString(ApplicationTitle()));
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
  if (dialog.exec() != QDialog::Accepted) return true;
  return PrintOnPrinter(printer, ctx, sources, kinds, host);
}
