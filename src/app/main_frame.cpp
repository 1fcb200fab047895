/*
 * Sizes the main window at creation and builds its title, putting the untitled text in place of an
 * empty path.
 */
#include "app/main_frame.h"

#include "model/string_table.h"

QString WindowTitleFor(const QString& work_path) {
  QString name = work_path.isEmpty() ? QString::fromStdString(ResourceString("app.untitled")) : work_path;
  return name + " - " + QString::fromStdString(ApplicationTitle());
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  resize(850, 690);
  setWindowTitle(WindowTitleFor(QString()));
}
