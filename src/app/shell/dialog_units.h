#pragma once
// Dialog units to pixels by the dialog font's average character size.

#include <QFont>
#include <QFontMetrics>
#include <QRect>

struct DialogUnits {
  double char_width = 6;
  double char_height = 12;
  int X(int du) const { return static_cast<int>(du * char_width / 4.0 + 0.5); }
  int Y(int du) const { return static_cast<int>(du * char_height / 8.0 + 0.5); }
  QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
};

// "ＭＳ Ｐゴシック" 9 point stands in as IPAPGothic.
QFont DialogFont();
DialogUnits DialogUnitsOf(const QFont& font);
