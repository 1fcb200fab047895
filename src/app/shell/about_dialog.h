#pragma once
// CAboutDlg: the program's icon, product and version lines, and OK.

#include <QDialog>

class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

// The program icon (the stand), drawn by the program.
QIcon ProgramIcon();
