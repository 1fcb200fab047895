#pragma once
// Page units and true-size template units.
//
// Page units: 1200 across the printable width, the same size downwards. Template units: one
// pixel of the 512-pixel design canvas, so 512 of them are exactly board_size on paper
// (from the printer's dots per inch; in the 1700-pixel-high preview, 1700 pixels stand for
// the 297 mm of an A4 page).

#include "print/print_context.h"

// The printer scale of template units: trunc(dpi × board_size × 100000 / 130048), in
// thousandths of a device pixel per template unit.
int32_t PrinterTemplateScale(int32_t dpi, float board_size);
// The preview's: trunc(board_size × 17000000 / 152064).
int32_t PreviewTemplateScale(float board_size);

// Gives ctx.dc page units (printing); the preview draws in its own pixels.
void SetPageMapping(PrintContext& ctx);
// full_size: template units with the origin at page point (x, y); otherwise page units.
void SetTemplateMapping(PrintContext& ctx, float board_size, bool full_size, int32_t x, int32_t y);
