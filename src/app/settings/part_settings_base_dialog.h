#pragma once
// Dialog 143: the base (台座) and, in its second form, the square pillar (支柱材).

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "app/settings/part_settings_dialog.h"

class CBaseSettingsDlg : public PartSettingsDialog {
  Q_OBJECT
 public:
  CBaseSettingsDlg(const PartSettingsLinks& links, QWidget* owner);
  // Fills every control for part 2 (base) or 3 (pillar) from the record.
  void Initialise(int part);
  void SettleBoxes() override;

  QCheckBox* chamferBox() const { return chamfer_; }
  QCheckBox* straightBox() const { return straight_; }
  QCheckBox* curveBox() const { return curve_; }
  PartNumberBox* sizeEdit() const { return size_; }
  PartSpinButtons* spin() const { return spin_; }

 private:
  void CornerCheckClicked(bool clicked_straight);
  void SizeTextChanged(const QString& text);
  void SpinStepped(int delta);
  void EnableSize(bool enabled);

  bool initialised_ = false;
  QCheckBox* chamfer_;
  QCheckBox* straight_;
  QCheckBox* curve_;
  QGroupBox* corner_group_;
  QLabel* size_label_;
  PartNumberBox* size_;
  PartSpinButtons* spin_;
};
