#pragma once
// Text on a page and the title block with the pupil's record.

#include <QString>
#include <string_view>

#include "model/ini_file.h"
#include "print/print_context.h"

// Draws the text with its top-left corner at (x, y). A font index other than 0 is selected
// for the text and font 0 afterwards; index 0 draws in whatever font is selected.
void DrawPageText(PrintContext& ctx, int x, int y, const QString& text, int font);
// The width of the text in the selected font, in page units.
int32_t MeasurePageText(PrintContext& ctx, const QString& text);

// A CP932 text (a field of the record) for drawing.
QString PageString(std::string_view cp932);
// "2009/4/15": the submission date without leading zeros.
QString SubmitDateText(const StandParams& p);

// The title block at "TitlePos" of `section`, sized by "Line" of "Title": five rows
// (school; year, class and number; name; title; date), lines in the selected pen.
void DrawTitleBlock(PrintContext& ctx, const IniFile& layout, const StandParams& p,
                    std::string_view section);
