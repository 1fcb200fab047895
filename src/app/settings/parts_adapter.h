/*
 * Declares the port through which the shell reaches the settings dialogs; most calls go straight
 * on to PartSettingsDialogs.
 */
#pragma once
// The part settings dialogs wired into the shell.

#include <memory>

#include "app/module_ports.h"
#include "app/settings/part_settings_dialogs.h"
#include "editor/outline.h"
#include "preview3d/grain_sheet.h"

class PelfinApp;

class PartsAdapter : public PartsPort {
 public:
  // `outlines` tell whether a board has a traced outline (may be null).
  PartsAdapter(PelfinApp& app, const BoardOutlines* outlines);
  ~PartsAdapter() override;
  void OpenPartSettings(int part, int& selected_part, QWidget* parent) override;
  bool BoardSettingsOpen() const override { return dialogs_->BoardSettingsExists(); }
  void MoveBoard(int direction) override { dialogs_->MoveBoard(direction); }
  void DestroyBoardSettings() override { dialogs_->DestroyBoardSettings(); }
  // Deletes the design-board dialog too, not just the base one.
  void DestroyBaseSettings() override { dialogs_->DestroyAll(); }
  // Empties the sheet in place, so the grain_sheet pointer held by the dialogs stays valid.
  void ReleaseWoodGrain() override { grain_ = GrainSheet{}; }
  void WorkReplaced() override { dialogs_->HideAll(); }
  void SettleTypedValues() override { dialogs_->SettleBoxes(); }

 private:
  class Hooks;
  std::unique_ptr<Hooks> hooks_;
  GrainSheet grain_;
  // Declared last and so destroyed first: the dialogs hold raw pointers to hooks_ and grain_.
  std::unique_ptr<PartSettingsDialogs> dialogs_;
};
