/*
 * Sends each drawing call two ways: to the painter, if there is one, and to the record, if there
 * is one. Mapping, pen, font and page number are state of the device; a call uses what is set at
 * that moment, and the record stores it with the call, so they must be set before drawing. The
 * whole-unit and the fractional calls share the angle computation and the record format. Fills,
 * text and wipes change the painter only between save and restore, so the selected pen and the
 * mapping survive them.
 */
#include "print/page_device.h"

#include <QFontMetricsF>
#include <QPolygon>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "numeric/saturate.h"
#include "print/bold_text.h"

namespace {

// In doubles: the corners' differences need not fit an int.
QRectF BoxRect(BoxCorners b) {
  return QRectF(b.left, b.top, static_cast<double>(b.right) - b.left, static_cast<double>(b.bottom) - b.top);
}

// The angle of the ray through p, as the ellipse's own (parametric) angle, counter-clockwise
// on the page in degrees.
double RayAngle(QRectF box, QPointF p) {
  const double left = box.left(), right = box.right(), top = box.top(), bottom = box.bottom();
  double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
  // The lower bound keeps a box without width or height from dividing by zero below.
  double rx = std::max(std::abs(right - left) / 2.0, 1e-9);
  double ry = std::max(std::abs(bottom - top) / 2.0, 1e-9);
  // Dividing by the radii first gives the parametric angle: in a box 200 wide and 100 high the top
  // right corner is (1, 1), so 45 degrees, not the 26.6 of the plain ray. y is negated because it
  // grows downwards on the page.
  double a = std::atan2(-(p.y() - cy) / ry, (p.x() - cx) / rx) * 180.0 / std::numbers::pi;
  return a < 0 ? a + 360.0 : a;
}

// A rounded point: the record's whole-unit copy of a fractional one.
QPoint Rounded(QPointF p) { return {RoundToInt(p.x()), RoundToInt(p.y())}; }

// Lets a call be built and filled inside the argument of Record.
template <typename F>
DrawCall MakeCall(F&& fill) {
  DrawCall c;
  fill(c);
  return c;
}

}  // namespace

std::vector<QString> VerticalCharacters(const QString& text) {
  std::vector<QString> out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Half a pair standing alone becomes an entry of its own, so no part of the text is dropped.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out.push_back(text.mid(i, 2));
      ++i;
    } else {
      out.push_back(text.mid(i, 1));
    }
  }
  return out;
}

bool UprightInVerticalText(const QString& ch) {
  if (ch.isEmpty()) return false;
  // Joins a surrogate pair into one code point; the ranges below add characters without a Japanese
  // script of their own, such as the punctuation from U+3000 on.
  const char32_t c = ch.toUcs4().value(0);
  const QChar::Script script = QChar::script(c);
  return script == QChar::Script_Han || script == QChar::Script_Hiragana || script == QChar::Script_Katakana ||
         (c >= 0x3000 && c <= 0x30FF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3400 && c <= 0x9FFF);
}

void ArcAngles(BoxCorners box, QPoint start, QPoint end, int& start16, int& span16) {
  ArcAngles(BoxRect(box), QPointF(start), QPointF(end), start16, span16);
}

void ArcAngles(QRectF box, QPointF start, QPointF end, int& start16, int& span16) {
  if (start.x() == end.x() && start.y() == end.y()) {
    start16 = 0;
    span16 = 360 * 16;
    return;
  }
  double a0 = RayAngle(box, start), a1 = RayAngle(box, end);
  // The end can have the smaller angle: from 270 to 90 degrees the difference is -180, and one
  // full turn more makes it 180. Different points on the same ray give 0 and so 360, the whole
  // ellipse.
  double span = a1 - a0;
  while (span <= 0) span += 360.0;
  start16 = RoundToInt(a0 * 16);
  span16 = RoundToInt(span * 16);
  if (span16 <= 0) span16 = 360 * 16;
}

PageDevice::PageDevice(QPainter* painter, std::vector<DrawCall>* record)
    : painter_(painter), record_(record) {
  if (painter_) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->setBrush(Qt::NoBrush);
    ApplyPen();
  }
}

void PageDevice::SetMapping(const PageMapping& m) {
  // Kept without a painter too, since the record stores the mapping with each call. The painter's
  // transform is replaced, not multiplied onto the previous one.
  mapping_ = m;
  if (painter_)
    painter_->setTransform(QTransform(m.scale_x, 0, 0, m.scale_y, m.origin_x, m.origin_y));
}

void PageDevice::SetDrawingPenWidth(double device_pixels) {
  drawing_width_ = device_pixels;
  ApplyPen();
}

void PageDevice::ApplyPen() {
  if (!painter_) return;
  QPen p;
  switch (pen_) {
    case PenKind::drawing:
      p = QPen(QColor(Qt::black), drawing_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      break;
    case PenKind::gray:
      p = QPen(QColor(kTemplateGray), drawing_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      break;
    case PenKind::none:
      p = QPen(Qt::NoPen);
      break;
  }
  p.setCosmetic(true);  // widths are device pixels, whatever the mapping
  painter_->setPen(p);
}

PenKind PageDevice::SelectPen(PenKind pen) {
  PenKind before = pen_;
  pen_ = pen;
  ApplyPen();
  return before;
}

int PageDevice::SelectFont(int index) {
  int before = font_;
  // Any index is accepted here; Text and TextWidth check it against the fonts before use.
  font_ = index;
  return before;
}

void PageDevice::Record(DrawCall call) const {
  if (!record_) return;
  // The fractional calls arrive with their exact values filled in, and those must not be
  // overwritten by the rounded ones.
  if (call.exact_points.empty() && call.exact_box.isNull()) {  // a whole-unit call
    for (QPoint q : call.points) call.exact_points.emplace_back(q);
    call.exact_box = BoxRect(call.box);
  }
  // This is the selected pen even for fills and text, which are painted with pens of their own.
  call.pen = pen_;
  call.pen_width = pen_ == PenKind::none ? 0 : drawing_width_;
  call.template_units = mapping_.template_units;
  call.page_origin = mapping_.page_origin;
  call.mapping = mapping_;
  call.page = page_;
  record_->push_back(std::move(call));
}

void PageDevice::Line(QPoint from, QPoint to) {
  // Recorded whatever the pen is; with the pen none only the painting is left out. The other
  // outline calls do the same.
  Record(MakeCall([&](DrawCall& c) { c.op = DrawOp::line; c.points = {from, to}; }));
  if (painter_ && pen_ != PenKind::none) painter_->drawLine(from, to);
}

void PageDevice::Polyline(const std::vector<QPoint>& points) {
  Record(MakeCall([&](DrawCall& c) { c.op = DrawOp::polyline; c.points = points; }));
  if (painter_ && pen_ != PenKind::none && points.size() >= 2)
    painter_->drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PageDevice::Arc(BoxCorners box, QPoint start, QPoint end) {
  DrawCall call;
  call.op = DrawOp::arc;
  call.points = {start, end};
  call.box = box;
  ArcAngles(box, start, end, call.start16, call.span16);
  if (painter_ && pen_ != PenKind::none) painter_->drawArc(BoxRect(box), call.start16, call.span16);
  // Recording comes last because it moves the call away, and the painter still needs its angles.
  Record(std::move(call));
}

void PageDevice::LineF(QPointF from, QPointF to) {
  Record(MakeCall([&](DrawCall& c) {
    c.op = DrawOp::line;
    c.points = {Rounded(from), Rounded(to)};
    c.exact_points = {from, to};
  }));
  if (painter_ && pen_ != PenKind::none) painter_->drawLine(from, to);
}

void PageDevice::PolylineF(const std::vector<QPointF>& points) {
  Record(MakeCall([&](DrawCall& c) {
    c.op = DrawOp::polyline;
    for (QPointF q : points) c.points.push_back(Rounded(q));
    c.exact_points = points;
  }));
  if (painter_ && pen_ != PenKind::none && points.size() >= 2)
    painter_->drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PageDevice::ArcF(QRectF box, QPointF start, QPointF end) {
  DrawCall call;
  call.op = DrawOp::arc;
  call.points = {Rounded(start), Rounded(end)};
  call.box = {RoundToInt(box.left()), RoundToInt(box.top()), RoundToInt(box.right()), RoundToInt(box.bottom())};
  call.exact_points = {start, end};
  call.exact_box = box;
  // Taken from the unrounded points and box, so the rounding of the recorded copies does not turn
  // the arc.
  ArcAngles(box, start, end, call.start16, call.span16);
  if (painter_ && pen_ != PenKind::none) painter_->drawArc(box, call.start16, call.span16);
  Record(std::move(call));
}

void PageDevice::FillPolygon(const std::vector<QPoint>& points, QColor color) {
  Record(MakeCall([&](DrawCall& c) { c.op = DrawOp::fill_polygon; c.points = points; c.color = color; }));
  if (!painter_ || points.size() < 3) return;
  painter_->save();
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(color);
  // With the odd-even rule an area that the outline encloses twice stays unpainted.
  painter_->drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
  painter_->restore();
}

void PageDevice::FillEllipse(BoxCorners box, QColor color) {
  Record(MakeCall([&](DrawCall& c) { c.op = DrawOp::fill_ellipse; c.box = box; c.color = color; }));
  if (!painter_) return;
  painter_->save();
  painter_->setPen(Qt::NoPen);
  painter_->setBrush(color);
  painter_->drawEllipse(BoxRect(box));
  painter_->restore();
}

void PageDevice::Text(QPoint at, const QString& text) {
  Record(MakeCall([&](DrawCall& c) { c.op = DrawOp::text; c.points = {at}; c.text = text; c.font = font_; }));
  // Without a usable font the text is recorded but not painted.
  if (!painter_ || !fonts_ || font_ < 0 || font_ >= static_cast<int>(fonts_->size())) return;
  const QFont& f = (*fonts_)[font_];
  QFontMetricsF m(f);
  painter_->save();
  painter_->setFont(f);
  painter_->setPen(QColor(Qt::black));
  if (!vertical_) {
    // The given point is the top of the text; adding the ascent moves down to the baseline.
    DrawFontText(*painter_, QPointF(at.x(), at.y() + m.ascent()), text, f);
  } else {
    // The column is as wide as the font's pixel size. Qt gives -1 for a font sized in points, so
    // vertical writing needs fonts sized in pixels.
    const double column = f.pixelSize();
    double y = at.y();
    for (const QString& ch : VerticalCharacters(text)) {
      const double advance = m.horizontalAdvance(ch);
      if (UprightInVerticalText(ch)) {
        DrawFontText(*painter_, QPointF(at.x() + (column - advance) / 2, y + m.ascent()), ch, f);
        y += column;
      } else {
        painter_->save();
        // After the quarter turn the ascent points right and the descent left of the baseline.
        // With a column of 20, ascent 16 and descent 4 the baseline lies at x + 4, and the glyph
        // fills x to x + 20. The move must come before the turn, which is made about the new
        // origin.
        painter_->translate(at.x() + column / 2 - (m.ascent() - m.descent()) / 2, y);
        painter_->rotate(90);
        DrawFontText(*painter_, QPointF(0, 0), ch, f);
        painter_->restore();
        y += advance;
      }
    }
  }
  painter_->restore();
}

int PageDevice::TextWidth(const QString& text) const {
  if (!fonts_ || font_ < 0 || font_ >= static_cast<int>(fonts_->size())) return 0;
  const QFont& f = (*fonts_)[font_];
  QFontMetricsF m(f);
  double extent = 0;
  if (!vertical_) {
    extent = m.horizontalAdvance(text);
  } else {
    // The length of the column: upright characters take the font's height each.
    for (const QString& ch : VerticalCharacters(text))
      extent += UprightInVerticalText(ch) ? f.pixelSize() : m.horizontalAdvance(ch);
  }
  // The small deduction keeps rounding noise from adding a unit: 30.0000001 gives 30, while 30.2
  // gives 31.
  return CeilToInt(extent - 1e-6);
}

void PageDevice::Image(int x, int y, int w, int h, const QImage& picture) {
  Record(MakeCall([&](DrawCall& c) { c.op = DrawOp::image; c.box = {x, y, SaturatedAdd(x, w), SaturatedAdd(y, h)}; }));
  if (painter_ && !picture.isNull()) painter_->drawImage(QRectF(x, y, w, h), picture);
}

void PageDevice::Wipe(int width, int height) {
  Record(MakeCall([&](DrawCall& c) { c.op = DrawOp::wipe; c.box = {0, 0, width, height}; }));
  if (!painter_) return;
  painter_->save();
  // Width and height are device pixels, so the page's mapping must not scale or shift them.
  painter_->resetTransform();
  painter_->fillRect(QRect(0, 0, width, height), Qt::white);
  painter_->restore();
}
