#include "app/editor/editor_cursors.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

struct Shape {
  int id;
  QPoint hot;
};
constexpr Shape kShapes[] = {{132, {0, 0}},   {133, {9, 22}},  {134, {12, 23}}, {135, {9, 8}},
                             {136, {16, 15}}, {137, {15, 15}}, {144, {6, 0}}};

// Strokes the path black over a white rim, without antialiasing; `fill` paints its
// inside white (closed shapes) or black (arrow heads).
void Ink(QPainter& p, const QPainterPath& path, Qt::GlobalColor fill = Qt::white) {
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(fill == Qt::transparent ? QBrush() : QBrush(Qt::white));
  p.drawPath(path);
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(fill == Qt::black ? QBrush(Qt::black) : QBrush());
  p.drawPath(path);
}

QPainterPath Polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

// An arrow along the line from `from` to `to` with heads `head` long at both ends.
void DoubleArrow(QPainter& p, QPointF from, QPointF to, double head = 5) {
  const QLineF unit = QLineF(from, to).unitVector();
  const QPointF d(unit.dx(), unit.dy()), n(-d.y(), d.x());
  QPainterPath shaft;
  shaft.moveTo(from + d * head);
  shaft.lineTo(to - d * head);
  Ink(p, shaft, Qt::transparent);
  for (auto [tip, back] : {std::pair{from, d}, std::pair{to, -d}}) {
    QPainterPath h;
    h.addPolygon(QPolygonF{tip, tip + back * head + n * (head - 1), tip + back * head - n * (head - 1)});
    h.closeSubpath();
    Ink(p, h, Qt::black);
  }
}

// A transparent picture of `side` x `side` logical pixels at `ratio` device pixels each.
QImage Blank(int side, double ratio) {
  const int device = std::max(1, static_cast<int>(std::lround(side * ratio)));
  QImage img(device, device, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  img.setDevicePixelRatio(static_cast<double>(device) / side);
  return img;
}

// Device pixels per logical pixel, as the cursors are kept: 1 to 4 in quarters.
double CursorRatio(double ratio) { return std::clamp(std::round(ratio * 4) / 4, 1.0, 4.0); }

QImage Draw(int id, double ratio) {
  QImage img = Blank(32, ratio);
  QPainter p(&img);  // in logical pixels: the picture's ratio scales the drawing
  p.setRenderHint(QPainter::Antialiasing, false);
  switch (id) {
    case 132: {  // circular arrow, its point at the top-left corner
      QPainterPath arc;
      arc.arcMoveTo(QRectF(4, 4, 22, 22), 150);
      arc.arcTo(QRectF(4, 4, 22, 22), 150, -300);
      Ink(p, arc, Qt::transparent);
      Ink(p, Polygon({{0, 0}, {9, 2}, {2, 9}}), Qt::black);
      break;
    }
    case 133:  // pencil, its tip at (9, 22)
      Ink(p, Polygon({{9, 22}, {11, 15}, {26, 0}, {31, 5}, {16, 20}}));
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(QPointF(11, 15), QPointF(16, 20));
      p.drawLine(QPointF(23, 3), QPointF(28, 8));
      break;
    case 134:  // eraser, the edge that rubs at (12, 23)
      Ink(p, Polygon({{4, 23}, {12, 23}, {28, 7}, {20, 1}, {2, 17}}));
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(QPointF(8, 11), QPointF(16, 19));
      break;
    case 135:  // four-way arrow centred on (9, 8)
      DoubleArrow(p, {1, 8}, {17, 8}, 4);
      DoubleArrow(p, {9, 0}, {9, 16}, 4);
      break;
    case 136:  // top-left to bottom-right through (16, 15)
      DoubleArrow(p, {6, 5}, {26, 25});
      break;
    case 137:  // top-right to bottom-left through (15, 15)
      DoubleArrow(p, {25, 5}, {5, 25});
      break;
    case 144:  // a screw pointing upwards, its point at (6, 0)
      Ink(p, Polygon({{6, 0}, {9, 6}, {9, 18}, {12, 18}, {12, 22}, {0, 22}, {0, 18}, {3, 18},
                      {3, 6}}));
      p.setPen(QPen(Qt::black, 1));
      for (int y = 8; y < 18; y += 3) p.drawLine(QPointF(3, y), QPointF(9, y - 2));
      break;
    default:
      break;
  }
  p.end();
  return img;
}

}  // namespace

QPoint EditorCursorHotSpot(int id) {
  for (const Shape& s : kShapes)
    if (s.id == id) return s.hot;
  return QPoint(-1, -1);
}

const QCursor& EditorCursor(int id, double ratio) {
  static std::map<std::pair<int, double>, QCursor> made;
  ratio = CursorRatio(ratio);
  auto it = made.find({id, ratio});
  if (it != made.end()) return it->second;
  const QPoint hot = EditorCursorHotSpot(id);
  QCursor cursor = hot.x() < 0 ? QCursor(Qt::ArrowCursor)
                               : QCursor(QPixmap::fromImage(Draw(id, ratio)), hot.x(), hot.y());
  return made.emplace(std::make_pair(id, ratio), cursor).first->second;
}

const QCursor& EraserFootprintCursor(int diameter, double ratio) {
  static std::map<std::pair<int, double>, QCursor> made;
  diameter = std::clamp(diameter, 3, 256);
  ratio = CursorRatio(ratio);
  auto it = made.find({diameter, ratio});
  if (it != made.end()) return it->second;
  const int side = diameter + 4;  // room for the rim
  QImage img = Blank(side, ratio);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  QPainterPath circle;
  circle.addEllipse(QRectF(2, 2, diameter - 1, diameter - 1));
  Ink(p, circle, Qt::transparent);
  p.end();
  // The circle spans pixels 2 .. diameter + 1; its centre is the hot spot.
  const int hot = 2 + diameter / 2;
  return made.emplace(std::make_pair(diameter, ratio), QCursor(QPixmap::fromImage(img), hot, hot)).first->second;
}
