#pragma once
// The ruled text boxes of the work report, filled from the pupil's text files.

#include <QString>
#include <filesystem>
#include <string_view>
#include <vector>

#include "print/print_context.h"

// The file's text as the box reads it: lines of at most 511 bytes (a longer line comes in
// several pieces, cut on whole characters), trailing blanks and control bytes removed.
// A file that is valid UTF-8 is read as UTF-8 (a leading byte-order mark dropped), any
// other as code page 932.
std::vector<QString> ReportTextLines(std::string_view file_bytes);

// Cuts `line` into the longest head of whole characters no wider than `width` in the
// selected font and returns it; `line` keeps the rest. At least one character is taken
// from a non-empty line, so a character wider than the box still prints.
QString CutToWidth(PrintContext& ctx, QString& line, int width);

// Text box n at (X, Y), W wide, N rows of LH: the file's lines, each row 8 units in from
// the row's corner, then the ruling (N + 1 rows of lines and both sides). A missing file
// gives the ruling alone.
void DrawTextBox(PrintContext& ctx, const std::filesystem::path& text_file, int X, int Y, int W,
                 int LH, int N);
