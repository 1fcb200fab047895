// The start-up benchmark's yardstick: the barest Qt Widgets window, 850 x 690 like the
// program's frame, which writes "painted" once its first paint is on the screen.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 128, 128));
    if (reported_) return;
    reported_ = true;
    QTimer::singleShot(0, this, [] {
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
    });
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow w;
  w.resize(850, 690);
  w.setWindowTitle("bare");
  w.show();
  return QApplication::exec();
}
