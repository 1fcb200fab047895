/*
 * Keeps one settings dialog for board parts and one for base parts, each made when first needed
 * and reused after that. Opening a part writes the mode and selection through the links before
 * rendering, then fills and shows the dialog. The selection callback runs last, when that state is
 * settled.
 */
#include "app/part_settings_dialogs.h"

PartSettingsDialogs::PartSettingsDialogs(const PartSettingsLinks& links, QWidget* owner)
    : links_(links), owner_(owner) {}

PartSettingsDialogs::~PartSettingsDialogs() { DestroyAll(); }

void PartSettingsDialogs::OpenPartSettings(int part) {
  if (!IsBoardPart(part) && !IsBasePart(part)) return;
  if (links_.work_mode) *links_.work_mode = 1;
  if (links_.selected_part) *links_.selected_part = part;
  if (links_.hooks) links_.hooks->Render();

  PartSettingsDialog* shown = nullptr;
  if (IsBasePart(part)) {
    if (!base_) base_ = new CBaseSettingsDlg(links_, owner_);
    // A dialog already open for one part is hidden while it is refilled for another.
    base_->hide();
    base_->Initialise(part);
    shown = base_;
  } else {
    if (!board_) board_ = new CBoardSettingsDlg(links_, owner_);
    board_->hide();
    board_->Initialise(part);
    shown = board_;
  }
  shown->show();
  shown->raise();
  shown->activateWindow();
  if (links_.selection_changed) links_.selection_changed();
}

void PartSettingsDialogs::MoveBoard(int direction) {
  if (!board_ || direction < 1 || direction > 4) return;
  board_->MoveBoard(static_cast<MoveDirection>(direction));
}

void PartSettingsDialogs::DestroyBoardSettings() {
  // Deleting null does nothing, so this also works before any opening.
  delete board_.data();
  board_ = nullptr;
}

void PartSettingsDialogs::DestroyAll() {
  DestroyBoardSettings();
  delete base_.data();
  base_ = nullptr;
}

void PartSettingsDialogs::HideAll() {
  if (base_) base_->hide();
  if (board_) board_->hide();
  if (links_.selection_changed) links_.selection_changed();
}
