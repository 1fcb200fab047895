/*
 * Commands found in other source files push themselves into one shared list through static
 * initialisers. The option helpers strip what they recognise from the caller's own copy of the
 * arguments, so whatever is left can be counted as positional.
 */
#include "cli/cli_command.h"

#include <algorithm>
#include <iostream>

namespace {
// A function-local static is built on first use, so registrations from other files find a live
// vector whatever order their initialisers run in.
std::vector<CliCommand>& Registry() {
  static std::vector<CliCommand> commands;
  return commands;
}
}  // namespace

bool RegisterCliCommand(const CliCommand& command) {
  Registry().push_back(command);
  return true;
}

const std::vector<CliCommand>& CliCommands() { return Registry(); }

int CliFail(const std::string& text) {
  std::cerr << "pelfin-cli: " << text << "\n";
  return 1;
}

std::string TakeOption(std::vector<std::string>& args, const std::string& flag,
                       const std::string& fallback) {
  auto it = std::find(args.begin(), args.end(), flag);
  // A flag in last place has no value: it counts as not given and stays in args, where a caller's
  // count check can catch it.
  if (it == args.end() || it + 1 == args.end()) return fallback;
  std::string value = *(it + 1);
  args.erase(it, it + 2);
  return value;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
  auto it = std::find(args.begin(), args.end(), flag);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}
