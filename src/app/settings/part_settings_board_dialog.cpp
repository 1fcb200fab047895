/*
 * Moves a front or back design board and sets its direction, outside use, colour and grain.
 * Buttons, stepped boxes and typed numbers all change the position held in the shared record, and
 * ShowPosition copies it back into the X and Z boxes. Initialise must run before the dialog is of
 * use, because it sets the part and shows the controls that the constructor hid. MoveBoard can
 * also be called from outside and follows the program's selection, whereas the other handlers act
 * on the dialog's own part.
 */
#include "app/settings/part_settings_board_dialog.h"

#include "preview3d/part_settings_number.h"

namespace {

// The parent owns the label, so the constructor can place it without keeping the pointer.
QLabel* Label(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignCenter) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(align);
  return l;
}

}  // namespace

CBoardSettingsDlg::CBoardSettingsDlg(const PartSettingsLinks& links, QWidget* owner)
    : PartSettingsDialog(links, owner),
      up_(new QPushButton(QStringLiteral("↑"), this)),
      down_(new QPushButton(QStringLiteral("↓"), this)),
      left_(new QPushButton(QStringLiteral("←"), this)),
      right_(new QPushButton(QStringLiteral("→"), this)),
      reversed_(new QCheckBox(QStringLiteral("ﾃﾞｻﾞｲﾝを逆向きにする"), this)),
      outside_(new QCheckBox(QStringLiteral("ﾃﾞｻﾞｲﾝの外側を使用する"), this)),
      reset_(new QPushButton(QStringLiteral("位置ﾘｾｯﾄ"), this)),
      x_(new PartNumberBox(this)),
      z_(new PartNumberBox(this)) {
  setObjectName(QStringLiteral("boardSettingsDialog"));
  const DialogUnits& u = units();
  setFixedSize(u.X(187), u.Y(137));
  PlaceControl(Label(QStringLiteral("部品の移動 (1mmﾋﾟｯﾁ)"), this, Qt::AlignLeft | Qt::AlignVCenter), u, 7, 7,
               100, 9);
  PlaceControl(Label(QStringLiteral("後"), this), u, 38, 19, 24, 8);
  PlaceControl(up_, u, 38, 28, 24, 14);
  PlaceControl(Label(QStringLiteral("左"), this), u, 4, 46, 10, 8);
  PlaceControl(left_, u, 14, 43, 24, 14);
  PlaceControl(right_, u, 62, 43, 24, 14);
  PlaceControl(Label(QStringLiteral("右"), this), u, 86, 46, 10, 8);
  PlaceControl(down_, u, 38, 58, 24, 14);
  PlaceControl(Label(QStringLiteral("前"), this), u, 38, 73, 24, 8);
  PlaceControl(Label(QStringLiteral("X"), this), u, 108, 30, 10, 8);
  PlaceControl(x_, u, 120, 27, 56, 14);
  PlaceControl(Label(QStringLiteral("Z"), this), u, 108, 49, 10, 8);
  PlaceControl(z_, u, 120, 46, 56, 14);
  PlaceControl(reset_, u, 120, 64, 56, 14);
  PlaceControl(reversed_, u, 7, 86, 112, 10);
  PlaceControl(outside_, u, 7, 98, 112, 10);
  PlaceControl(colourButton(), u, 7, 113, 32, 18);
  PlaceControl(grainBox(), u, 44, 117, 60, 10);
  PlaceControl(closeButton(), u, 124, 116, 56, 14);
  x_->setObjectName(QStringLiteral("boardPositionX"));
  z_->setObjectName(QStringLiteral("boardPositionZ"));
  // Created hidden; shown when the dialog initialises.
  for (QWidget* w : {static_cast<QWidget*>(reversed_), static_cast<QWidget*>(outside_),
                     static_cast<QWidget*>(grainBox()), static_cast<QWidget*>(colourButton())})
    w->hide();
  // Enter presses "閉じる", never a move button that has the focus.
  for (QPushButton* b : {up_, down_, left_, right_}) b->setAutoDefault(false);

  connect(left_, &QPushButton::clicked, this, [this] { MoveBoard(MoveDirection::left); });
  connect(up_, &QPushButton::clicked, this, [this] { MoveBoard(MoveDirection::up); });
  connect(right_, &QPushButton::clicked, this, [this] { MoveBoard(MoveDirection::right); });
  connect(down_, &QPushButton::clicked, this, [this] { MoveBoard(MoveDirection::down); });
  // Both boxes share one handler because the two flags are written together. It listens to
  // clicked, which setChecked does not raise, so correcting a box from code does not start the
  // handler again.
  connect(reversed_, &QCheckBox::clicked, this, &CBoardSettingsDlg::FlagsClicked);
  connect(outside_, &QCheckBox::clicked, this, &CBoardSettingsDlg::FlagsClicked);
  connect(x_, &PartNumberBox::typed, this, [this](const QString& t) { PositionTyped(BoardAxis::x, t); });
  connect(z_, &PartNumberBox::typed, this, [this](const QString& t) { PositionTyped(BoardAxis::z, t); });
  connect(x_, &PartNumberBox::stepped, this, [this](int d) { PositionStepped(BoardAxis::x, d); });
  connect(z_, &PartNumberBox::stepped, this, [this](int d) { PositionStepped(BoardAxis::z, d); });
  // When a box reports that it is settled, both X and Z go back to the stored position, which also
  // removes a refused text.
  for (PartNumberBox* box : {x_, z_}) connect(box, &PartNumberBox::settled, this, &CBoardSettingsDlg::SettleBoxes);
  connect(reset_, &QPushButton::clicked, this, &CBoardSettingsDlg::ResetClicked);
}

QPushButton* CBoardSettingsDlg::moveButton(MoveDirection d) const {
  switch (d) {
    case MoveDirection::left: return left_;
    case MoveDirection::up: return up_;
    case MoveDirection::right: return right_;
    case MoveDirection::down: return down_;
  }
  // Reached only by a value that is none of the four directions.
  return nullptr;
}

void CBoardSettingsDlg::Initialise(int board) {
  for (QWidget* w : {static_cast<QWidget*>(reversed_), static_cast<QWidget*>(outside_),
                     static_cast<QWidget*>(grainBox()), static_cast<QWidget*>(colourButton())})
    w->show();
  const PartForm form = InitialPartForm(*links().params, board);
  // Must come before ShowPosition: it sets part(), which starts at -1, and ShowPosition reads the
  // position of that part.
  InitialiseCommon(board);
  reversed_->setChecked(form.reversed);
  outside_->setChecked(form.outside);
  setWindowTitle(board == kPartFrontBoard ? QStringLiteral("前ﾃﾞｻﾞｲﾝ板の変更") : QStringLiteral("後ﾃﾞｻﾞｲﾝ板の変更"));
  ShowPosition();
}

void CBoardSettingsDlg::ShowPosition() {
  // The part is used as an array index below, so anything but a board stops here. Closing the
  // dialog also comes this way, through done() and SettleBoxes.
  if (!IsBoardPart(part())) return;
  SettleBox(x_, links().params->board_pos_x[part()]);
  SettleBox(z_, links().params->board_pos_z[part()]);
}

void CBoardSettingsDlg::MoveBoard(MoveDirection direction) {
  // Edit() names the dialog's own part, which stays in force only when no selection is linked.
  PartEdit e = Edit();
  // The key filter hands over the arrow keys whatever part is selected; only the selected
  // board moves.
  if (links().selected_part) e.part = *links().selected_part;
  // With a base or pillar selected, or nothing at all, an arrow key ends here and no board moves.
  if (!IsBoardPart(e.part)) return;
  ::MoveBoard(e, direction);
  // The moved board may be the other one. If the dialog holds board 0 and board 1 is selected,
  // board 1 moves and the boxes rightly keep the position of board 0.
  if (e.part == part()) ShowPosition();
}

void CBoardSettingsDlg::FlagsClicked() {
  PartEdit e = Edit();
  SetBoardFlags(e, reversed_->isChecked(), outside_->isChecked());
  // Reads the flags back from the record, so the boxes show what SetBoardFlags left there even if
  // that differs from the click.
  const PartForm form = InitialPartForm(*links().params, part());
  reversed_->setChecked(form.reversed);
  outside_->setChecked(form.outside);
}

void CBoardSettingsDlg::PositionTyped(BoardAxis axis, const QString& text) {
  // The stored position is not written back into the box here, as that would replace the text
  // while it is being typed. ShowVerdict only marks or clears the refusal; the settled signal
  // brings the stored number back.
  PartNumberBox* box = axis == BoardAxis::x ? x_ : z_;
  PartEdit e = Edit();
  const TypedEntry entry =
      TypeBoardPosition(e, axis, text.toStdString(), box->trail());
  ShowVerdict(box, entry, axis == BoardAxis::x ? QStringLiteral("X") : QStringLiteral("Z"));
}

void CBoardSettingsDlg::PositionStepped(BoardAxis axis, int delta) {
  // Up makes the value larger: x to the right, z towards the back.
  PartEdit e = Edit();
  // The leading :: calls the free function; a plain MoveBoard would find the member, which takes
  // no PartEdit and follows the selection. Only the sign of delta counts, so +3 gives one step to
  // the right just as +1 does.
  if (axis == BoardAxis::x) ::MoveBoard(e, delta > 0 ? MoveDirection::right : MoveDirection::left);
  else ::MoveBoard(e, delta > 0 ? MoveDirection::up : MoveDirection::down);
  ShowPosition();
}

void CBoardSettingsDlg::ResetClicked() {
  // ResetBoardPosition takes the host by reference, so without one the button does nothing.
  if (!links().host) return;
  PartEdit e = Edit();
  // The boxes are refreshed only when the reset reports true; otherwise they stay as they are.
  if (ResetBoardPosition(e, *links().host)) ShowPosition();
}
