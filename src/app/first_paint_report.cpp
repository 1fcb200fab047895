/*
 * Runs a callback once, just after the first paint of the stand-type dialog or of the stand's
 * view. An event filter on the whole application notices that paint, lets it through and leaves
 * the callback to a zero timer, since a filter sees an event before the widget does.
 */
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

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(PelfinApp& app, std::function<void()> then)
      : QObject(qApp), app_(app), then_(std::move(then)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // More paints may arrive before the timer removes the filter; done_ keeps them from starting
    // the callback again.
    if (e->type() != QEvent::Paint || done_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    const bool type_picture = widget->window()->objectName() == "typeSelectDialog";
    const bool stand =
        app_.SceneExists() && app_.Frame() && widget == app_.Frame()->View()->viewport();
    if (!type_picture && !stand) return false;
    done_ = true;
    // Once this paint has been handled.
    QTimer::singleShot(0, this, [this] {
      qApp->removeEventFilter(this);
      then_();
      deleteLater();
    });
    return false;
  }

 private:
  PelfinApp& app_;
  std::function<void()> then_;
  bool done_ = false;
};

}  // namespace

void AfterFirstPaint(PelfinApp& app, std::function<void()> then) {
  // qApp owns the watch, which deletes itself after the callback.
  qApp->installEventFilter(new FirstPaintWatch(app, std::move(then)));
}

void ReportFirstPaintWhenAsked(PelfinApp& app) {
  // Being set is enough, even to an empty value.
  if (!std::getenv("PELFIN_FIRST_PAINT_REPORT")) return;
  AfterFirstPaint(app, [] {
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
  });
}
