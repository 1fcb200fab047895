/*
 * Builds mouse cursors at run time, mixing Qt's stock shapes with pictures painted on a
 * transparent 32 x 32 image. CursorOfId picks by id and returns a newly built cursor on each call,
 * as nothing is cached here. Painted shapes are drawn twice, wide in white and then narrow in
 * black, so the white left showing forms the rim. QPixmap needs a running QGuiApplication, so call
 * these functions only after it exists.
 */
#include "app/cursors.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// Black ink with a white rim, so the cursor shows on the black and white board alike.
template <typename Draw>
QCursor Outlined(Draw draw, int hot_x, int hot_y) {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // White must come first: the 1.5 wide black stroke then covers its middle and leaves (4.0 - 1.5)
  // / 2 = 1.25 pixels of rim on each side.
  draw(p, QColor(Qt::white), 4.0);
  draw(p, QColor(Qt::black), 1.5);
  p.end();
  return QCursor(QPixmap::fromImage(img), hot_x, hot_y);
}

}  // namespace

QCursor RotationCursor() {
  QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int pass = 0; pass < 2; ++pass) {
    QColor c = pass == 0 ? Qt::white : Qt::black;
    double w = pass == 0 ? 5.0 : 2.0;
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this runs
    // from 30 to 330 degrees and leaves a 60 degree gap at the right, with the arrow head at its
    // upper end.
    p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 300 * 16);
    p.setBrush(c);
    p.setPen(QPen(c, pass == 0 ? 3.0 : 1.0));
    p.drawPolygon(QPolygonF{{21, 2}, {29, 9}, {20, 12}});
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(16, 16), 2, 2);
  p.end();
  return QCursor(QPixmap::fromImage(img), 16, 16);
}

QCursor CursorOfId(int id) {
  switch (id) {
    case 132: return RotationCursor();
    case 133:
      return Outlined([](QPainter& p, QColor c, double w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The first corner, (1, 1), is the pencil's tip and also the hot spot; move both together.
        p.drawPolygon(QPolygonF{{1, 1}, {4, 9}, {22, 27}, {27, 22}, {9, 4}});
        p.drawLine(QPointF(4, 9), QPointF(9, 4));
      }, 1, 1);
    case 134:
      return Outlined([](QPainter& p, QColor c, double w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(11, 11, 10, 10));
      }, 16, 16);
    case 135: return QCursor(Qt::SizeAllCursor);
    case 136: return QCursor(Qt::SizeFDiagCursor);
    case 137: return QCursor(Qt::SizeBDiagCursor);
    case 144:
      return Outlined([](QPainter& p, QColor c, double w) {
        p.setPen(QPen(c, w));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 9, 9);
        p.drawLine(QPointF(10, 16), QPointF(22, 16));
        p.drawLine(QPointF(16, 10), QPointF(16, 22));
      }, 16, 16);
    default: return QCursor(Qt::ArrowCursor);
  }
}
