/*
 * Makes the dialog font and measures its average letter width and its height for DialogUnits.
 */
#include "app/shell/dialog_units.h"

QFont DialogFont() {
  QFont f("IPAPGothic");
  f.setPointSize(9);
  return f;
}

DialogUnits DialogUnitsOf(const QFont& font) {
  QFontMetrics m(font);
  const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  DialogUnits u;
  // Kept fractional; X() rounds only the product.
  u.char_width = m.horizontalAdvance(letters) / 52.0;
  u.char_height = m.height();
  return u;
}
