// Which widgets the key filter leaves their keys to: text fields of every kind, and the
// system's own windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>

#include "app/shell/key_filter.h"

namespace {

TEST(FocusOfKey, TextFieldsAndSystemWindowsKeepTheirKeys) {
  // FocusOfKey is given a receiver, and a widget left focused by an earlier test could sway its
  // answer, so the focus is cleared and checked first.
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  ASSERT_EQ(QApplication::focusWidget(), nullptr) << "the receiver alone must decide";
  // These three act as parents in the cases below and delete the widgets made in them. They are
  // declared before the table because its lambdas hold them by reference.
  QDialog own;
  QMessageBox box;
  QFileDialog files;
  // With the native dialog Qt need not build widgets of its own, and findChild would have no line
  // edit to return.
  files.setOption(QFileDialog::DontUseNativeDialog);
  struct Case {
    const char* name;
    std::function<QWidget*()> make;
    // The two flags are independent: a field of the file dialog sets both, a button of the message
    // box sets just the second.
    bool text_field, system_window;
  } cases[] = {
      {"line edit", [&] { return new QLineEdit(&own); }, true, false},
      {"plain text edit", [&] { return new QPlainTextEdit(&own); }, true, false},
      {"spin box", [&] { return new QSpinBox(&own); }, true, false},
      {"the line edit inside a spin box", [&] { return (new QSpinBox(&own))->findChild<QLineEdit*>(); }, true, false},
      {"editable combo box", [&] { auto* c = new QComboBox(&own); c->setEditable(true); return c; }, true, false},
      {"list-only combo box", [&] { return new QComboBox(&own); }, false, false},
      {"push button", [&] { return new QPushButton(&own); }, false, false},
      {"the program's own dialog", [&] { return &own; }, false, false},
      {"a button of a message box", [&] { return new QPushButton(&box); }, false, true},
      {"a field of a file dialog", [&] { return files.findChild<QLineEdit*>(); }, true, true},
  };
  for (const Case& c : cases) {
    QWidget* w = c.make();
    ASSERT_NE(w, nullptr) << c.name;
    KeyFocus f = FocusOfKey(w);
    EXPECT_EQ(f.in_text_field, c.text_field) << c.name;
    EXPECT_EQ(f.in_system_dialog, c.system_window) << c.name;
  }
  // A null receiver is accepted and, with no focus widget to fall back on, counts as no text
  // field.
  EXPECT_FALSE(FocusOfKey(nullptr).in_text_field);
}

}  // namespace
