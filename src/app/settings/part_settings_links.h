#pragma once
// What the settings dialogs work on: the record and the shell's state they change, the
// program folder (catalogue, grain pictures), the preview hooks, the host for questions,
// and the colour and wood-grain dialogs (replaceable, so tests can answer them).

#include <QAction>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/host.h"
#include "model/stand_params.h"
#include "preview3d/grain_sheet.h"
#include "preview3d/part_settings.h"

struct PartSettingsLinks {
  StandParams* params = nullptr;
  bool* unsaved_changes = nullptr;
  int* selected_part = nullptr;
  int* work_mode = nullptr;
  std::filesystem::path program_folder;
  PartSettingsHooks* hooks = nullptr;
  Host* host = nullptr;
  GrainSheet* grain_sheet = nullptr;  // the program's one sample sheet

  // The platform's colour dialog: the chosen COLORREF, nothing when cancelled.
  std::function<std::optional<uint32_t>(uint32_t initial, QWidget* parent)> ask_colour;
  // The wood-grain dialog: the chosen pattern after OK, nothing after Cancel.
  std::function<std::optional<int>(const GrainSheet& sheet, int pattern, QWidget* parent)> ask_grain;
  // SelectedPart changed (a dialog opened or closed): the frame updates its part buttons.
  std::function<void()> selection_changed;
  // A text for the main window's status bar (why a typed number is refused); empty clears it.
  std::function<void(const std::string& text)> show_status;
  // The program's shortcut keys (the main window's accelerators), which work in the dialogs too.
  std::vector<QAction*> shortcuts;
};

// The real dialogs: QColorDialog and CWoodGrainDlg, both modal.
std::optional<uint32_t> AskColourWithDialog(uint32_t initial, QWidget* parent);
std::optional<int> AskGrainWithDialog(const GrainSheet& sheet, int pattern, QWidget* parent);
