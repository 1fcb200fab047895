#include "app/shell/paint_first.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

PaintFirst::PaintFirst(QWidget* first, QWidget* behind) : first_(first) {
  if (!first || !behind || !behind->isVisible() || !behind->updatesEnabled()) return;
  if (behind->windowHandle() && behind->windowHandle()->isExposed()) return;
  behind_ = behind;
  behind->setUpdatesEnabled(false);
  first->installEventFilter(this);
}

PaintFirst::~PaintFirst() {
  if (first_) first_->removeEventFilter(this);
  Release();
}

bool PaintFirst::eventFilter(QObject* watched, QEvent* e) {
  if (watched == first_ && e->type() == QEvent::Paint && behind_) {
    first_->removeEventFilter(this);
    // Once this paint is on the screen.
    QTimer::singleShot(0, this, [this] { Release(); });
  }
  return false;
}

void PaintFirst::Release() {
  if (!behind_) return;
  behind_->setUpdatesEnabled(true);
  // Drawn now: the update that enabling asks for is lost when the window's first expose
  // came while it was held.
  behind_->repaint();
  behind_ = nullptr;
}
