#pragma once
// The settings dialogs' templates in dialog units, turned into pixels by the dialog font's
// average character size.

#include <QFont>
#include <QRect>

class QWidget;

struct PartDialogUnits {
  double char_width = 6;
  double char_height = 12;
  int X(int du) const { return static_cast<int>(du * char_width / 4.0 + 0.5); }
  int Y(int du) const { return static_cast<int>(du * char_height / 8.0 + 0.5); }
  QRect Rect(int x, int y, int w, int h) const { return QRect(X(x), Y(y), X(w), Y(h)); }
};

// "ＭＳ Ｐゴシック" 9 point, which IPAPGothic stands in for.
QFont PartDialogFont();
PartDialogUnits PartDialogUnitsOf(const QFont& font);

// Puts `w` at the template rectangle (x, y, w, h) in dialog units.
void PlaceControl(QWidget* w, const PartDialogUnits& u, int x, int y, int width, int height);
