#pragma once
// Dialog 142 "白黒変換": the threshold slider, the invert box and the live preview, which
// the canvas shows in place of the board while the dialog is open.

#include <QDialog>
#include <functional>

class MonochromeControl;
class QCheckBox;
class QScrollBar;

class CMonochromeDlg : public QDialog {
  Q_OBJECT
 public:
  // `repaint` redraws the canvas after each change of the preview.
  CMonochromeDlg(MonochromeControl& control, std::function<void()> repaint, QWidget* parent);

  QScrollBar* ScrollBar() const { return scroll_; }
  QCheckBox* InvertBox() const { return invert_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Changed();

  MonochromeControl& control_;
  std::function<void()> repaint_;
  QScrollBar* scroll_;  // 1045
  QCheckBox* invert_;   // 1046
};
