#pragma once
// Reading the print layout file: values as fixed buffers hold them, comma lists of whole
// numbers and a trailing text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ini_file.h"

inline constexpr char kPrintLayoutFileName[] = "PELFIN_PRINT.INI";

// The buffer a key's value is read into: 512 bytes for the keys of "Report" other than
// "TitlePos", 32 for every other key.
std::size_t LayoutBufferSize(std::string_view section, std::string_view key);

// Cuts a value to what a buffer of `buffer_size` bytes holds (buffer_size - 1 bytes of
// code page 932), on whole characters, and gives it as UTF-8. A value that is valid UTF-8
// is taken as UTF-8 (counted in the bytes CP932 needs for it), any other as CP932.
std::string CutLayoutValue(std::string_view raw, std::size_t buffer_size);

// The key's value through its buffer; empty when missing.
std::string LayoutValue(const IniFile& ini, std::string_view section, std::string_view key);

struct LayoutList {
  std::vector<int> numbers;
  std::string text;  // the trailing text, when asked for
};

// A layout number's size is at most this many page units (a page is about 1200 x 1700):
// a larger one is taken as the limit, so the pages' sums of positions, sizes and rows
// (up to 4000 rows of a text box) stay far inside int32.
inline constexpr int kLayoutNumberLimit = 30000;

// `count` numbers separated by commas (each: leading blanks, an optional sign, digits up
// to the first non-digit; no digits is 0; beyond +-kLayoutNumberLimit the limit) and, with `with_text`, everything after the
// comma that ends the last number. nullopt for an empty value or one with too few commas:
// such an item is not drawn.
std::optional<LayoutList> ParseLayoutList(std::string_view value, int count, bool with_text);
std::optional<LayoutList> ReadLayoutList(const IniFile& ini, std::string_view section,
                                         std::string_view key, int count, bool with_text);
