/*
 * Parses INI text into sections and entries in file order, and looks values up in them. ParseIni
 * keeps duplicates; FindEntry settles them at lookup by taking the first match. IniString and
 * IniInt both go through FindEntry and differ in what they make of an empty value: IniString
 * returns it, IniInt takes the fallback.
 */
#include "model/ini_file.h"

#include <fstream>
#include <sstream>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The pointer leads into `ini` and holds only while its vectors stay unchanged.
const IniEntry* FindEntry(const IniFile& ini, std::string_view section, std::string_view key) {
  for (const IniSection& s : ini.sections) {
    if (!SameName(s.name, section)) continue;
    for (const IniEntry& e : s.entries)
      if (SameName(e.key, key)) return &e;
    return nullptr;  // only the first section of that name counts
  }
  return nullptr;
}

}  // namespace

IniFile ParseIni(std::string_view text) {
  IniFile ini;
  // A UTF-8 byte order mark left in place would hide the '[' of a header on the first line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  IniSection* current = nullptr;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    std::string_view line = Trim(text.substr(0, eol));
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::size_t close = line.find(']');
      // Without a closing bracket the rest of the line is the name; text behind the bracket is
      // dropped, so "[ board ] x" names "board".
      std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
      ini.sections.push_back({std::string(name), {}});
      // Must be taken anew after each push_back, which may move the sections.
      current = &ini.sections.back();
      continue;
    }
    if (!current) continue;  // keys before the first section belong to no section
    std::size_t eq = line.find('=');
    std::string_view key = Trim(line.substr(0, eq));
    // A line without '=' is kept as a key with an empty value.
    std::string_view value = eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(eq + 1));
    // Quotes go after the trimming, so blanks inside them survive. The length test keeps a lone
    // quote character from counting as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    current->entries.push_back({std::string(key), std::string(value)});
  }
  return ini;
}

IniFile LoadIni(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseIni(text.str());
}

std::string IniString(const IniFile& ini, std::string_view section, std::string_view key,
                      std::string_view fallback, std::size_t buffer_size) {
  const IniEntry* e = FindEntry(ini, section, key);
  std::string_view value = e ? std::string_view(e->value) : fallback;
  if (buffer_size == 0) return {};
  return std::string(value.substr(0, buffer_size - 1));
}

// Reads as far as the digits go: "-12abc" gives -12, "0x1F" gives 31.
int32_t ProfileIntFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  unsigned base = 10;
  // A leading zero alone does not change the base, so "010" is 10.
  if (i + 1 < text.size() && text[i] == '0') {
    char p = Lower(text[i + 1]);
    if (p == 'x') base = 16;
    else if (p == 'o') base = 8;
    else if (p == 'b') base = 2;
    if (base != 10) i += 2;
  }
  uint32_t value = 0;  // wraps like the system's conversion
  for (; i < text.size(); ++i) {
    char c = Lower(text[i]);
    // The 99 lies above every base and so ends the number at the first character that is no digit.
    unsigned digit = (c >= '0' && c <= '9') ? unsigned(c - '0') : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10) : 99;
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (negative) value = 0u - value;
  // Large values wrap: "3000000000" becomes -1294967296, which a caller's range check then sees as
  // negative.
  return static_cast<int32_t>(value);
}

int32_t IniInt(const IniFile& ini, std::string_view section, std::string_view key, int32_t fallback) {
  const IniEntry* e = FindEntry(ini, section, key);
  if (!e || e->value.empty()) return fallback;
  return ProfileIntFromText(e->value);
}
