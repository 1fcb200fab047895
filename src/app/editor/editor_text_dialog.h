#pragma once
// Dialog 139 "文字入力": a line of text, vertical writing, and the font button.

#include <QDialog>
#include <string>

struct TextLogFont;
class EditorHost;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CTextInputDlg : public QDialog {
  Q_OBJECT
 public:
  // The font button runs ChooseTextFont on `font` through `host`.
  CTextInputDlg(TextLogFont& font, EditorHost& host, QWidget* parent);

  std::string text() const;
  bool vertical() const;
  void SetVertical(bool v);

 private:
  TextLogFont& font_;
  EditorHost& host_;
  QLineEdit* edit_;      // 1022
  QCheckBox* vertical_;  // 1024
  QPushButton* ok_;      // 1
};
