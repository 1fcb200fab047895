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

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void UpdateScrollBars();
  FrameClient& app_;
  QSize scroll_size_{0, 0};
};
