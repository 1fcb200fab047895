// The start-up benchmark's yardstick: the barest Qt Widgets window, 850 x 690 like the
// program's frame, which writes "painted" once its first paint is on the screen. With
// --text it also writes a line of text, so it loads a font as any window with text does.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
 public:
  explicit BareWindow(bool text) : text_(text) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 128, 128));
    if (text_) p.drawText(20, 30, QString::fromUtf8("ﾚﾃﾞｨ"));
    if (reported_) return;
    reported_ = true;
    QTimer::singleShot(0, this, [] {
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
    });
  }

 private:
  bool text_;
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow w(argc > 1 && QString(argv[1]) == "--text");
  w.resize(850, 690);
  w.setWindowTitle("bare");
  w.show();
  return QApplication::exec();
}
