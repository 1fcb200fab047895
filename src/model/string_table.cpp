/*
 * Looks up interface texts in a map parsed once from the embedded table, and fills values into
 * patterns. Numeric ids become decimal keys and go through ResourceString, so an unknown id gives
 * the same empty string as an unknown key. A command's string is split at its first line break.
 */
#include "model/string_table.h"

#include <map>

std::string_view EmbeddedStringTable();  // generated from res/strings.tsv

namespace {

std::string Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash before any other character, or at the very end, is copied unchanged.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

const std::map<std::string, std::string, std::less<>>& Table() {
  // Built on the first call and kept until the program exits, so references handed out by
  // ResourceString stay valid.
  static const auto table = [] {
    std::map<std::string, std::string, std::less<>> t;
    std::string_view text = EmbeddedStringTable();
    while (!text.empty()) {
      std::size_t eol = text.find('\n');
      // For a last line without a line break eol is npos, and substr then takes the rest.
      std::string_view line = text.substr(0, eol);
      text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
      if (line.empty() || line.front() == '#') continue;
      std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) continue;
      std::string_view value = line.substr(tab + 1);
      value = value.substr(0, value.find('\t'));  // a message's name follows its text
      // emplace keeps the first entry when a key occurs twice.
      t.emplace(std::string(line.substr(0, tab)), Unescape(value));
    }
    return t;
  }();
  return table;
}

}  // namespace

const std::string& ResourceString(std::string_view key) {
  static const std::string empty;
  auto it = Table().find(key);
  return it == Table().end() ? empty : it->second;
}

const std::string& MessageText(int id) { return ResourceString(std::to_string(id)); }

std::string CommandPrompt(int id) {
  const std::string& s = MessageText(id);
  return s.substr(0, s.find('\n'));
}

std::string CommandTooltip(int id) {
  const std::string& s = MessageText(id);
  std::size_t nl = s.find('\n');
  return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

const std::string& ApplicationTitle() { return ResourceString("app.title"); }

std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char d = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // Only one digit is read, so "%10" is the first value followed by "0".
    if (pattern[i] == '%' && d >= '1' && d <= '9' && static_cast<std::size_t>(d - '1') < values.size()) {
      out += *(values.begin() + (d - '1'));
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
