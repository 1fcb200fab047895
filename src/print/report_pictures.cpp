/*
 * Builds the two part pictures and hands them to the page device. A pillar is computed from the
 * stand's sizes as a polygon with optional corner discs, then filled with a plain colour or used
 * as a clip for a grain picture. A board starts from its texture picture, which is either cleaned
 * to white around the wood or used as a mask for a plain colour. Pixel loops here read scan lines
 * as 32-bit QRgb values, so the images they touch must be in Format_RGB32.
 */
#include "print/report_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "numeric/saturate.h"

namespace {

// A picture larger than any page (a layout value gone wrong) is not made.
constexpr int kMaxPictureSide = 8000;

// Picture coordinates are kept within +-kCoordinateLimit, so their sums cannot overflow.
int32_t Trunc(double v) { return TruncCoordinate(v); }

// A failed load comes back as a null image for the caller to test; a loaded one is converted so
// that its pixels can be compared and overwritten as QRgb.
QImage ReadPicture(const std::filesystem::path& path) {
  QImage image(QString::fromStdString(path.string()));
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QPainterPath ShapePath(const PillarShape& shape) {
  QPainterPath path;
  QPolygonF poly;
  for (QPoint q : shape.polygon) poly << QPointF(q);
  path.addPolygon(poly);
  path.closeSubpath();
  for (const BoxCorners& b : shape.discs)
    path.addEllipse(QRectF(b.left, b.top, b.right - b.left, b.bottom - b.top));
  // The corner discs overlap the octagon; the default odd-even rule would leave those overlaps out
  // of the clip.
  path.setFillRule(Qt::WindingFill);
  return path;
}

}  // namespace

// Red sits in the low byte here but in the high byte of a QRgb, so the bytes are taken apart:
// 0x000000FF gives pure red.
QColor FromColorRef(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The shape is centred by giving half of the unused board size to each side. With board_size 20,
// pillar_size 10 and w 200, x1 is X + 10 * 200 / 40 = X + 50 and x2 is X + 150. board_size is a
// divisor throughout and must not be zero.
PillarShape PillarPictureShape(const StandParams& p, int side, int X, int Y, int w, int h) {
  const double bs = p.board_size, ps = p.pillar_size, ph = p.pillar_height, pc = p.pillar_corner;
  PillarShape shape;
  const int x1 = X + Trunc((bs - ps) * w / (2 * bs));
  if (side == 0) {
    const int y1 = Y + Trunc((bs - ph) * h / (2 * bs));
    const int x2 = x1 + Trunc(w * ps / bs), y2 = y1 + Trunc(h * ph / bs);
    shape.polygon = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    return shape;
  }
  const int y1 = Y + Trunc((bs - ps) * h / (2 * bs));
  if (p.pillar_corner_kind == 0) {
    const int x2 = x1 + Trunc(w * ps / bs), y2 = y1 + Trunc(h * ps / bs);
    shape.polygon = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    return shape;
  }
  const int xL = x1, xR = xL + Trunc(w * ps / bs);
  // The straight edges start pillar_corner in from the sides: with the sizes above and a corner of
  // 2, cx1 is X + 14 * 200 / 40 = X + 70 and cx2 is X + 130.
  const int cx1 = X + Trunc((bs - ps + 2 * pc) * w / (2 * bs)), cx2 = cx1 + Trunc((ps - 2 * pc) * w / bs);
  const int yBot = y1 + Trunc(h * ps / bs);
  const int yA = Y + Trunc((bs - ps + 2 * pc) * h / (2 * bs)), yB = yA + Trunc((ps - 2 * pc) * h / bs);
  shape.polygon = {{cx1, y1}, {cx2, y1}, {xR, yA}, {xR, yB}, {cx2, yBot}, {cx1, yBot}, {xL, yB}, {xL, yA}};
  if (p.pillar_corner_kind == 2) {
    // The disc's diameter is twice the corner, 40 in the same example, so the left discs span X +
    // 50 to X + 90 and are centred on cx1.
    const int e = Trunc(2 * pc * w / bs);
    shape.discs = {{xL, y1, xL + e, y1 + e},
                   {xR - e, y1, xR, y1 + e},
                   {xR - e, yBot - e, xR, yBot},
                   {xL, yBot - e, xL + e, yBot}};
  }
  return shape;
}

// Fills whole horizontal runs and keeps pending seeds on an explicit stack, so a large area cannot
// exhaust the call stack.
void FloodFillSurface(QImage& image, QPoint seed, QRgb color) {
  if (!image.rect().contains(seed)) return;
  const QRgb target = image.pixel(seed);
  // If both colours were equal, filled pixels would still match the target and the loop would
  // never end.
  if (target == color) return;
  std::vector<QPoint> stack{seed};
  while (!stack.empty()) {
    QPoint q = stack.back();
    stack.pop_back();
    int y = q.y(), x = q.x();
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Another run may have filled this pixel after it was pushed.
    if (row[x] != target) continue;
    int left = x, right = x;
    while (left > 0 && row[left - 1] == target) --left;
    while (right + 1 < image.width() && row[right + 1] == target) ++right;
    for (int i = left; i <= right; ++i) row[i] = color;
    for (int ny : {y - 1, y + 1}) {
      if (ny < 0 || ny >= image.height()) continue;
      const auto* nrow = reinterpret_cast<const QRgb*>(image.constScanLine(ny));
      // Pushes one seed per run of matching pixels: for a span 2 to 9 over matches at 3, 4, 5 and
      // 8, only 3 and 8 are pushed. The widening above finds the rest of each run, even beyond the
      // span.
      for (int i = left; i <= right; ++i)
        if (nrow[i] == target && (i == left || nrow[i - 1] != target)) stack.emplace_back(i, ny);
    }
  }
}

void DrawPillarPicture(PageDevice& dc, const PrintSources& s, int side, int x, int y, int w, int h) {
  const StandParams& p = *s.params;
  if (p.pillar_grain == 0) {
    PillarShape shape = PillarPictureShape(p, side, x, y, w, h);
    QColor colour = FromColorRef(p.pillar_color);
    dc.FillPolygon(shape.polygon, colour);
    for (const BoxCorners& b : shape.discs) dc.FillEllipse(b, colour);
    return;
  }
  // Grain inside the shape, white around it.
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return;
  QImage grain = ReadPicture(GrainPicturePath(s, p.pillar_grain));
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(Qt::white);
  if (!grain.isNull()) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The shape is computed at origin 0, 0 because it clips inside the picture; x and y apply only
    // when the picture is placed on the page. An unreadable grain leaves the picture all white.
    painter.setClipPath(ShapePath(PillarPictureShape(p, side, 0, 0, w, h)));
    painter.drawImage(QRectF(0, 0, w, h), grain);
  }
  dc.Image(x, y, w, h, picture);
}

void DrawBoardPicture(PageDevice& dc, const PrintSources& s, int board, int x, int y, int w, int h) {
  const StandParams& p = *s.params;
  QImage texture = ReadPicture(s.texture_pictures[board]);
  if (texture.isNull() || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return;
  static const OutlineList kNoOutlines;
  const OutlineList& outlines = s.outlines ? s.outlines->lists[board] : kNoOutlines;

  if (p.board_grain[board] != 0) {
    // The grained texture with white instead of black around the board and in its holes.
    if (texture.pixel(0, 0) == qRgb(0, 0, 0)) FloodFillSurface(texture, {0, 0}, qRgb(255, 255, 255));
    // With no outlines to cut out, the plain grain picture replaces the texture; if it cannot be
    // read, the texture stays.
    if (outlines.count == 0) {
      QImage grain = ReadPicture(GrainPicturePath(s, p.board_grain[board]));
      if (!grain.isNull()) texture = grain;
    } else {
      QPainter painter(&texture);
      painter.setPen(Qt::NoPen);
      painter.setBrush(Qt::white);
      const int n = std::min(outlines.count, OutlineList::kMaxCount);
      for (int i = 0; i < n; ++i) {
        const Outline& o = outlines.outlines[i];
        // Only inner outlines are painted white, as holes; painting an outer one would erase the
        // board.
        if (o.is_outer != 0) continue;
        QPolygon poly;
        for (const OutlinePoint& q : o.points) poly << QPoint(q.x, q.y);
        painter.drawPolygon(poly, Qt::OddEvenFill);
      }
    }
    dc.Image(x, y, w, h, texture);
    return;
  }
  // Plain colour where the texture is white (the wood), white where it is black.
  QImage picture(w, h, QImage::Format_RGB32);
  picture.fill(FromColorRef(p.board_colors[board]));
  if (outlines.count > 0) {
    QImage stretched = texture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < h; ++row) {
      auto* dst = reinterpret_cast<QRgb*>(picture.scanLine(row));
      const auto* src = reinterpret_cast<const QRgb*>(stretched.constScanLine(row));
      // A white source pixel inverts to zero bits and keeps the colour, so 0xFF804020 stays as it
      // is; a black one inverts to 0x00FFFFFF and gives white. The top byte is forced to 0xFF to
      // keep the pixel opaque.
      for (int col = 0; col < w; ++col) dst[col] = 0xFF000000u | ((~src[col]) | dst[col]);
    }
  }
  dc.Image(x, y, w, h, picture);
}
