/*
 * Puts the program's questions to the user as modal Qt dialogs and hands back plain values: a
 * MessageAnswer, a button index or a path. Messages with standard buttons share RunMessageBox,
 * while AskChoice builds its own box for free captions. AskFile translates the filter text with
 * QtNameFilters and uses FilterExtension to keep the default suffix in step with the filter
 * chosen.
 */
#include "app/shell/qt_host.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "app/qt_text.h"
#include "model/string_table.h"

QStringList QtNameFilters(const std::string& filter) {
  QStringList parts = Utf8(filter).split('|');
  QStringList out;
  // Texts and patterns come in pairs: "GIF|*.gif|Pictures|*.bmp;*.jpg||" gives "GIF (*.gif)" and
  // "Pictures (*.bmp *.jpg)". The empty text after the closing bars ends the list, and a text
  // without a pattern is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out;
}

QString FilterExtension(const QString& name_filter, const QString& default_extension) {
  QRegularExpression first(R"(\(\*\.(\w+))");
  // Searching from the last bracket skips brackets in the description: "Pictures (small) (*.bmp
  // *.jpg)" gives bmp. "All (*.*)" has no word after the dot, so the default is returned.
  auto m = first.match(name_filter.mid(name_filter.lastIndexOf('(')));
  return m.hasMatch() ? m.captured(1) : default_extension;
}

namespace {

// A message box captioned with the application title; a plain notice gets the warning icon
// when it reports a failure, questions get the question icon.
MessageAnswer RunMessageBox(QWidget* parent, const QString& text, MessageButtons buttons,
                            QMessageBox::Icon notice_icon, const QString& name) {
  QMessageBox box(QMessageBox::NoIcon, Utf8(ApplicationTitle()), text, QMessageBox::NoButton, parent);
  switch (buttons) {
    case MessageButtons::ok:
      box.setIcon(notice_icon);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::ok_cancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::yes_no:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::yes_no_cancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  box.setObjectName(name);
  switch (box.exec()) {
    case QMessageBox::Ok: return MessageAnswer::ok;
    case QMessageBox::Yes: return MessageAnswer::yes;
    case QMessageBox::No: return MessageAnswer::no;
    // Closing a plain notice with Escape still gives ok, since Qt treats a box's single button as
    // its escape button.
    default: return MessageAnswer::cancel;
  }
}

}  // namespace

MessageAnswer QtHost::ShowMessage(int id, MessageButtons buttons) {
  return RunMessageBox(parent_, Utf8(MessageText(id)), buttons, QMessageBox::Warning,
                       "message_" + QString::number(id));
}

MessageAnswer QtHost::ShowMessageAbout(int id, const std::string& detail, MessageButtons buttons) {
  QString text = Utf8(MessageText(id));
  // The detail goes on a line of its own; an empty one leaves the text as ShowMessage would show
  // it.
  if (!detail.empty()) text += "\n" + Utf8(detail);
  return RunMessageBox(parent_, text, buttons, QMessageBox::Warning, "message_" + QString::number(id));
}

int QtHost::AskChoice(const std::string& text, const std::vector<std::string>& buttons) {
  QMessageBox box(QMessageBox::Question, Utf8(ApplicationTitle()), Utf8(text), QMessageBox::NoButton, parent_);
  box.setObjectName("message_choice");
  std::vector<QAbstractButton*> made;
  // The last caption gets the reject role, so Escape or closing the box counts as choosing it; the
  // first is the default for Enter.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    made.push_back(box.addButton(Utf8(buttons[i]), i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                                             : QMessageBox::AcceptRole));
  if (!made.empty()) box.setDefaultButton(qobject_cast<QPushButton*>(made.front()));
  box.exec();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (box.clickedButton() == made[i]) return static_cast<int>(i);
  // Reached when the clicked button is not one of the captions, as with an empty list, where Qt
  // supplies its own OK button.
  return -1;
}

MessageAnswer QtHost::ShowText(const std::string& text, MessageButtons buttons) {
  return RunMessageBox(parent_, Utf8(text), buttons, QMessageBox::Information, "message_text");
}

std::filesystem::path QtHost::AskFile(const FileDialogRequest& r) {
  QFileDialog dialog(parent_);
  // Set before the other properties, because it decides which kind of dialog they apply to.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setObjectName(r.save ? "saveFileDialog" : "openFileDialog");
  dialog.setWindowTitle(QString::fromUtf8(r.save ? "名前を付けて保存" : "ファイルを開く"));
  dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(QtNameFilters(r.filter));
  // The list shows the program's own filter texts; the patterns Qt needs stay hidden.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // A name typed without an extension gets the chosen filter's, before the overwrite question.
  const QString default_extension = Utf8(r.default_extension);
  // Holds until the user picks a filter, since filterSelected reports only such a pick.
  dialog.setDefaultSuffix(default_extension);
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString&) {
    // The whole filter with its patterns (the signal carries the text shown).
    dialog.setDefaultSuffix(FilterExtension(dialog.selectedNameFilter(), default_extension));
  });
  if (!r.initial.empty()) {
    QFileInfo initial(QString::fromStdString(r.initial.string()));
    // A folder is just opened; for anything else its folder is opened and the name filled in,
    // which when saving need not exist yet.
    if (initial.isDir()) {
      dialog.setDirectory(initial.absoluteFilePath());
    } else {
      dialog.setDirectory(initial.absolutePath());
      dialog.selectFile(initial.fileName());
    }
  }
  // An empty path tells the caller that the user cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}
