#pragma once
// CPelfinView: shows the 3D back surface at its client origin in 3D preview mode and the
// design canvas, scrolled over 544 x 544, in design edit mode. Paints and mouse messages go
// to its client (the application object).

#include <QAbstractScrollArea>

class FrameClient;

class CPelfinView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CPelfinView(FrameClient& app, QWidget* parent = nullptr);
  // The scrolled size: 0 x 0 (no scrolling) or 544 x 544.
  void SetScrollSizes(int width, int height);
  QSize ScrollSizes() const { return scroll_size_; }
  QPoint ScrollPosition() const;
  // The magnification of the scrolled canvas (1, 2, 4 or 8); the scroll bars cover the
  // scrolled size times the zoom. `anchor` (a client point) keeps the canvas point under it.
  int Zoom() const { return zoom_; }
  void SetZoom(int zoom, QPoint anchor);
  void SetZoom(int zoom) { SetZoom(zoom, viewport()->rect().center()); }
  // One factor up (step > 0) or down, about the viewport's centre; only while scrolling.
  void StepZoom(int step);
  // The canvas point under a client point: (client point + scroll position) / zoom.
  QPoint ToCanvas(QPoint client) const;

 signals:
  void zoomChanged(int zoom);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void scrollContentsBy(int dx, int dy) override;
  // Ctrl with the wheel zooms about the pointer in the scrolled canvas.
  void wheelEvent(QWheelEvent*) override;

 private:
  void UpdateScrollBars();
  FrameClient& app_;
  QSize scroll_size_{0, 0};
  int zoom_ = 1;
};
