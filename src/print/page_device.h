#pragma once
// The surface a page is drawn on: a QPainter on a printer, a PDF or the preview picture,
// with the page's coordinate mapping and pens. Every drawing call can also be written to a
// record, so tests check the geometry a page asks for without reading pixels back.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

// A rectangle as its corner points (left, top) and (right, bottom).
struct BoxCorners {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const BoxCorners&, const BoxCorners&) = default;
};

// device = origin + logical × scale. `template_units` and `page_origin` say which mapping
// this is (true-size template units starting at a page point, or plain page units).
struct PageMapping {
  double scale_x = 1.0;
  double scale_y = 1.0;
  double origin_x = 0.0;
  double origin_y = 0.0;
  bool template_units = false;
  QPoint page_origin;
};

// The drawing pen is the job's pen (the printer's default when none is set); gray is the
// templates' construction pen, as wide as the drawing pen; none draws no outline.
enum class PenKind { drawing, gray, none };

enum class DrawOp { line, polyline, arc, fill_polygon, fill_ellipse, text, image, wipe };

struct DrawCall {
  DrawOp op = DrawOp::line;
  PenKind pen = PenKind::drawing;
  bool template_units = false;
  QPoint page_origin;          // the template drawing's start point on the page
  PageMapping mapping;         // the mapping the call was drawn in (logical to device)
  int page = 0;                // 0-based: the paper pages begun before it (NextPage)
  std::vector<QPoint> points;  // line: 2, polyline/polygon: all; arc: start and end point
  BoxCorners box;              // arc and ellipse: bounding box; image: target (x, y, x+w, y+h)
  // The same points and box unrounded: the template drawings place lines between whole
  // units (points and box then hold them rounded to the nearest unit).
  std::vector<QPointF> exact_points;
  QRectF exact_box;
  double pen_width = 0;        // the pen's width in device pixels (0: the thinnest line)
  int start16 = 0, span16 = 0; // arc: the painter's angles in 1/16 degree, counter-clockwise
  QString text;                // text: the string; position in points[0]
  int font = -1;               // text: the font index selected when it was drawn
  QColor color;                // fills
};

// A gray of RGB(128, 128, 128): the templates' construction lines.
constexpr QRgb kTemplateGray = qRgb(128, 128, 128);

class PageDevice {
 public:
  // Either may be null: no painter records only, no record paints only.
  PageDevice(QPainter* painter, std::vector<DrawCall>* record);

  void SetMapping(const PageMapping& m);
  const PageMapping& mapping() const { return mapping_; }

  // The width of the drawing and the gray pen, in device pixels (0 = the thinnest line);
  // the selected pen takes it at once.
  void SetDrawingPenWidth(double device_pixels);
  double drawing_pen_width() const { return drawing_width_; }
  // Selects a pen and returns the one selected before.
  PenKind SelectPen(PenKind pen);
  PenKind pen() const { return pen_; }

  // Fonts by index; SelectFont returns the previously selected index. Vertical fonts write
  // downwards from the text's point, character by character: Japanese characters upright,
  // others turned a quarter clockwise.
  void SetFonts(const std::vector<QFont>* fonts, bool vertical = false) {
    fonts_ = fonts;
    vertical_ = vertical;
  }
  int SelectFont(int index);
  int selected_font() const { return font_; }

  void Line(QPoint from, QPoint to);
  void Polyline(const std::vector<QPoint>& points);
  // An arc of the ellipse in `box`, counter-clockwise from the ray through `start` to the ray
  // through `end`; equal start and end points give the whole ellipse.
  void Arc(BoxCorners box, QPoint start, QPoint end);
  void Circle(BoxCorners box) { Arc(box, {0, 0}, {0, 0}); }
  // The same between fractional points (the template drawings, true to size).
  void LineF(QPointF from, QPointF to);
  void PolylineF(const std::vector<QPointF>& points);
  void ArcF(QRectF box, QPointF start, QPointF end);
  void CircleF(QRectF box) { ArcF(box, {0, 0}, {0, 0}); }
  void FillPolygon(const std::vector<QPoint>& points, QColor color);
  void FillEllipse(BoxCorners box, QColor color);
  // Text with its top-left corner at `at`, in the selected font.
  void Text(QPoint at, const QString& text);
  // Width of the text in the selected font, in logical units.
  int TextWidth(const QString& text) const;
  // The picture stretched smoothly into the rectangle (x, y, w, h).
  void Image(int x, int y, int w, int h, const QImage& picture);
  // Fills the whole device white (the preview's wipe between pages).
  void Wipe(int width, int height);
  // The paper device went on to a new page; later calls are recorded with its number.
  void NextPage() { ++page_; }

 private:
  void Record(DrawCall call) const;
  void ApplyPen();

  QPainter* painter_;
  std::vector<DrawCall>* record_;
  PageMapping mapping_;
  PenKind pen_ = PenKind::drawing;
  double drawing_width_ = 0.0;
  const std::vector<QFont>* fonts_ = nullptr;
  bool vertical_ = false;
  int font_ = 0;
  int page_ = 0;
};

// A text's characters (a surrogate pair is one), and whether a character stands upright in
// vertical writing (Japanese scripts, full-width forms) or is turned.
std::vector<QString> VerticalCharacters(const QString& text);
bool UprightInVerticalText(const QString& ch);

// The painter's start angle and span (1/16 degree, counter-clockwise on the page) of a
// counter-clockwise arc of the ellipse in `box` from the ray through `start` to the ray
// through `end`. Equal points give the whole ellipse (0, 5760).
void ArcAngles(BoxCorners box, QPoint start, QPoint end, int& start16, int& span16);
void ArcAngles(QRectF box, QPointF start, QPointF end, int& start16, int& span16);
