#include "app/settings/part_settings_dialogs.h"

#include <QScreen>
#include <algorithm>

namespace {

// Where a new settings dialog first shows: beside the main window when the screen has room
// on its right, otherwise in the view's top-right corner; never over the middle of the view,
// where the stand it edits is drawn.
QPoint BesideThePreview(const QWidget* view, QSize dialog) {
  const QWidget* frame = view->window();
  const QRect outer = frame->frameGeometry();
  const QRect inner(view->mapToGlobal(QPoint(0, 0)), view->size());
  const QScreen* screen = frame->screen();
  const QRect room = screen ? screen->availableGeometry() : QRect();
  if (room.isValid() && outer.right() + dialog.width() <= room.right())
    return {outer.right() + 1, inner.top()};
  return {std::max(inner.left(), inner.right() - 8 - dialog.width()), inner.top() + 8};
}

}  // namespace

PartSettingsDialogs::PartSettingsDialogs(const PartSettingsLinks& links, QWidget* owner)
    : links_(links), owner_(owner) {}

PartSettingsDialogs::~PartSettingsDialogs() { DestroyAll(); }

void PartSettingsDialogs::OpenPartSettings(int part) {
  if (!IsBoardPart(part) && !IsBasePart(part)) return;
  if (links_.work_mode) *links_.work_mode = 1;
  if (links_.selected_part) *links_.selected_part = part;
  if (links_.hooks) links_.hooks->Render();

  PartSettingsDialog* shown = nullptr;
  const bool made = IsBasePart(part) ? base_.isNull() : board_.isNull();
  if (IsBasePart(part)) {
    if (!base_) base_ = new CBaseSettingsDlg(links_, owner_);
    base_->hide();
    base_->Initialise(part);
    shown = base_;
  } else {
    if (!board_) board_ = new CBoardSettingsDlg(links_, owner_);
    board_->hide();
    board_->Initialise(part);
    shown = board_;
  }
  // A dialog kept from before stays where the pupil last put it.
  if (made && owner_) shown->move(BesideThePreview(owner_, shown->frameGeometry().size()));
  // The main window keeps the keyboard: the arrow keys move the board at once, and the
  // pupil goes over to the dialog only when it is wanted.
  shown->setAttribute(Qt::WA_ShowWithoutActivating, true);
  shown->show();
  shown->raise();
  if (links_.selection_changed) links_.selection_changed();
}

void PartSettingsDialogs::MoveBoard(int direction) {
  if (!board_ || direction < 1 || direction > 4) return;
  board_->MoveBoard(static_cast<MoveDirection>(direction));
}

void PartSettingsDialogs::DestroyBoardSettings() {
  delete board_.data();
  board_ = nullptr;
}

void PartSettingsDialogs::DestroyAll() {
  DestroyBoardSettings();
  delete base_.data();
  base_ = nullptr;
}

void PartSettingsDialogs::SettleBoxes() {
  if (base_) base_->SettleBoxes();
  if (board_) board_->SettleBoxes();
}

void PartSettingsDialogs::HideAll() {
  SettleBoxes();  // no refused text, and no reason for it in the status bar, stays behind
  if (base_) base_->hide();
  if (board_) board_->hide();
  if (links_.selection_changed) links_.selection_changed();
}
