#pragma once
// The settings dialogs of the stand's parts as the main frame uses them: one object of each
// kind, kept for the run (the design-board one until the program leaves 3D preview mode).

#include <QPointer>

#include "app/settings/part_settings_base_dialog.h"
#include "app/settings/part_settings_board_dialog.h"
#include "app/settings/part_settings_links.h"

class PartSettingsDialogs {
 public:
  // `owner` is the view window the dialogs belong to.
  PartSettingsDialogs(const PartSettingsLinks& links, QWidget* owner);
  ~PartSettingsDialogs();

  // Commands 32772 (0), 32773 (1), 32771 (2), 32818 (3): 3D preview mode, SelectedPart =
  // part, the preview rendered, and the part's dialog shown fresh from the record.
  void OpenPartSettings(int part);
  // Whether the design-board dialog object exists (the key filter's arrow-key condition).
  bool BoardSettingsExists() const { return !board_.isNull(); }
  // The arrow keys from the key filter: 1 left, 2 up, 3 right, 4 down.
  void MoveBoard(int direction);
  // Leaving 3D preview mode deletes the design-board dialog; the base dialog stays.
  void DestroyBoardSettings();
  // Shut-down.
  void DestroyAll();
  // The number boxes of both dialogs show the stored values again (before a command).
  void SettleBoxes();
  // A new or another work replaced the record (and SelectedPart went back to -1): the open
  // dialogs would show and edit the old work's values, so they are put away.
  void HideAll();

  CBaseSettingsDlg* baseDialog() const { return base_; }
  CBoardSettingsDlg* boardDialog() const { return board_; }

 private:
  PartSettingsLinks links_;
  QWidget* owner_;
  // Guarded: the owner window deletes its dialogs with itself.
  QPointer<CBaseSettingsDlg> base_;
  QPointer<CBoardSettingsDlg> board_;
};
