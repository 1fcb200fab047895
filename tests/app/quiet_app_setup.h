#pragma once
// The set-up of an application test that wires in only the modules it watches: a fake host,
// do-nothing modules for the rest (replace the ones the test needs), the shipped program
// folder, and a temporary folder and settings file of its own inside `dir`.

#include <QSettings>
#include <filesystem>
#include <memory>

#include "app/null_ports.h"
#include "app/pelfin_app.h"
#include "model/program_folders.h"
#include "test_support/fake_host.h"

inline AppSetup QuietAppSetup(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "tmp");
  AppSetup s;
  s.program_folder = ProgramFolder(nullptr);
  s.temp_folder = dir / "tmp";
  s.host = std::make_unique<FakeHost>();
  s.editor = std::make_unique<NullEditor>();
  s.preview = std::make_unique<NullPreview>();
  s.parts = std::make_unique<NullParts>();
  s.print = std::make_unique<NullPrint>();
  s.settings = std::make_unique<QSettings>(QString::fromStdString((dir / "settings.ini").string()), QSettings::IniFormat);
  return s;
}
