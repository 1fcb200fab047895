/*
 * Lets the user choose a grain pattern from a sample sheet painted straight onto the dialog. Arrow
 * keys and clicks both work on pattern_ and ask for a repaint, which draws the sheet with that
 * pattern framed. The choice is only kept here: the caller reads pattern() after the dialog closes
 * and must look at the result code, since Cancel does not put the old pattern back.
 */
#include "app/settings/wood_grain_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/settings/part_settings_layout.h"

// The sheet is held by reference and must outlive the dialog.
CWoodGrainDlg::CWoodGrainDlg(const GrainSheet& sheet, int pattern, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      sheet_(sheet),
      pattern_(pattern),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this)) {
  setObjectName(QStringLiteral("woodGrainDialog"));
  setWindowTitle(QStringLiteral("木目選択"));
  setFont(DialogFont());
  const DialogUnits u = DialogUnitsOf(font());
  setFixedSize(u.X(118), u.Y(115));
  PlaceControl(ok_, u, 61, 94, 50, 14);
  PlaceControl(cancel_, u, 7, 94, 50, 14);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The sheet takes the keyboard first: the arrows move the frame, Enter presses OK.
  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
}

void CWoodGrainDlg::keyPressEvent(QKeyEvent* e) {
  int dx = 0, dy = 0;
  switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    // Other keys must reach QDialog, which turns Enter into the default button and Esc into
    // reject.
    default: QDialog::keyPressEvent(e); return;
  }
  e->accept();
  const int moved = MoveGrainPattern(sheet_, pattern_, dx, dy);
  // An unchanged pattern means the frame did not move, so no repaint is needed.
  if (moved == pattern_) return;
  pattern_ = moved;
  update();
}

void CWoodGrainDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The sheet is drawn in the dialog's own coordinates, the same ones mouseReleaseEvent hands to
  // the hit test.
  DrawGrainSheet(painter, sheet_, pattern_);
}

void CWoodGrainDlg::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  // The sheet copy of the repaint erases the old frame.
  if (HitGrainSheet(sheet_, p.x(), p.y(), pattern_)) update();
}
