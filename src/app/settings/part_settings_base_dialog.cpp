/*
 * Edits the corner, chamfer and size settings of a base or a pillar directly in the shared record,
 * with no separate apply step. Initialise loads the controls for one part and can be called again
 * for another. After that each user action builds a PartEdit for the current part, passes it to a
 * rule function and brings the controls back in line with the result. Typed text is judged as it
 * changes, while steps and leaving the box show the stored size again.
 */
#include "app/settings/part_settings_base_dialog.h"

#include "preview3d/part_settings_number.h"

CBaseSettingsDlg::CBaseSettingsDlg(const PartSettingsLinks& links, QWidget* owner)
    : PartSettingsDialog(links, owner),
      chamfer_(new QCheckBox(QStringLiteral("面取り"), this)),
      straight_(new QCheckBox(QStringLiteral("直線"), this)),
      curve_(new QCheckBox(QStringLiteral("曲線"), this)),
      corner_group_(new QGroupBox(QStringLiteral("角落とし"), this)),
      size_label_(new QLabel(QStringLiteral("ｻｲｽﾞ"), this)),
      size_(new PartNumberBox(this)),
      spin_(new PartSpinButtons(this)) {
  setWindowTitle(QStringLiteral("台座の設定"));
  setObjectName(QStringLiteral("baseSettingsDialog"));
  const DialogUnits& u = units();
  setFixedSize(u.X(187), u.Y(106));
  // The group box is created after the two corner check boxes and would otherwise lie over them.
  // Lowered, it stays behind its siblings and the clicks reach them.
  corner_group_->lower();
  PlaceControl(corner_group_, u, 7, 7, 106, 56);
  PlaceControl(straight_, u, 16, 21, 40, 10);
  PlaceControl(curve_, u, 62, 21, 40, 10);
  PlaceControl(size_label_, u, 16, 42, 22, 8);
  PlaceControl(size_, u, 40, 39, 44, 14);
  PlaceControl(spin_, u, 84, 39, 11, 14);
  PlaceControl(chamfer_, u, 12, 72, 60, 10);
  PlaceControl(colourButton(), u, 124, 10, 32, 18);
  PlaceControl(grainBox(), u, 124, 34, 58, 10);
  PlaceControl(closeButton(), u, 124, 84, 56, 14);
  size_->setObjectName(QStringLiteral("baseSize"));
  spin_->setObjectName(QStringLiteral("baseSizeSpin"));

  // clicked comes from the user and not from setChecked, so filling the boxes in Initialise does
  // not write to the record.
  connect(chamfer_, &QCheckBox::clicked, this, [this](bool checked) {
    PartEdit e = Edit();
    SetChamfer(e, checked);
  });
  connect(straight_, &QCheckBox::clicked, this, [this] { CornerCheckClicked(true); });
  connect(curve_, &QCheckBox::clicked, this, [this] { CornerCheckClicked(false); });
  connect(size_, &PartNumberBox::typed, this, &CBaseSettingsDlg::SizeTextChanged);
  connect(size_, &PartNumberBox::stepped, this, &CBaseSettingsDlg::SpinStepped);
  connect(size_, &PartNumberBox::settled, this, &CBaseSettingsDlg::SettleBoxes);
  connect(spin_, &PartSpinButtons::stepped, this, &CBaseSettingsDlg::SpinStepped);
}

void CBaseSettingsDlg::Initialise(int part) {
  // While this is false SizeTextChanged returns at once, so text put into the box during loading
  // is not taken for an entry.
  initialised_ = false;
  const PartForm form = InitialPartForm(*links().params, part);
  // Sets the part that Edit() and SettleBoxes work on, so it has to run before any edit.
  InitialiseCommon(part);
  size_->ShowStored(static_cast<float>(form.corner_size));
  chamfer_->setVisible(form.chamfer_shown);
  chamfer_->setChecked(form.chamfer);
  straight_->setChecked(form.straight);
  curve_->setChecked(form.curve);
  setWindowTitle(part == kPartPillar ? QStringLiteral("支柱材の設定") : QStringLiteral("台座の設定"));
  EnableSize(form.size_enabled);
  initialised_ = true;
}

void CBaseSettingsDlg::EnableSize(bool enabled) {
  size_->setEnabled(enabled);
  spin_->setEnabled(enabled);
}

void CBaseSettingsDlg::CornerCheckClicked(bool clicked_straight) {
  bool straight = straight_->isChecked(), curve = curve_->isChecked();
  // Qt has already toggled the clicked box when this runs. The rule settles which of the two stay
  // ticked, and setChecked shows that without another clicked signal.
  ClickCornerCheck(clicked_straight, straight, curve);
  straight_->setChecked(straight);
  curve_->setChecked(curve);
  PartEdit e = Edit();
  ApplyCornerKind(e, straight, curve);
  // Corner kind 0 leaves no size to edit, so the box and its spin buttons are disabled together.
  EnableSize(CornerKindOf(straight, curve) != 0);
}

void CBaseSettingsDlg::SizeTextChanged(const QString& text) {
  if (!initialised_) return;
  PartEdit e = Edit();
  const TypedEntry entry =
      TypeCornerSize(e, text.toStdString(), straight_->isChecked(), curve_->isChecked(), size_->trail());
  ShowVerdict(size_, entry, size_label_->text());
}

void CBaseSettingsDlg::SpinStepped(int delta) {
  // Steps come from the number box and from the spin buttons; neither may change the size while it
  // is disabled.
  if (!size_->isEnabled()) return;
  PartEdit e = Edit();
  // A step that would leave the limits changes nothing; either way the box shows the size.
  StepCornerSize(e, delta, straight_->isChecked(), curve_->isChecked());
  SettleBoxes();
}

void CBaseSettingsDlg::SettleBoxes() {
  // The field can be null for a part; the box then keeps what it shows.
  const float* size = CornerSizeField(*links().params, part());
  if (size) SettleBox(size_, *size);
}
