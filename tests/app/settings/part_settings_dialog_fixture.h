#pragma once
// A design-board stand, its program folder (catalogue and a small grain sheet) and the two
// settings dialogs with scripted colour and wood-grain answers, for tests that type into the
// real controls (offscreen; the program's QApplication comes from qt_environment.cpp).

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <fstream>
#include <vector>

#include "app/settings/part_settings_dialogs.h"
#include "model/catalogue.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

// The colour of grain pattern n in the fixture sheet of 4 x 2 cells.
inline QColor FixtureGrainColour(int n) { return QColor(30 * n, 160, 90); }

struct DialogRecordingHooks : PartSettingsHooks {
  std::vector<int> rebuilt;
  int renders = 0;
  void Render() override { ++renders; }
  void RebuildAndRender(int part) override { rebuilt.push_back(part); }
};

struct DialogFixture {
  TempDir dir;
  StandParams params{};
  bool unsaved = false;
  int selected_part = -1;
  int work_mode = 2;
  DialogRecordingHooks recording;
  PartSettingsHooks* hooks = &recording;
  FakeHost host;
  GrainSheet sheet;
  std::deque<std::optional<uint32_t>> colour_answers;
  std::deque<std::optional<int>> grain_answers;
  std::vector<uint32_t> colours_asked;
  std::vector<int> grains_asked;
  std::vector<std::string> statuses;  // what the dialogs put into the status bar, "" clearing
  QWidget owner;
  std::unique_ptr<PartSettingsDialogs> dialogs;

  explicit DialogFixture(const char* catalogue = "[board]\npos_z=2\n", int stand_type = 1) {
    std::ofstream(dir / kCatalogueFileName) << catalogue;
    params = StandFromCatalogueText(catalogue, stand_type);
    std::filesystem::create_directories(dir / "Pelfin_texture");
    QImage picture(4 * 46, 2 * 28, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixelColor(x, y, FixtureGrainColour((y / 28) * 4 + x / 46 + 1));
    picture.save(QString::fromStdString((dir / "Pelfin_texture" / "0.bmp").string()), "BMP");
    owner.resize(400, 300);
    MakeDialogs();
  }

  void MakeDialogs() {
    PartSettingsLinks links;
    links.params = &params;
    links.unsaved_changes = &unsaved;
    links.selected_part = &selected_part;
    links.work_mode = &work_mode;
    links.program_folder = dir.path();
    links.hooks = hooks;
    links.host = &host;
    links.grain_sheet = &sheet;
    links.ask_colour = [this](uint32_t initial, QWidget*) {
      colours_asked.push_back(initial);
      auto a = colour_answers.empty() ? std::nullopt : colour_answers.front();
      if (!colour_answers.empty()) colour_answers.pop_front();
      return a;
    };
    links.ask_grain = [this](const GrainSheet&, int pattern, QWidget*) {
      grains_asked.push_back(pattern);
      auto a = grain_answers.empty() ? std::nullopt : grain_answers.front();
      if (!grain_answers.empty()) grain_answers.pop_front();
      return a;
    };
    links.show_status = [this](const std::string& text) { statuses.push_back(text); };
    dialogs = std::make_unique<PartSettingsDialogs>(links, &owner);
  }

  CBaseSettingsDlg& OpenBase(int part = kPartBase) {
    dialogs->OpenPartSettings(part);
    return *dialogs->baseDialog();
  }
  CBoardSettingsDlg& OpenBoard(int board) {
    dialogs->OpenPartSettings(board);
    return *dialogs->boardDialog();
  }
};

// Replaces the text of a box the way the pupil does: select all, then type key by key.
inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}
