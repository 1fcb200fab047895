#pragma once
// The program's only top-level window.

#include <QMainWindow>

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);
};

// "%s - ﾙｸｾﾘｱ作成ﾂｰﾙ" with the work's path, or "無題" for a work without a file.
QString WindowTitleFor(const QString& work_path);
