#pragma once
// Whether the true-size template drawings fit the paper's printable area. They are never
// scaled to fit (a scaled template cuts wrong parts), so one that runs off the area is
// reported instead.

#include <vector>

#include "print/print_context.h"

// The job page numbers of the template pages whose drawings leave the printable area of
// the printing device the context describes (SetPrintDevice); empty when all fit or the
// job has no templates.
std::vector<int32_t> TemplatePagesOffPaper(const PrintContext& printing, const PrintSources& s);
