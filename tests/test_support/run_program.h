#pragma once
// Runs one of the built programs (they lie beside the test binaries) and collects what it said.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProgramResult {
  int exit_code = -1;
  std::string out;
  std::string err;
  long peak_rss_kb = 0;      // the program's largest resident size (counting the moment after
                             // the fork, when it was as large as the caller)
  double cpu_seconds = 0;    // user and system time it took
};

inline std::filesystem::path BuiltProgram(const std::string& name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// This process's environment without the locale's variables (LANG, LANGUAGE, LC_*): a program
// given it runs in the C locale, as on a machine where no locale is set.
inline std::vector<std::string> EnvironmentWithoutLocale() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string key = entry.substr(0, entry.find('='));
    if (key == "LANG" || key == "LANGUAGE" || key.rfind("LC_", 0) == 0) continue;
    env.push_back(entry);
  }
  return env;
}

// Runs the program with the arguments; with `env`, in that environment instead of this one's.
inline ProgramResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                                const std::vector<std::string>* env = nullptr) {
  std::string base = (std::filesystem::temp_directory_path() /
                      ("pelfin-run-" + std::to_string(getpid()))).string();
  std::string out_path = base + ".out", err_path = base + ".err";
  ProgramResult r;
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(out_path.c_str(), "w", stdout) || !freopen(err_path.c_str(), "w", stderr)) _exit(127);
    std::string exe = BuiltProgram(name).string();
    std::vector<char*> argv{exe.data()};
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (env) {
      std::vector<std::string> env_copy = *env;
      std::vector<char*> envp;
      for (std::string& e : env_copy) envp.push_back(e.data());
      envp.push_back(nullptr);
      execve(exe.c_str(), argv.data(), envp.data());
    } else {
      execv(exe.c_str(), argv.data());
    }
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  r.peak_rss_kb = usage.ru_maxrss;
  r.cpu_seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  auto slurp = [](const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(p);
    return s.str();
  };
  r.out = slurp(out_path);
  r.err = slurp(err_path);
  return r;
}
