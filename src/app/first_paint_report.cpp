#include "app/first_paint_report.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "app/pelfin_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/pelfin_view.h"

namespace {

class FirstPaintReport : public QObject {
 public:
  explicit FirstPaintReport(PelfinApp& app) : QObject(qApp), app_(app) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Paint || done_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const bool type_picture = widget->window()->objectName() == "typeSelectDialog";
    const bool stand = app_.SceneExists() && app_.Frame() && widget == app_.Frame()->View()->viewport();
    if (!type_picture && !stand) return false;
    done_ = true;
    // Once this paint has been handled and its picture handed to the window system.
    QTimer::singleShot(0, this, [this] {
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
      qApp->removeEventFilter(this);
    });
    return false;
  }

 private:
  PelfinApp& app_;
  bool done_ = false;
};

}  // namespace

void ReportFirstPaintWhenAsked(PelfinApp& app) {
  if (!std::getenv("PELFIN_FIRST_PAINT_REPORT")) return;
  qApp->installEventFilter(new FirstPaintReport(app));
}
