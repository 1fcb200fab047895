#pragma once
// CTypeSelectDlg: the picture with clickable regions that chooses what to make at start-up.

#include <QDialog>
#include <QImage>
#include <filesystem>

#include "app/shell/type_select_logic.h"
#include "model/host.h"

class QPushButton;

class CTypeSelectDlg : public QDialog {
  Q_OBJECT
 public:
  // `start_result` is 1 in install mode, 0 otherwise; the install row shows only then.
  // `program_folder` holds the menu picture; `installer` is what the install button starts
  // (InstallerPath); empty leaves the button disabled, as for an installed program.
  CTypeSelectDlg(int start_result, const std::filesystem::path& program_folder,
                 std::filesystem::path installer, Host& host, QWidget* parent = nullptr);
  // Shows the dialog modally and returns its result: the stand type, 0 when a work file
  // was chosen (see ChosenWorkFile), -1 to quit. A missing picture shows
  // msg::kCannotReadMenuPicture, then -1.
  int Run();
  const std::filesystem::path& ChosenWorkFile() const { return chosen_; }
  const TypeSelectState& State() const { return state_; }
  bool PictureLoaded() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  // Arrows move the keyboard among the regions, Enter and Space choose the region it is on.
  void keyPressEvent(QKeyEvent*) override;
  // Tab and Shift+Tab go through the regions, then to the install button when it shows.
  bool focusNextPrevChild(bool next) override;
  // The keyboard's frame follows the focus between the picture and the install button.
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void reject() override;

 private:
  void Act(TypeSelectAction action);
  void Install();
  void EndDialog();

  TypeSelectState state_;
  QImage picture_;
  std::filesystem::path program_folder_;
  std::filesystem::path installer_;
  std::filesystem::path chosen_;
  Host& host_;
  QPushButton* install_ = nullptr;
};
