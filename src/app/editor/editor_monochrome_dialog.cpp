#include "app/editor/editor_monochrome_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "app/shell/dialog_units.h"
#include "editor/monochrome.h"
#include "model/string_table.h"

CMonochromeDlg::CMonochromeDlg(MonochromeControl& control, std::function<void()> repaint,
                               QWidget* parent)
    : QDialog(parent), control_(control), repaint_(std::move(repaint)) {
  setObjectName("monochromeDialog");
  setWindowTitle(QString::fromStdString(ResourceString("dialog.142")));
  setFont(DialogFont());
  const DialogUnits du = DialogUnitsOf(font());
  setFixedSize(du.X(187), du.Y(123));

  auto* yes = new QPushButton("はい", this);
  yes->setObjectName("yesButton");
  yes->setGeometry(du.Rect(64, 102, 50, 14));
  yes->setDefault(true);
  auto* no = new QPushButton("いいえ", this);
  no->setObjectName("noButton");
  no->setGeometry(du.Rect(130, 102, 50, 14));
  no->setAutoDefault(false);
  auto* text = new QLabel(
      "読み込んだ画像は白黒画像ではありません。白黒画像に変換しますか？\n"
      "いいえﾎﾞﾀﾝでｶﾗｰ画像のまま読み込まれます。\n"
      "この場合は左上の色と同じ部分が切り抜かれます。\n"
      "白黒変換のしきい値は下のｽﾗｲﾀﾞで指定します。\n"
      "右に動かすとしきい値が高くなり黒く変換される部分が多くなります。",
      this);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setGeometry(du.Rect(7, 7, 173, 63));
  scroll_ = new QScrollBar(Qt::Horizontal, this);
  scroll_->setObjectName("thresholdScroll");
  scroll_->setGeometry(du.Rect(7, 77, 120, 12));
  scroll_->setRange(0, 255);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(10);
  invert_ = new QCheckBox("白黒反転", this);
  invert_->setObjectName("invertCheck");
  invert_->setGeometry(du.Rect(140, 77, 46, 13));

  // The control was opened (threshold 19, preview rendered) before the dialog.
  scroll_->setValue(control_.threshold());

  // The scroll bar steps by 1 (line) and 10 (page) within 0-255, as the control does; the
  // control renders the preview whenever the position it is given differs from its own.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    control_.Scroll(ThresholdScroll::thumb_position, value);
    Changed();
  });
  connect(scroll_, &QScrollBar::sliderReleased, this, [this] {
    control_.Scroll(ThresholdScroll::other);
    Changed();
  });
  connect(invert_, &QCheckBox::toggled, this, [this](bool on) {
    control_.SetInverted(on);
    Changed();
  });
  // Beside the preview, which the canvas shows at its top-left, rather than over it.
  if (QWidget* window = parent ? parent->window() : nullptr) {
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    const int preview_right = 64 + std::min(control_.preview().width, 1024) + 24;
    QRect place(origin + QPoint(preview_right, 80), frameSize());
    if (QScreen* screen = window->screen()) {
      const QRect room = screen->availableGeometry();
      if (place.right() > room.right()) place.moveRight(room.right());
      if (place.bottom() > room.bottom()) place.moveBottom(room.bottom());
      if (place.left() < room.left()) place.moveLeft(room.left());
    }
    move(place.topLeft());
  }

  connect(yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

void CMonochromeDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Changed();  // the canvas shows the first preview as the dialog opens
}

void CMonochromeDlg::Changed() {
  if (repaint_) repaint_();
}
