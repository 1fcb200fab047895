#pragma once
// What every printed page carries besides its layout: a footer with the pupil's year,
// class, number and name and the page number ("2/4"), and on the template pages a scale
// check, a 10 cm bar drawn true to size with a note to print at 100 %, so a scaled print
// shows at once.

#include <QString>

#include "print/print_context.h"

// The pages of a job, in the job's order.
enum class PageSlot { report, view, base_template, parts_template };

// The 1-based number of that page in a job of these kinds (0 when the job has no such page).
int32_t JobPageNumber(int32_t kinds, PageSlot slot);

// "5年2組12番  山田 太郎  1/4": the parts of the record that are filled in, then the page.
QString FooterText(const StandParams& p, int32_t page, int32_t pages);

// The scale check's bar: 10 cm, with a tick every centimetre, in 1/100 mm.
inline constexpr int kScaleBarLength = 10000;
inline constexpr int kScaleEndTick = 300;  // the end ticks reach 3 mm to either side

// Device mapping whose unit is 1/100 mm on paper, with its origin at page point (x, y):
// from the device's resolution when printing, from the 297 mm of the preview's 1700 rows.
void SetMillimetreMapping(PrintContext& ctx, int32_t x, int32_t y);
// How many page units one millimetre on paper is across (or, with `down`, down the page).
double PageUnitsPerMillimetre(const PrintContext& ctx, bool down);

// The bar starting at page point (x, y), to the right (or down the page, with `vertical`),
// its length "10 cm" beside it and the note under it (or in columns to its right).
void DrawScaleCheck(PrintContext& ctx, int32_t x, int32_t y, bool vertical);
// The footer text at page point (x, y), in font 0, across or down the page.
void DrawFooter(PrintContext& ctx, const QString& text, int32_t x, int32_t y, bool vertical);

// The footer (and on template pages the scale check) of one page, at the places the page's
// layout section gives ("Footer" and "ScaleCheck" as x, y, v with v = 1 for down the page;
// "Footer2" and "ScaleCheck2" on the second template page); a page whose section names no
// place gets them in its bottom-left corner.
void DrawPageMarks(PrintContext& ctx, const PrintSources& s, PageSlot slot);
