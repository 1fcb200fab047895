#include "app/settings/part_settings_widgets.h"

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
  static const GrainSheet kNoSheet;
  DrawPartSwatch(sp, sheet_ ? *sheet_ : kNoSheet, grain_, colour_);
}

PartSpinButtons::PartSpinButtons(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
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
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

void PartSpinButtons::wheelEvent(QWheelEvent* e) {
  if (!isEnabled()) return;
  const int steps = e->angleDelta().y() / 120;
  for (int i = 0; i < std::abs(steps); ++i) emit stepped(steps > 0 ? +1 : -1);
  e->accept();
}
