/*
 * Measures a font to get the scale from dialog units to pixels, and places controls by it.
 */
#include "app/part_settings_layout.h"

#include <QFontMetrics>
#include <QWidget>

QFont PartDialogFont() {
  QFont f("IPAPGothic");
  f.setPointSize(9);
  return f;
}

PartDialogUnits PartDialogUnitsOf(const QFont& font) {
  QFontMetrics m(font);
  const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  PartDialogUnits u;
  // Averages over the 52 letters and keeps the fraction: 312 pixels give 6.0, so 4 units become 6
  // pixels.
  u.char_width = m.horizontalAdvance(letters) / 52.0;
  u.char_height = m.height();
  return u;
}

void PlaceControl(QWidget* w, const PartDialogUnits& u, int x, int y, int width, int height) {
  w->setGeometry(u.Rect(x, y, width, height));
}
