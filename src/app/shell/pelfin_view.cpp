/*
 * Shows a canvas that is drawn elsewhere: paints and mouse events go on to the FrameClient with
 * raw viewport coordinates, and ToCanvas turns such a point into canvas pixels. The scroll bars
 * themselves hold the scroll position. Their ranges follow from the scrolled size, the zoom and
 * the viewport size, so a change to any of these must be followed by UpdateScrollBars.
 */
#include "app/shell/pelfin_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "editor/canvas.h"

#include "app/shell/frame_client.h"

CPelfinView::CPelfinView(FrameClient& app, QWidget* parent) : QAbstractScrollArea(parent), app_(app) {
  setObjectName("mainView");
  // Moves arrive with no button held too, so ViewMove also runs while the pointer just hovers.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  UpdateScrollBars();
}

void CPelfinView::SetScrollSizes(int width, int height) {
  scroll_size_ = QSize(width, height);
  UpdateScrollBars();
}

QPoint CPelfinView::ScrollPosition() const {
  return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CPelfinView::SetZoom(int zoom, QPoint anchor) {
  // The :: picks the free function, which the member of the same name would hide.
  zoom = ::StepZoom(zoom, 0);
  if (zoom == zoom_) return;
  // The canvas point under the anchor, in canvas pixels with fractions.
  const QPoint scroll = ScrollPosition();
  const double cx = (anchor.x() + scroll.x()) / static_cast<double>(zoom_);
  const double cy = (anchor.y() + scroll.y()) / static_cast<double>(zoom_);
  zoom_ = zoom;
  // The ranges must be renewed before setValue, which clamps to them. Going from zoom 1 to 2 with
  // scroll 50 and anchor 100, cx is 150 and the new scroll 2 * 150 - 100 = 200; a 544 canvas in a
  // 400 viewport had a range of only 0 to 144 before.
  UpdateScrollBars();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(cx * zoom_ - anchor.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(cy * zoom_ - anchor.y())));
  viewport()->update();
  emit zoomChanged(zoom_);
}

void CPelfinView::StepZoom(int step) {
  if (scroll_size_.isEmpty()) return;
  SetZoom(::StepZoom(zoom_, step));
}

QPoint CPelfinView::ToCanvas(QPoint client) const {
  const QPoint scroll = ScrollPosition();
  Point p = ToCanvasPoint(Point{client.x(), client.y()}, Point{scroll.x(), scroll.y()}, zoom_);
  return QPoint(p.x, p.y);
}

void CPelfinView::wheelEvent(QWheelEvent* e) {
  if ((e->modifiers() & Qt::ControlModifier) && !scroll_size_.isEmpty()) {
    const int dy = e->angleDelta().y();
    // A purely sideways turn changes nothing, yet is still accepted, so it does not scroll while
    // Ctrl is down.
    if (dy != 0) SetZoom(::StepZoom(zoom_, dy > 0 ? 1 : -1), e->position().toPoint());
    e->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(e);
}

void CPelfinView::UpdateScrollBars() {
  QSize page = viewport()->size();
  // 544 at zoom 2 in a 400 pixel viewport gives 0 to 688; a canvas smaller than the viewport gives
  // 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(0, scroll_size_.width() * zoom_ - page.width()));
  verticalScrollBar()->setRange(0, std::max(0, scroll_size_.height() * zoom_ - page.height()));
  horizontalScrollBar()->setPageStep(std::max(1, page.width()));
  verticalScrollBar()->setPageStep(std::max(1, page.height()));
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setSingleStep(16);
  setHorizontalScrollBarPolicy(scroll_size_.width() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(scroll_size_.height() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void CPelfinView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  app_.PaintView(p, ScrollPosition(), viewport()->size());
}

void CPelfinView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
}

void CPelfinView::scrollContentsBy(int, int) { viewport()->update(); }

void CPelfinView::mousePressEvent(QMouseEvent* e) {
  QPoint at = e->position().toPoint();
  int flags = static_cast<int>(e->modifiers());
  if (e->button() == Qt::LeftButton) app_.ViewPress(flags, at);  // the view has the mouse grab now
  if (e->button() == Qt::RightButton) app_.ViewRightPress(flags, at);
}

void CPelfinView::mouseMoveEvent(QMouseEvent* e) {
  app_.ViewMove(static_cast<int>(e->modifiers()), e->position().toPoint());
}

void CPelfinView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) app_.ViewRelease(static_cast<int>(e->modifiers()), e->position().toPoint());
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so ViewPress is
// not called for it.
void CPelfinView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) app_.ViewDoubleClick(static_cast<int>(e->modifiers()), e->position().toPoint());
}
