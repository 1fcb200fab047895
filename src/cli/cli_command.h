#pragma once
// pelfin-cli subcommands register themselves here; main() dispatches by name.

#include <string>
#include <vector>

struct CliCommand {
  const char* name;
  const char* usage;  // one line, after "pelfin-cli "
  int (*run)(const std::vector<std::string>& args, const char* argv0);
};

bool RegisterCliCommand(const CliCommand& command);
const std::vector<CliCommand>& CliCommands();

// Prints "pelfin-cli: <text>" on stderr and returns the exit code 1.
int CliFail(const std::string& text);

// The value after `flag` in args (e.g. "--type"), or `fallback`; removes both from args.
std::string TakeOption(std::vector<std::string>& args, const std::string& flag,
                       const std::string& fallback = "");
// Whether the flag is there; removes it.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag);
