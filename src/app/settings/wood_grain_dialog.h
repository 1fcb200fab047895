#pragma once
// Dialog 138 "木目選択": the grain sample sheet with the selected pattern framed; a click or
// the arrow keys pick a pattern, OK (or Enter) returns it.

#include <QDialog>
#include <QPushButton>

#include "preview3d/grain_sheet.h"

class CWoodGrainDlg : public QDialog {
  Q_OBJECT
 public:
  CWoodGrainDlg(const GrainSheet& sheet, int pattern, QWidget* parent);
  int pattern() const { return pattern_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  const GrainSheet& sheet_;
  int pattern_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
