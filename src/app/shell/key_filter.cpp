/*
 * Turns a Qt key event into the plain values DecideShortcutKey works on. FocusOfKey looks at the
 * receiver as well as at the application's focus, popup and modal widgets, while ToFilterKey
 * reduces the key code to a FilterKey. Nothing is stored between keys.
 */
#include "app/shell/key_filter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QTextEdit>

namespace {

bool IsTextField(QWidget* w) {
  if (!w) return false;
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
      qobject_cast<QAbstractSpinBox*>(w))
    return true;
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->isEditable();
  // The line edit inside a spin box or an editable combo box.
  return w->parentWidget() && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) != nullptr);
}

// The system's own windows keep all their keys: message boxes, the standard dialogs and
// every popup (menus, the lists of combo boxes).
bool IsSystemWindow(QWidget* w) {
  // Climbs from window to parent window, so a window opened from a message box counts too; it ends
  // at a window without a parent, and at once for null.
  for (QWidget* win = w ? w->window() : nullptr; win; win = win->parentWidget() ? win->parentWidget()->window() : nullptr) {
    if (win->windowType() == Qt::Popup || qobject_cast<QMessageBox*>(win) || qobject_cast<QFileDialog*>(win) ||
        qobject_cast<QColorDialog*>(win) || qobject_cast<QFontDialog*>(win) || qobject_cast<QPrintDialog*>(win) ||
        qobject_cast<QInputDialog*>(win) || qobject_cast<QProgressDialog*>(win))
      return true;
  }
  return false;
}

}  // namespace

// The receiver need not be a widget; target is then null, and the two helpers answer false for it.
KeyFocus FocusOfKey(QObject* receiver) {
  QWidget* focus = QApplication::focusWidget();
  QWidget* target = qobject_cast<QWidget*>(receiver);
  KeyFocus f;
  f.in_text_field = IsTextField(focus) || IsTextField(target);
  // An open popup counts even when the key was sent to a widget outside it.
  f.in_system_dialog = IsSystemWindow(target) || IsSystemWindow(QApplication::activePopupWidget());
  f.in_modal_dialog = QApplication::activeModalWidget() != nullptr;
  // An active modal widget counts as a dialog even if the receiver lies outside it.
  f.in_dialog = (target && qobject_cast<QDialog*>(target->window())) || f.in_modal_dialog;
  return f;
}

// Both Enter keys give the same result; a key not listed becomes other.
FilterKey ToFilterKey(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Escape: return FilterKey::escape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return FilterKey::enter;
    case Qt::Key_Home: return FilterKey::home;
    case Qt::Key_Left: return FilterKey::left;
    case Qt::Key_Up: return FilterKey::up;
    case Qt::Key_Right: return FilterKey::right;
    case Qt::Key_Down: return FilterKey::down;
    default: return FilterKey::other;
  }
}
