/*
 * Draws the command buttons' pictures with QPainter at whatever size is asked for. CommandIcon
 * puts a CommandIconEngine into a QIcon; when Qt wants a pixmap, the engine looks in its cache and
 * on a miss calls CommandIconImage, which scales the painter and lets Paint choose the shapes by
 * command id. The shape helpers leave their pen and brush set on the painter, so code that draws
 * after one must set its own. Later shapes cover earlier ones, which makes the drawing order part
 * of each picture.
 */
#include "app/shell/toolbar_icons.h"

#include <cmath>

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <map>
#include <utility>

#include "app/shell/command_ids.h"

namespace {

const QColor kInk(40, 40, 48);
const QColor kWood(217, 166, 108);
const QColor kWoodDark(138, 90, 43);
const QColor kPaper(252, 252, 248);
const QColor kBlue(60, 110, 190);
const QColor kRed(200, 60, 50);
const QColor kGreen(40, 150, 70);
const QColor kYellow(240, 195, 74);

// The width is in grid units and grows with the icon: 1.6 becomes 3.2 pixels at a side of 64.
QPen Ink(double w = 1.6) { return QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Page(QPainter& p, QRectF r) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 6, r.top());
  path.lineTo(r.right(), r.top() + 6);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.setPen(Ink());
  p.setBrush(kPaper);
  p.drawPath(path);
  // These two lines draw the fold of the cut corner. For a page at (7, 4) of 18 x 24 the right
  // edge is 25, so the fold spans x 19 to 25 and y 4 to 10; a page must be wider and taller than
  // 6.
  p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
  p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
}

void Folder(QPainter& p) {
  p.setPen(Ink());
  p.setBrush(kYellow);
  QPolygonF back{{4, 9}, {12, 9}, {15, 12}, {27, 12}, {27, 26}, {4, 26}};
  p.drawPolygon(back);
  // The front flap comes second, in a lighter yellow, and covers the lower part of the back.
  p.setBrush(kYellow.lighter(120));
  QPolygonF front{{4, 26}, {8, 16}, {30, 16}, {27, 26}};
  p.drawPolygon(front);
}

void Floppy(QPainter& p, QColor body) {
  p.setPen(Ink());
  p.setBrush(body);
  QPolygonF f{{5, 5}, {24, 5}, {27, 8}, {27, 27}, {5, 27}};
  p.drawPolygon(f);
  p.setBrush(kPaper);
  p.drawRect(QRectF(9, 5, 13, 8));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 17, 14, 10));
  // Lies inside the paper-coloured rectangle at the top, so it has to be drawn after it.
  p.setBrush(kInk);
  p.drawRect(QRectF(17, 7, 3, 4));
}

void Board(QPainter& p, QRectF r) {
  p.setPen(Ink(1.4));
  p.setBrush(kWood.lighter(125));
  p.drawRect(r);
  p.setBrush(kInk);
  p.setPen(Qt::NoPen);
  // The marks are placed by fractions of `r`, so one routine serves boards of 16 x 23 and 11 x 16.
  // The radius uses the width in both directions, which keeps the circle round: for 16 x 23 at (4,
  // 5) it is 3.2, centred at y 12.59.
  QPointF c = r.center();
  p.drawEllipse(QPointF(c.x(), r.top() + r.height() * 0.33), r.width() * 0.2, r.width() * 0.2);
  QPolygonF tri{{c.x() - r.width() * 0.22, r.top() + r.height() * 0.6},
                {c.x() + r.width() * 0.22, r.top() + r.height() * 0.6},
                {c.x(), r.top() + r.height() * 0.82}};
  p.drawPolygon(tri);
}

void Label(QPainter& p, const QString& text, QRectF r, QColor c = kInk) {
  QFont f("IPAPGothic");
  // Pixel size is scaled by the painter too: 11 here is 22 pixels high in an icon of side 64.
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

void Gear(QPainter& p, QPointF c) {
  p.setPen(Ink(1.2));
  p.setBrush(QColor(170, 170, 180));
  QPolygonF g;
  // Sixteen points, 22.5 degrees apart, alternate between radius 7 and 5, which gives eight teeth.
  // The first lies 7 to the right of the centre, the next at radius 5.
  for (int i = 0; i < 16; ++i) {
    double a = i * 3.14159265 / 8;
    double r = (i % 2) ? 5.0 : 7.0;
    g << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
  }
  p.drawPolygon(g);
  p.setBrush(Qt::white);
  p.drawEllipse(c, 2.2, 2.2);
}

// `top` is the y of the upper edge. The shape is 8 units high, so a `top` of 22 ends at 30, still
// inside the grid.
void Base(QPainter& p, double top) {
  p.setPen(Ink(1.4));
  p.setBrush(kWood);
  p.drawPolygon(QPolygonF{{8, top}, {24, top}, {29, top + 5}, {3, top + 5}});
  p.setBrush(kWoodDark);
  p.drawRect(QRectF(3, top + 5, 26, 3));
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor c) {
  p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  // The line runs from the tip back to the tail because setLength and setAngle keep a line's first
  // point: both copies stay fixed to the tip and become barbs 5 long, 35 degrees to either side of
  // the shaft.
  QLineF l(to, from);
  QLineF a = l, b = l;
  a.setLength(5);
  b.setLength(5);
  a.setAngle(l.angle() + 35);
  b.setAngle(l.angle() - 35);
  p.drawLine(a);
  p.drawLine(b);
}

// Coordinates are on the 32 x 32 grid, so the painter must already be scaled. A picture made of
// several parts sets pen and brush before each part that differs, as the state carries over from
// the part before.
void Paint(QPainter& p, int id) {
  switch (id) {
    case cmd::kNew:
      Page(p, QRectF(7, 4, 18, 24));
      p.setPen(Qt::NoPen);
      p.setBrush(kYellow);
      p.drawPolygon(QPolygonF{{22, 17}, {24, 22}, {29, 22}, {25, 25}, {27, 30}, {22, 27}, {17, 30}, {19, 25}, {15, 22}, {20, 22}});
      break;
    case cmd::kOpen:
      Folder(p);
      break;
    case cmd::kSave:
      Floppy(p, kBlue);
      break;
    case cmd::kSaveAndFinish:
      Floppy(p, kBlue);
      p.setPen(QPen(kGreen, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // Drawn over the finished disk, which is otherwise the same as for kSave. A polyline is not
      // filled, so the brush left by Floppy does not matter.
      p.drawPolyline(QPolygonF{{14, 20}, {19, 26}, {30, 12}});
      break;
    case cmd::kPrint:
      p.setPen(Ink());
      p.setBrush(kPaper);
      // The upper sheet comes before the body, which hides its lower end (y 12 to 13); the lower
      // sheet comes after and lies on top of the body.
      p.drawRect(QRectF(9, 4, 14, 9));
      p.setBrush(QColor(150, 150, 160));
      p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(9, 19, 14, 9));
      p.drawLine(QPointF(12, 23), QPointF(20, 23));
      p.setBrush(kGreen);
      p.drawEllipse(QPointF(25, 15.5), 1.3, 1.3);
      break;
    case cmd::kViewStep: {
      p.setPen(Ink(1.4));
      p.setBrush(kWood.lighter(120));
      p.drawPolygon(QPolygonF{{9, 13}, {17, 9}, {25, 13}, {17, 17}});
      p.setBrush(kWood);
      p.drawPolygon(QPolygonF{{9, 13}, {17, 17}, {17, 27}, {9, 23}});
      p.setBrush(kWoodDark);
      p.drawPolygon(QPolygonF{{17, 17}, {25, 13}, {25, 23}, {17, 27}});
      p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
      // starts at 200 degrees and turns 220 clockwise to -20, just below the right end, where the
      // arrow head is put.
      p.drawArc(QRectF(3, 2, 26, 12), 200 * 16, -220 * 16);
      Arrow(p, QPointF(24, 10), QPointF(27, 12), kBlue);
      break;
    }
    case cmd::kShadeStep:
      p.setPen(Ink(1.4));
      p.setBrush(QColor(232, 224, 255));
      p.drawPolygon(QPolygonF{{10, 5}, {22, 5}, {28, 17}, {4, 17}});
      p.setPen(QPen(kInk, 1, Qt::DashLine));
      p.drawLine(QPointF(16, 5), QPointF(16, 17));
      p.drawLine(QPointF(13, 5), QPointF(10, 17));
      p.drawLine(QPointF(19, 5), QPointF(22, 17));
      p.setPen(Ink(1.2));
      p.setBrush(QColor(255, 245, 170));
      p.drawEllipse(QPointF(16, 21), 4, 4);
      p.setBrush(kWood);
      p.drawRect(QRectF(14, 25, 4, 5));
      break;
    case cmd::kNightView:
      // A dark room with the moon in its window.
      p.setPen(Ink(1.2));
      p.setBrush(QColor(30, 36, 70));
      p.drawRoundedRect(QRectF(3, 3, 26, 26), 4, 4);
      p.setPen(Qt::NoPen);
      p.setBrush(kYellow);
      p.drawEllipse(QPointF(15, 16), 8, 8);
      // Makes the crescent: a disc in the background's colour covers part of the yellow one. Both
      // uses of this colour must stay equal, or the covering disc shows.
      p.setBrush(QColor(30, 36, 70));
      p.drawEllipse(QPointF(19, 13), 7, 7);
      break;
    case cmd::kDesignEdit:
      Board(p, QRectF(4, 5, 16, 23));
      p.setPen(Ink(1.2));
      p.setBrush(kYellow);
      p.drawPolygon(QPolygonF{{18, 26}, {20, 20}, {28, 8}, {31, 10}, {23, 22}});
      p.setBrush(kInk);
      // Shares two corners with the pencil's outline, so the dark tip fits its end exactly.
      p.drawPolygon(QPolygonF{{18, 26}, {20, 20}, {21.5, 23.5}});
      break;
    case cmd::kFrontBoardSettings:
    case cmd::kBackBoardSettings:
      Board(p, QRectF(4, 4, 17, 24));
      // The two boards differ only in this character; picture and gear are shared.
      Label(p, id == cmd::kFrontBoardSettings ? "前" : "後", QRectF(17, 1, 15, 14), kRed);
      Gear(p, QPointF(24, 23));
      break;
    case cmd::kBaseSettings:
      Base(p, 14);
      Label(p, "台", QRectF(0, 0, 16, 14), kRed);
      Gear(p, QPointF(24, 24));
      break;
    case cmd::kPillarSettings:
      // The base's upper edge at 22 is where the pillar, 18 high from y 4, ends, so the pillar
      // stands on it.
      Base(p, 22);
      p.setPen(Ink(1.4));
      p.setBrush(kWood);
      p.drawRect(QRectF(12, 4, 8, 18));
      Label(p, "柱", QRectF(0, 0, 12, 14), kRed);
      Gear(p, QPointF(25, 14));
      break;
    case cmd::kOpenSample:
      p.setPen(Ink(1.4));
      p.setBrush(kPaper);
      p.drawRect(QRectF(4, 4, 22, 18));
      p.setBrush(kGreen);
      p.drawPolygon(QPolygonF{{5, 21}, {12, 12}, {17, 18}, {20, 15}, {25, 21}});
      p.setBrush(kYellow);
      p.drawEllipse(QPointF(20, 9), 2.5, 2.5);
      // Shrinks the shared folder into the lower right corner: its x range of 4 to 30 becomes 12.6
      // to 29.5. The restore brings back the full grid along with the earlier pen and brush.
      p.save();
      p.translate(10, 12);
      p.scale(0.65, 0.65);
      Folder(p);
      p.restore();
      break;
    case cmd::kCut:
      p.setPen(Ink(1.8));
      p.setBrush(Qt::NoBrush);
      p.drawLine(QPointF(10, 4), QPointF(20, 20));
      p.drawLine(QPointF(22, 4), QPointF(12, 20));
      p.setBrush(kRed);
      p.drawEllipse(QPointF(10, 24), 4.5, 4.5);
      p.drawEllipse(QPointF(22, 24), 4.5, 4.5);
      // White discs on the red ones leave rings, and also hide anything of the blades beneath.
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(10, 24), 2, 2);
      p.drawEllipse(QPointF(22, 24), 2, 2);
      break;
    case cmd::kCopy:
      Page(p, QRectF(4, 3, 15, 19));
      // Overlaps the first page and hides its lower right part, so it reads as the sheet in front.
      Page(p, QRectF(13, 10, 15, 19));
      break;
    case cmd::kPaste:
      p.setPen(Ink());
      p.setBrush(kWood);
      p.drawRoundedRect(QRectF(4, 6, 18, 23), 2, 2);
      p.setBrush(QColor(170, 170, 180));
      p.drawRect(QRectF(9, 3, 8, 5));
      Page(p, QRectF(14, 12, 14, 17));
      break;
    case cmd::kUndo: {
      p.setPen(QPen(kBlue, 3, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      QPainterPath path;
      path.moveTo(9, 12);
      path.lineTo(20, 12);
      // Both control points at x 31 pull the curve out to x 28.25 at its middle, turning the upper
      // stroke at y 12 into the lower one at y 27.
      path.cubicTo(31, 12, 31, 27, 20, 27);
      path.lineTo(12, 27);
      p.drawPath(path);
      p.setPen(Qt::NoPen);
      p.setBrush(kBlue);
      p.drawPolygon(QPolygonF{{3, 12}, {11, 5}, {11, 19}});
      break;
    }
    case cmd::kPen:
      p.setPen(Ink(1.3));
      p.setBrush(kYellow);
      p.drawPolygon(QPolygonF{{6, 26}, {9, 18}, {23, 4}, {28, 9}, {14, 23}});
      p.setBrush(kWood.lighter(130));
      // The wood and then the lead are painted over the point of the yellow body; the wood reuses
      // three of its corners so that no yellow shows there.
      p.drawPolygon(QPolygonF{{6, 26}, {9, 18}, {14, 23}});
      p.setBrush(kInk);
      p.drawPolygon(QPolygonF{{6, 26}, {7.3, 22.5}, {9.5, 24.7}});
      break;
    case cmd::kEraser:
      p.setPen(Ink(1.3));
      p.setBrush(QColor(240, 150, 170));
      p.drawPolygon(QPolygonF{{12, 26}, {4, 18}, {16, 6}, {24, 14}});
      p.setBrush(QColor(90, 140, 220));
      p.drawPolygon(QPolygonF{{16, 6}, {24, 14}, {28, 10}, {20, 2}});
      p.drawLine(QPointF(12, 26), QPointF(28, 26));
      break;
    case cmd::kLine:
      p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(5, 27), QPointF(27, 5));
      break;
    case cmd::kRectangle:
      p.setPen(QPen(kInk, 2.5));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(5, 8, 22, 16));
      break;
    case cmd::kRoundRect:
      p.setPen(QPen(kInk, 2.5));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(5, 8, 22, 16), 6, 6);
      break;
    case cmd::kEllipse:
      p.setPen(QPen(kInk, 2.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(4, 7, 24, 18));
      break;
    case cmd::kAreaSelect:
      p.setPen(QPen(kInk, 1.6, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(5, 7, 22, 18));
      p.setPen(Ink(1.2));
      // The pointer is filled white so that the dashed frame does not run through it.
      p.setBrush(Qt::white);
      p.drawPolygon(QPolygonF{{19, 17}, {19, 30}, {22, 27}, {25, 31}, {27, 30}, {24, 26}, {28, 25}});
      break;
    case cmd::kText: {
      QFont f("IPAPGothic");
      f.setPixelSize(26);
      f.setBold(true);
      p.setFont(f);
      p.setPen(kInk);
      p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, "A");
      break;
    }
    case cmd::kScrews:
      p.setPen(Ink(1.4));
      p.setBrush(QColor(200, 200, 210));
      p.drawEllipse(QPointF(16, 16), 11, 11);
      p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(9, 16), QPointF(23, 16));
      p.drawLine(QPointF(16, 9), QPointF(16, 23));
      break;
    case cmd::kSwitchBoard:
      Board(p, QRectF(3, 6, 11, 16));
      Board(p, QRectF(18, 10, 11, 16));
      Arrow(p, QPointF(8, 27), QPointF(22, 29), kBlue);
      Arrow(p, QPointF(24, 5), QPointF(10, 3), kRed);
      break;
    // An id without a picture of its own gets a plain square, so its button is never blank.
    default:
      p.setPen(Ink());
      p.setBrush(kPaper);
      p.drawRect(QRectF(6, 6, 20, 20));
      break;
  }
}

}  // namespace

QImage CommandIconImage(int id, int side) {
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.scale(side / 32.0, side / 32.0);  // the pictures are drawn on a 32 x 32 grid
  Paint(p, id);
  return img;
}

namespace {

// Draws a command's picture when it is first shown, at the size and pixel ratio asked for,
// and keeps each size drawn.
class CommandIconEngine : public QIconEngine {
 public:
  explicit CommandIconEngine(int id) : id_(id) {}
  // The copy takes the id but not the cache, and draws its sizes afresh when they are needed.
  QIconEngine* clone() const override { return new CommandIconEngine(id_); }
  QString key() const override { return QStringLiteral("pelfin-command"); }
  // Any size can be drawn, so the one asked for is granted unchanged.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(32, 32)}; }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // `rect` is in logical units: 24 x 24 at ratio 1.5 asks for a 36 pixel picture, marked with
    // 1.5 so that it covers 24 units again.
    painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // `size` is in device pixels (QIcon has multiplied it by the ratio already).
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    // Pictures are square, with the shorter edge as side: 32 x 20 gives 20. The lower limit of 1
    // keeps an empty size from producing a null image that cannot be painted on.
    const int side = std::max(1, std::min(size.width(), size.height()));
    // The mode is in the key because disabled and selected pictures differ; the on/off state is
    // left out, so both states share one picture.
    const auto key = std::make_pair(side, static_cast<int>(mode));
    auto it = made_.find(key);
    if (it == made_.end()) {
      QPixmap pm = QPixmap::fromImage(CommandIconImage(id_, side));
      if (mode == QIcon::Disabled || mode == QIcon::Selected) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        // The style derives these looks from the normal picture. Without a style the normal
        // picture is kept for them.
        if (QApplication::style()) pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
      }
      it = made_.emplace(key, pm).first;
    }
    QPixmap out = it->second;
    // The ratio is set on a copy, so the cached pixmap keeps its own and one side can serve
    // several ratios: 48 pixels is 48 units at 1.0 and 24 at 2.0.
    out.setDevicePixelRatio(scale > 0 ? scale : 1.0);
    return out;
  }

 private:
  int id_;
  // Keyed by side in pixels and QIcon::Mode; entries stay for the life of the engine.
  std::map<std::pair<int, int>, QPixmap> made_;
};

}  // namespace

// The QIcon takes ownership of the engine. Nothing is drawn here, so making icons for many
// commands costs little.
QIcon CommandIcon(int id) { return QIcon(new CommandIconEngine(id)); }
