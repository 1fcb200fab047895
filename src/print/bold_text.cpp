#include "print/bold_text.h"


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
  // The regular glyphs drawn again half the stroke to each side: the outlines grow by it,
  // in the page's own units, so the mapping scales the thickening with the glyphs.
  const double d = BoldStrokeWidth(font) / 2;
  const QPointF offsets[] = {{0, 0}, {-d, 0}, {d, 0}, {0, -d}, {0, d}};
  for (QPointF o : offsets) painter.drawText(at + o, text);
}
