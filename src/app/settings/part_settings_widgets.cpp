/*
 * Implements three controls that hold no record data themselves: they draw what they are given and
 * report the user's actions as signals. The spin arrows and the number box both emit stepped with
 * +1 or -1, so one handler can serve either. In the number box typed reports each edit, ShowStored
 * and SetRefused are the way back in, and settled asks for the stored value to be shown again.
 */
#include "app/settings/part_settings_widgets.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>


PartColourButton::PartColourButton(QWidget* parent) : QPushButton(parent) {
  setAccessibleName(QStringLiteral("色表示"));
  setToolTip(QStringLiteral("色表示"));
}

void PartColourButton::SetSwatch(const GrainSheet* sheet, int grain, uint32_t colour) {
  sheet_ = sheet;
  grain_ = grain;
  colour_ = colour;
  update();
}

void PartColourButton::paintEvent(QPaintEvent*) {
  // The button's frame as the style draws it, without the text; then the swatch.
  QStylePainter sp(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  sp.drawControl(QStyle::CE_PushButtonBevel, option);
  // A null sheet is drawn as an empty one, because DrawPartSwatch takes a reference.
  static const GrainSheet kNoSheet;
  DrawPartSwatch(sp, sheet_ ? *sheet_ : kNoSheet, grain_, colour_);
}

PartSpinButtons::PartSpinButtons(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    // The arrows refuse the focus, so a click on one does not take the keyboard from a number box
    // and make it emit settled.
    b->setFocusPolicy(Qt::NoFocus);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setAccessibleName(QStringLiteral("Spin1 up"));
  down_->setAccessibleName(QStringLiteral("Spin1 down"));
  connect(up_, &QToolButton::clicked, this, [this] { emit stepped(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void PartSpinButtons::resizeEvent(QResizeEvent*) {
  // With an odd height the lower arrow gets the spare pixel: 15 is split into 7 and 8.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

void PartSpinButtons::wheelEvent(QWheelEvent* e) {
  if (!isEnabled()) return;
  // One wheel notch is 120 units, so a delta of 240 emits +1 twice and -120 emits -1 once.
  const int steps = e->angleDelta().y() / 120;
  for (int i = 0; i < std::abs(steps); ++i) emit stepped(steps > 0 ? +1 : -1);
  e->accept();
}

PartNumberBox::PartNumberBox(QWidget* parent) : QLineEdit(parent) {
  setProperty("refused", false);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_) emit typed(text);
  });
}

void PartNumberBox::ShowStored(float value) {
  trail_ = TrailFrom(value);
  // setText fires textChanged before it returns, so the flag must be up around it; otherwise
  // showing a stored value would count as typing.
  showing_ = true;
  setText(QString::fromStdString(FormatOneDecimal(value)));
  showing_ = false;
  SetRefused({});
}

void PartNumberBox::SetRefused(const QString& why) {
  const bool refused = !why.isEmpty();
  setToolTip(why);
  // The tooltip is already updated, so a new reason for a box still refused shows up. Returning
  // here also keeps the marked palette from being saved as the normal one, which would leave the
  // box red for good.
  if (refused == refused_) return;
  refused_ = refused;
  setProperty("refused", refused);
  if (refused) {
    normal_palette_ = palette();
    QPalette marked = normal_palette_;
    marked.setColor(QPalette::Base, QColor(255, 214, 214));
    marked.setColor(QPalette::Text, QColor(128, 0, 0));
    setPalette(marked);
  } else {
    setPalette(normal_palette_);
  }
  update();
}

void PartNumberBox::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Arrow keys on the keypad carry KeypadModifier and still step; with Shift, Ctrl or Alt the
      // key goes on to QLineEdit.
      if (e->modifiers() & ~Qt::KeypadModifier) break;
      emit stepped(e->key() == Qt::Key_Up ? +1 : -1);
      e->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Directly connected slots run inside the emit, so selectAll afterwards covers the text they
      // put back. Accepting the key then keeps it from the dialog's default button.
      emit settled();
      selectAll();
      e->accept();
      return;
    default:
      break;
  }
  QLineEdit::keyPressEvent(e);
}

void PartNumberBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // A context menu of the box keeps the typing going.
  if (e->reason() != Qt::PopupFocusReason) emit settled();
}

void PartNumberBox::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (!refused_) return;
  QPainter p(this);
  p.setPen(QPen(QColor(204, 0, 0), 2));
  p.setBrush(Qt::NoBrush);
  // The pen is 2 pixels wide and centred on the line, so an inset of 1 keeps the whole frame
  // inside the box.
  p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}
