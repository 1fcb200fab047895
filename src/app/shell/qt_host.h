#pragma once
// The Host of the desktop program: Qt message boxes and file dialogs.

#include <QString>
#include <QStringList>

#include "model/host.h"

class QWidget;

class QtHost : public Host {
 public:
  explicit QtHost(QWidget* parent) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  MessageAnswer ShowMessage(int id, MessageButtons buttons) override;
  MessageAnswer ShowText(const std::string& text, MessageButtons buttons) override;
  MessageAnswer ShowMessageAbout(int id, const std::string& detail, MessageButtons buttons) override;
  int AskChoice(const std::string& text, const std::vector<std::string>& buttons) override;
  std::filesystem::path AskFile(const FileDialogRequest& r) override;

 private:
  QWidget* parent_;
};

// "desc|*.a;*.b|desc2|*.c||" as Qt name filters ("desc (*.a *.b)").
QStringList QtNameFilters(const std::string& filter);
// The first extension of a Qt name filter ("GIF (*.gif)" -> "gif"); the default without one.
QString FilterExtension(const QString& name_filter, const QString& default_extension);
