#pragma once
// Dialog 144: the front or back design board (前/後ﾃﾞｻﾞｲﾝ板).

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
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

  QPushButton* moveButton(MoveDirection d) const;
  QCheckBox* reversedBox() const { return reversed_; }
  QCheckBox* outsideBox() const { return outside_; }
  QLineEdit* xEdit() const { return x_; }
  QLineEdit* zEdit() const { return z_; }
  QPushButton* resetButton() const { return reset_; }

 private:
  void FlagsClicked();
  void PositionTyped(BoardAxis axis, const QString& text);
  void ResetClicked();

  bool showing_position_ = false;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* left_;
  QPushButton* right_;
  QCheckBox* reversed_;
  QCheckBox* outside_;
  QPushButton* reset_;
  QLineEdit* x_;
  QLineEdit* z_;
};
