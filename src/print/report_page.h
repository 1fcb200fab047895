#pragma once
// The work report: title block, the 3D picture, two part pictures and two text boxes.

#include "print/print_context.h"

void DrawReportPage(PrintContext& ctx, const PrintSources& s);
