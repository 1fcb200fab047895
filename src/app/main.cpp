// pelfin: the desktop program.
#include <QApplication>

#include "app/main_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CMainFrame frame;
  frame.show();
  return app.exec();
}
