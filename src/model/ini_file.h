#pragma once
// Reads INI files the way the Windows private-profile calls do: section and key names
// without regard to case, the first matching section and key win, blanks around names
// and values are trimmed, a value in matching quotes loses them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct IniEntry {
  std::string key;
  std::string value;
};

struct IniSection {
  std::string name;
  std::vector<IniEntry> entries;
};

struct IniFile {
  std::vector<IniSection> sections;  // in file order; empty when the file is missing
};

IniFile ParseIni(std::string_view text);
// A missing or unreadable file gives an empty IniFile: every read falls back to its default.
IniFile LoadIni(const std::filesystem::path& path);

// The value as GetPrivateProfileStringA gives it into a buffer of buffer_size bytes:
// cut to buffer_size - 1 bytes; `fallback` when the section or key is missing.
std::string IniString(const IniFile& ini, std::string_view section, std::string_view key,
                      std::string_view fallback, std::size_t buffer_size);

// The value as GetPrivateProfileIntA reads it: `fallback` when the key is missing or its
// value empty; otherwise the leading whole number (sign, 0x hex), 0 when there is none.
int32_t IniInt(const IniFile& ini, std::string_view section, std::string_view key,
               int32_t fallback);

// Whole-number conversion used by IniInt, on its own.
int32_t ProfileIntFromText(std::string_view text);
