#pragma once
// Printing on paper: the system print dialog, then every page of the job.

#include <QPrintDialog>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QWidget>

#include "model/host.h"
#include "print/print_context.h"

// The print dialog's choices: paper size and copies; never a page range, the current page,
// a selection or printing to a file.
void SetUpPrintDialog(QPrintDialog& dialog);

// Margins of at least `margin_mm` (kept within paper_margin.h's limits) on every side, or
// the printer's own unprintable border where that is wider.
void KeepPaperMargins(QPrinter& printer, double margin_mm);

// The pages of these kinds on a printer the pupil has confirmed. When the printer cannot
// be started (none set up, an unusable queue) the pupil is told so and the result is false:
// a print that produced nothing is never passed off as done. A template that runs off the
// printable area is printed unscaled and the pupil is told which page.
bool PrintOnPrinter(QPagedPaintDevice& printer, PrintContext& ctx, const PrintSources& sources, int32_t kinds,
                    Host& host);

// Shows the print dialog on a printer set to A4 portrait (no page range, no selection, no
// print to file; the driver makes the copies) and, when the pupil confirms it, prints the
// pages of these kinds. A cancelled dialog prints nothing and is no failure; false only
// when the confirmed printer could not print.
bool PrintJob(QWidget* parent, PrintContext& ctx, const PrintSources& sources, int32_t kinds, Host& host);
