#pragma once
// Printing on paper: the system print dialog, then every page of the job.

#include <QWidget>

#include "print/print_context.h"

// Shows the print dialog on a printer set to A4 portrait (no page range, no selection, no
// print to file; the driver makes the copies) and, when the pupil confirms it, prints the
// pages of these kinds. Nothing happens when the dialog is cancelled.
void PrintJob(QWidget* parent, PrintContext& ctx, const PrintSources& sources, int32_t kinds);
