#pragma once
// The three print fonts, made from the layout file's face name and heights.

#include <QFont>
#include <QString>
#include <filesystem>
#include <string_view>

#include "print/print_context.h"

// The installed family standing in for a Windows face name ("ＭＳ Ｐ明朝" → IPAPMincho,
// "ＭＳ Ｐゴシック" → IPAPGothic, the fixed-pitch forms likewise); other names are kept.
// A leading "@" (vertical writing) is dropped here.
QString PrintFontFamily(std::string_view face_utf8);

// A font as a LOGFONT of this height describes it, in page units: a positive height is the
// cell height (ascent + descent), a negative one the character (em) height; 0 a default.
QFont MakeLogFont(std::string_view face_utf8, int height, bool bold);

// Reads "FontName" and "FontSize" of the layout file beside the program and makes the fonts
// 0 (regular), 1 (bold), 2 (large bold); fixes the layout file's path. Does nothing when the
// fonts exist already.
void SetupPrintFonts(PrintContext& ctx, const std::filesystem::path& program_folder);
void DeletePrintFonts(PrintContext& ctx);
