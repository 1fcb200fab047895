#pragma once
// The Qt side of the application-wide key filter: where the keyboard focus is and which key
// came, for DecideShortcutKey.

#include "app/shell/key_rules.h"

class QObject;

// The focus of a key sent to `receiver`: a text field (the focus widget or the receiver), or
// one of the system's own windows (message boxes, the standard dialogs, every popup).
KeyFocus FocusOfKey(QObject* receiver);
// A Qt::Key as one of the keys the filter knows.
FilterKey ToFilterKey(int qt_key);
