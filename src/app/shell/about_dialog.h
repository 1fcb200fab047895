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

// The width a window needs so a title `title_width` pixels wide shows whole in its title bar,
// its lines `line_height` pixels high.
int AboutTitleRoom(int title_width, int line_height);
