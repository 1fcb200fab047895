#pragma once
// What the fuzz harnesses share: a Qt application for the code that draws text or goes
// through QImage, a private folder for the inputs that readers take by name, and the data
// folder of the source tree (catalogue, layout, wood grains).

#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

// One QGuiApplication for the whole process, made on first use on the offscreen platform.
inline void EnsureGuiApp() {
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "pelfin-fuzz";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// A folder of this process's own, removed when the process ends normally.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelfin-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(Scratch(), e);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// The input written to `name` in the scratch folder.
inline std::filesystem::path WriteInput(const uint8_t* data, std::size_t size, std::string_view name) {
  std::filesystem::path file = Scratch() / std::string(name);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  if (!out) std::abort();
  return file;
}

inline std::filesystem::path SourceData() { return PELFIN_SOURCE_DATA; }

// A property the code under test broke: reported like a crash, so the fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
