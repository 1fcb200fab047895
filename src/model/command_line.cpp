/*
 * Reads leading two-character options into flags, then joins the remaining arguments into one
 * path.
 */
#include "model/command_line.h"

CommandLineOptions ReadCommandLineOptions(const std::vector<std::string>& args) {
  CommandLineOptions options;
  std::size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A longer word such as "-save" already starts the path.
    if (a.size() != 2 || a[0] != '-') break;
    // Setting bit 0x20 lowers a letter: 'S' (0x53) becomes 's' (0x73).
    char letter = static_cast<char>(a[1] | 0x20);
    if (letter == 's') options.small_screen = true;
    else if (letter == 'i') options.install_mode = true;
    // any other one-letter option is ignored
  }
  std::string path;
  for (; i < args.size(); ++i) {
    if (!path.empty()) path += ' ';
    path += args[i];
  }
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"')
    path = path.substr(1, path.size() - 2);
  options.work_file = path;
  return options;
}
