#include "app/shell/type_select_dialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>

#include "app/qt_text.h"
#include "app/shell/dialog_units.h"
#include "app/shell/paint_first.h"
#include "files/image_io.h"
#include "files/picture_tables.h"
#include "files/work_document.h"
#include "raster/colour.h"
#include "raster/qimage_bridge.h"
#include "model/string_table.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

namespace {

const char* kIntro =
    "作成するｽﾀﾝﾄﾞのﾀｲﾌﾟを選択してください。既に作成したﾃﾞｰﾀを読み込む時はﾌｫﾙﾀﾞｰｱｲｺﾝをｸﾘｯｸしてください。"
    "ﾃﾞｻﾞｲﾝ板ﾀｲﾌﾟを選択するとﾃﾞｻﾞｲﾝ画面が表示されますのでﾃﾞｻﾞｲﾝ板をﾃﾞｻﾞｲﾝしてください。";
const char* kInstallText = "このPCにｲﾝｽﾄｰﾙする場合は右のｲﾝｽﾄｰﾙﾎﾞﾀﾝを押してください。";

}  // namespace

CTypeSelectDlg::CTypeSelectDlg(int start_result, const fs::path& program_folder, fs::path installer,
                               Host& host, QWidget* parent)
    : QDialog(parent), program_folder_(program_folder), installer_(std::move(installer)), host_(host) {
  setObjectName("typeSelectDialog");
  setWindowTitle(Utf8(ResourceString("dialog.145")));
  setFont(DialogFont());
  DialogUnits du = DialogUnitsOf(font());
  state_.result = start_result;
  state_.highlighted = -1;

  auto* intro = new QLabel(Utf8(kIntro), this);
  intro->setWordWrap(true);
  intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  intro->setGeometry(du.Rect(7, 7, 188, 34));
  // The stand-in face runs wider than the template's: a little smaller, so the three lines
  // stay above the picture.
  QFont small = font();
  small.setPointSizeF(8);
  intro->setFont(small);
  auto* install_text = new QLabel(Utf8(kInstallText), this);
  install_text->setWordWrap(true);
  install_text->setGeometry(du.Rect(7, 228, 138, 22));
  install_ = new QPushButton("ｲﾝｽﾄｰﾙ", this);
  install_->setObjectName("installButton");
  install_->setGeometry(du.Rect(152, 230, 37, 13));
  install_->setAutoDefault(false);
  install_->setEnabled(!installer_.empty());
  connect(install_, &QPushButton::clicked, this, &CTypeSelectDlg::Install);

  if (start_result == 0) {
    // Wider and lower than the template, and without the install row: it cannot be reached.
    setFixedSize(kTypeSelectWidth, kTypeSelectHeight);
    install_->hide();
    install_text->hide();
  } else {
    setFixedSize(std::max(du.X(202), kMenuPictureLeft + 320), std::max(du.Y(257), install_->geometry().bottom() + 8));
  }
  // Through the program's own picture reader, which checks what it reads.
  PictureTables tables;
  Surface surface;
  int32_t width = 0, height = 0;
  if (ReadImage(tables, surface, nullptr, program_folder / "Pelfin_menu.bmp", {}, width, height, false))
    picture_ = SurfaceToImage(surface);
  if (!picture_.isNull()) KeepRegionsOnPicture(state_.regions, picture_.width(), picture_.height());
  // The picture takes the keyboard, its frame on the first stand type: the stand types can
  // be chosen without the mouse.
  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
  state_.focused = TypeSelectMove(state_.regions, -1, RegionMove::next);
}

int CTypeSelectDlg::Run() {
  if (picture_.isNull()) {
    host_.ShowMessage(msg::kCannotReadMenuPicture, MessageButtons::ok);
    state_.result = -1;
    return -1;
  }
  // At start-up the frame behind has not been drawn yet either: this picture comes first.
  PaintFirst order(this, parentWidget() ? parentWidget()->window() : nullptr);
  exec();
  return state_.result;
}

void CTypeSelectDlg::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(kMenuPictureLeft, kMenuPictureTop, picture_);
  if (state_.focused >= 0 && focusWidget() != install_) {
    // The keyboard's frame, a little inside the region so the highlight on its edge and the
    // picture's captions below it stay clear: white under black dashes, seen on any picture.
    const Region& r = state_.regions[static_cast<std::size_t>(state_.focused)];
    const QRect frame(QPoint(r.left + 6, r.top + 6), QPoint(r.right - 6, r.bottom - 6));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(frame);
    p.setPen(QPen(Qt::black, 2, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawRect(frame);
  }
  if (state_.highlighted < 0) return;
  const Region& r = state_.regions[static_cast<std::size_t>(state_.highlighted)];
  const QColor outline(GetRValue(kTypeSelectHighlight), GetGValue(kTypeSelectHighlight),
                       GetBValue(kTypeSelectHighlight));
  p.setPen(QPen(outline, 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawLine(r.left, r.top, r.right, r.top);
  p.drawLine(r.right, r.top, r.right, r.bottom);
  p.drawLine(r.right, r.bottom, r.left, r.bottom);
  p.drawLine(r.left, r.bottom, r.left, r.top);
}

void CTypeSelectDlg::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  QPoint at = e->position().toPoint();
  if (TypeSelectPress(state_, at.x(), at.y())) {
    state_.focused = state_.highlighted;  // the keyboard goes on from the pressed region
    repaint();
  }
}

void CTypeSelectDlg::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Act(TypeSelectRelease(state_));
}

void CTypeSelectDlg::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && state_.focused >= 0) {
    e->accept();
    const TypeSelectAction action = TypeSelectChoose(state_, state_.focused);
    repaint();
    Act(action);
    return;
  }
  RegionMove move;
  switch (key) {
    case Qt::Key_Left: move = RegionMove::left; break;
    case Qt::Key_Right: move = RegionMove::right; break;
    case Qt::Key_Up: move = RegionMove::up; break;
    case Qt::Key_Down: move = RegionMove::down; break;
    default: QDialog::keyPressEvent(e); return;
  }
  e->accept();
  state_.focused = TypeSelectMove(state_.regions, state_.focused, move);
  update();
}

bool CTypeSelectDlg::focusNextPrevChild(bool next) {
  if (focusWidget() == install_) {  // back to the picture, on its first or last region
    state_.focused = TypeSelectMove(state_.regions, -1, next ? RegionMove::next : RegionMove::previous);
    setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    update();
    return true;
  }
  const int to = TypeSelectMove(state_.regions, state_.focused, next ? RegionMove::next : RegionMove::previous);
  if (to < 0 && install_->isVisible() && install_->isEnabled()) {
    state_.focused = -1;
    install_->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    update();
    return true;
  }
  // Round again when nothing else takes the keyboard.
  state_.focused = to >= 0 ? to : TypeSelectMove(state_.regions, -1, next ? RegionMove::next : RegionMove::previous);
  update();
  return true;
}

void CTypeSelectDlg::focusInEvent(QFocusEvent* e) {
  QDialog::focusInEvent(e);
  update();  // the keyboard's frame shows while the picture has the keyboard
}

void CTypeSelectDlg::focusOutEvent(QFocusEvent* e) {
  QDialog::focusOutEvent(e);
  update();
}

void CTypeSelectDlg::Act(TypeSelectAction action) {
  switch (action) {
    case TypeSelectAction::none:
      return;
    case TypeSelectAction::open_work_file: {
      fs::path chosen = host_.AskFile(OpenWorkFileRequest());
      if (chosen.empty()) return;  // the selection dialog stays open
      chosen_ = chosen;
      state_.result = 0;
      EndDialog();
      return;
    }
    case TypeSelectAction::end:
      EndDialog();
      return;
  }
}

void CTypeSelectDlg::reject() {
  // Escape or the close box: what a pupil means by it is to quit.
  state_.result = -1;
  QDialog::reject();
}

void CTypeSelectDlg::EndDialog() {
  picture_ = QImage();
  QDialog::reject();
}

void CTypeSelectDlg::Install() {
  if (host_.ShowMessage(msg::kAskInstall, MessageButtons::yes_no) != MessageAnswer::yes) return;
  QString program = QString::fromStdString(installer_.string());
  if (QProcess::startDetached(program, {}, QString::fromStdString(installer_.parent_path().string()))) {
    state_.result = -1;
    EndDialog();
    return;
  }
  host_.ShowMessage(msg::kCannotInstall, MessageButtons::ok);
  install_->setEnabled(false);
}
