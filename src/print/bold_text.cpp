#include "print/bold_text.h"

#include <QPainterPath>
#include <QPen>

double BoldStrokeWidth(const QFont& font) {
  const double em = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
  return em / 24.0;
}

void DrawFontText(QPainter& painter, QPointF at, const QString& text, const QFont& font) {
  if (font.weight() <= QFont::Medium) {
    painter.setFont(font);
    painter.drawText(at, text);
    return;
  }
  QFont regular = font;
  regular.setWeight(QFont::Normal);
  painter.setFont(regular);
  painter.drawText(at, text);
  QPainterPath outlines;
  outlines.addText(at, regular, text);
  const QColor colour = painter.pen().color();
  painter.save();
  // Not cosmetic: the stroke scales with the page mapping like the glyphs themselves.
  QPen stroke(colour, BoldStrokeWidth(font), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.strokePath(outlines, stroke);
  painter.restore();
}
