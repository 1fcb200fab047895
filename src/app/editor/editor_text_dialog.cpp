/*
 * Asks for one line of text and whether it runs vertically, and lets the user change the text font
 * on the way. The caller reads text() and vertical() after OK; the font is worked on in place
 * through font_, a reference that must outlive the dialog.
 */
#include "app/editor/editor_text_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/dialog_units.h"
#include "editor/text_font.h"
#include "model/string_table.h"

CTextInputDlg::CTextInputDlg(TextLogFont& text_font, EditorHost& host, QWidget* parent)
    : QDialog(parent), font_(text_font), host_(host) {
  setObjectName("textInputDialog");
  setWindowTitle(QString::fromStdString(ResourceString("dialog.139")));
  setFont(DialogFont());
  // font() is the dialog's own interface font, not text_font; it must be set before the units are
  // taken from it.
  const DialogUnits du = DialogUnitsOf(font());
  setFixedSize(du.X(187), du.Y(93));
  EnsureDefaultFont(font_);

  auto* label = new QLabel("文字列", this);
  label->setGeometry(du.Rect(7, 19, 35, 9));
  edit_ = new QLineEdit(this);
  edit_->setObjectName("textEdit");
  edit_->setGeometry(du.Rect(51, 17, 120, 14));
  auto* font_button = new QPushButton("ﾌｫﾝﾄ選択", this);
  font_button->setObjectName("fontButton");
  font_button->setGeometry(du.Rect(70, 39, 54, 15));
  // Otherwise Enter would press this button instead of OK while it has the focus.
  font_button->setAutoDefault(false);
  vertical_ = new QCheckBox("縦書", this);
  vertical_->setObjectName("verticalCheck");
  vertical_->setGeometry(du.Rect(13, 43, 43, 10));
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("okButton");
  ok_->setGeometry(du.Rect(73, 72, 50, 14));
  ok_->setDefault(true);
  // The field starts empty and sends no textChanged for that, so OK is disabled by hand. A single
  // space is enough to enable it.
  ok_->setEnabled(false);
  auto* cancel = new QPushButton("ｷｬﾝｾﾙ", this);
  cancel->setObjectName("cancelButton");
  cancel->setGeometry(du.Rect(130, 72, 50, 14));
  cancel->setAutoDefault(false);

  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& t) { ok_->setEnabled(!t.isEmpty()); });
  connect(font_button, &QPushButton::clicked, this, [this] {
    ChooseTextFont(font_, host_);
    edit_->setFocus();
  });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  edit_->setFocus();
}

std::string CTextInputDlg::text() const { return edit_->text().toStdString(); }
bool CTextInputDlg::vertical() const { return vertical_->isChecked(); }
void CTextInputDlg::SetVertical(bool v) { vertical_->setChecked(v); }
