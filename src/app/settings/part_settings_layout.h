#pragma once
// Placing the settings dialogs' controls at their template rectangles in dialog units.

#include "app/shell/dialog_units.h"

class QWidget;

// Puts `w` at the template rectangle (x, y, width, height) in dialog units.
void PlaceControl(QWidget* w, const DialogUnits& u, int x, int y, int width, int height);
