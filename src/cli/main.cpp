// pelfin-cli: the program's core without windows, for batch work and tests.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_command.h"

int main(int argc, char** argv) {
  // The user's locale, as the desktop program runs (QApplication sets it there): the core
  // behaves here as it does there, and its numbers do not follow the locale in either.
  std::setlocale(LC_ALL, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << "usage:\n";
    for (const CliCommand& c : CliCommands()) std::cout << "  pelfin-cli " << c.usage << "\n";
    return args.empty() ? 2 : 0;
  }
  std::string name = args[0];
  args.erase(args.begin());
  for (const CliCommand& c : CliCommands())
    if (name == c.name) return c.run(args, argv[0]);
  return CliFail("unknown command \"" + name + "\" (see pelfin-cli --help)");
}
