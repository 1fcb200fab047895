/*
 * Converts a rectangle from dialog units to pixels and gives it to the widget.
 */
#include "app/settings/part_settings_layout.h"

#include <QWidget>

void PlaceControl(QWidget* w, const DialogUnits& u, int x, int y, int width, int height) {
  w->setGeometry(u.Rect(x, y, width, height));
}
