// Replays saved inputs through a fuzz harness without the fuzzer: each file in a child
// process of its own, which must end normally within the cost every reader is held to
// (peak memory and processor time, see kLimits). Directories are read recursively, in name
// order.
//
//   fuzz_replay_X [--known-open LIST --root DIR] [--only-open] PATH...
//
// LIST names inputs (paths below DIR, one a line, # comments) whose faults are known and not
// yet mended. Without --only-open they are left out; with it only they run, each reported,
// and the run ends as skipped (exit 77): their outcome says nothing yet.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// No input of at most 1 MB may cost more than 256 MB peak memory or 2 s. Under the address
// sanitizer the memory is not the program's own (shadow, quarantine) and everything runs
// several times slower, so only a wider time bound holds there.
struct Limits {
  long rss_kb = 256 * 1024;
  double cpu_seconds = 2.0;
  unsigned wall_seconds = 60;  // a hang is cut off here
};

Limits ReadLimits() {
  Limits l;
  if (kSanitized) {
    l.rss_kb = 0;
    l.cpu_seconds = 20.0;
  }
  if (const char* v = std::getenv("PELFIN_REPLAY_RSS_MB")) l.rss_kb = std::atol(v) * 1024;
  if (const char* v = std::getenv("PELFIN_REPLAY_CPU_SECONDS")) l.cpu_seconds = std::atof(v);
  return l;
}

std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs one input in a child; empty when it passed, otherwise what went wrong.
std::string RunOne(const fs::path& file, const Limits& limits) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    alarm(limits.wall_seconds);
    const std::vector<uint8_t> bytes = ReadAll(file);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    std::exit(0);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return "lost the child process";
  const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  char cost[96];
  std::snprintf(cost, sizeof cost, " (%.2f s, %ld MB)", cpu, usage.ru_maxrss / 1024);
  if (WIFSIGNALED(status))
    return std::string(WTERMSIG(status) == SIGALRM ? "hung" : "crashed: ") +
           (WTERMSIG(status) == SIGALRM ? "" : strsignal(WTERMSIG(status))) + cost;
  if (WEXITSTATUS(status) != 0) return "exit status " + std::to_string(WEXITSTATUS(status)) + cost;
  if (limits.rss_kb > 0 && usage.ru_maxrss > limits.rss_kb) return std::string("too much memory") + cost;
  if (cpu > limits.cpu_seconds) return std::string("too slow") + cost;
  return {};
}

std::set<std::string> ReadKnownOpen(const fs::path& list, const fs::path& root, bool& sound) {
  std::set<std::string> open;
  std::ifstream in(list);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", list.c_str());
    sound = false;
  }
  for (std::string line; std::getline(in, line);) {
    line.erase(std::find(line.begin(), line.end(), '#'), line.end());
    line.erase(line.find_last_not_of(" \t\r") + 1);
    line.erase(0, line.find_first_not_of(" \t"));
    if (line.empty()) continue;
    const fs::path p = fs::weakly_canonical(root / line);
    if (!fs::is_regular_file(p)) {
      std::fprintf(stderr, "%s names a missing file: %s\n", list.c_str(), line.c_str());
      sound = false;
    }
    open.insert(p.string());
  }
  return open;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path list, root = ".";
  bool only_open = false;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--known-open" && i + 1 < argc) list = argv[++i];
    else if (a == "--root" && i + 1 < argc) root = argv[++i];
    else if (a == "--only-open") only_open = true;
    else inputs.emplace_back(a);
  }
  bool sound = true;
  const std::set<std::string> open = list.empty() ? std::set<std::string>{} : ReadKnownOpen(list, root, sound);

  std::vector<fs::path> files;
  for (const fs::path& in : inputs) {
    if (fs::is_directory(in)) {
      for (const auto& e : fs::recursive_directory_iterator(in))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
    } else if (fs::is_regular_file(in)) {
      files.push_back(in);
    } else {
      std::fprintf(stderr, "no such input: %s\n", in.c_str());
      sound = false;
    }
  }
  std::sort(files.begin(), files.end());

  const Limits limits = ReadLimits();
  int ran = 0, failed = 0, open_ran = 0;
  for (const fs::path& f : files) {
    const bool is_open = open.count(fs::weakly_canonical(f).string()) > 0;
    if (is_open != only_open) continue;
    const std::string fault = RunOne(f, limits);
    ++ran;
    if (is_open) {
      ++open_ran;
      std::printf("SKIPPED (known open) %s: %s\n", f.c_str(),
                  !fault.empty() ? fault.c_str()
                  : kSanitized ? "passes now; take it off the known-open list"
                               : "passes in this build (no sanitizers, no malloc limit: check with make test-sanitize or the fuzz build)");
    } else if (!fault.empty()) {
      ++failed;
      std::printf("FAILED %s: %s\n", f.c_str(), fault.c_str());
    }
  }
  std::printf("%d inputs replayed, %d failed\n", ran, failed);
  if (!sound || failed > 0) return 1;
  if (only_open && open_ran > 0) return 77;
  if (ran == 0) {
    std::printf("nothing to replay\n");
    return 77;
  }
  return 0;
}
