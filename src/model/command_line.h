#pragma once
// The program's command line: -s (small screen), -i (install mode), then a work file.

#include <filesystem>
#include <string>
#include <vector>

struct CommandLineOptions {
  bool small_screen = false;
  bool install_mode = false;
  std::filesystem::path work_file;  // empty when none was named
};

// `args` are the arguments after the program name. Options come first, in any case and
// order; every argument from the first non-option on is the path (arguments that a shell
// split at blanks are joined again with one blank). A path in literal quotes loses them.
CommandLineOptions ReadCommandLineOptions(const std::vector<std::string>& args);
