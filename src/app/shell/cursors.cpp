/*
 * Draws the round-arrow cursor in two passes, a wide white one under a narrow black one, so that
 * its outline shows on dark and light grounds alike.
 */
#include "app/shell/cursors.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <algorithm>
#include <cmath>

QCursor RotationCursor(double ratio) {
  // The side stays between 32 and 128 device pixels: ratio 1.5 gives 48, and 48 / 32.0 below keeps
  // the drawing 32 logical units wide.
  const int side = std::max(32, static_cast<int>(std::lround(32 * std::clamp(ratio, 1.0, 4.0))));
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  img.setDevicePixelRatio(side / 32.0);
  QPainter p(&img);  // in logical pixels: the picture's ratio scales the drawing
  p.setRenderHint(QPainter::Antialiasing);
  for (int pass = 0; pass < 2; ++pass) {
    QColor c = pass == 0 ? Qt::white : Qt::black;
    double w = pass == 0 ? 5.0 : 2.0;
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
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
