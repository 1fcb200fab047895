#pragma once
// Dialog 144: the front or back design board (前/後ﾃﾞｻﾞｲﾝ板).

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/settings/part_settings_dialog.h"
#include "preview3d/part_settings_board.h"

class CBoardSettingsDlg : public PartSettingsDialog {
  Q_OBJECT
 public:
  CBoardSettingsDlg(const PartSettingsLinks& links, QWidget* owner);
  // Fills every control for board 0 (front) or 1 (back) from the record.
  void Initialise(int board);
  // One 0.1 cm step of the selected board (the buttons, and the arrow keys through the
  // program's key filter); then the X and Z boxes show where it is.
  void MoveBoard(MoveDirection direction);
  // Writes the board's position into the X and Z boxes without their handlers reacting.
  void ShowPosition();
  void SettleBoxes() override { ShowPosition(); }

  QPushButton* moveButton(MoveDirection d) const;
  QCheckBox* reversedBox() const { return reversed_; }
  QCheckBox* outsideBox() const { return outside_; }
  PartNumberBox* xEdit() const { return x_; }
  PartNumberBox* zEdit() const { return z_; }
  QPushButton* resetButton() const { return reset_; }

 private:
  void FlagsClicked();
  void PositionTyped(BoardAxis axis, const QString& text);
  // Up or Down in the X or Z box: one step along that axis, as the move buttons do.
  void PositionStepped(BoardAxis axis, int delta);
  void ResetClicked();

  QPushButton* up_;
  QPushButton* down_;
  QPushButton* left_;
  QPushButton* right_;
  QCheckBox* reversed_;
  QCheckBox* outside_;
  QPushButton* reset_;
  PartNumberBox* x_;
  PartNumberBox* z_;
};
