#include "app/settings/part_settings_dialog.h"

#include <QCloseEvent>
#include <QColorDialog>

#include "app/settings/wood_grain_dialog.h"
#include "model/catalogue.h"

std::optional<uint32_t> AskColourWithDialog(uint32_t initial, QWidget* parent) {
  QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  QColor chosen = QColorDialog::getColor(start, parent);
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
         (static_cast<uint32_t>(chosen.blue()) << 16);
}

std::optional<int> AskGrainWithDialog(const GrainSheet& sheet, int pattern, QWidget* parent) {
  CWoodGrainDlg dialog(sheet, pattern, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.pattern();
}

PartSettingsDialog::PartSettingsDialog(const PartSettingsLinks& links, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      links_(links),
      colour_button_(new PartColourButton(this)),
      grain_box_(new QCheckBox(QStringLiteral("木目貼付け"), this)),
      close_button_(new QPushButton(QStringLiteral("閉じる"), this)) {
  if (!links_.ask_colour) links_.ask_colour = AskColourWithDialog;
  if (!links_.ask_grain) links_.ask_grain = AskGrainWithDialog;
  setModal(false);
  setFont(DialogFont());
  units_ = DialogUnitsOf(font());
  close_button_->setDefault(true);
  close_button_->setAutoDefault(true);
  connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);
  connect(colour_button_, &QPushButton::clicked, this, &PartSettingsDialog::ColourButtonClicked);
  connect(grain_box_, &QCheckBox::clicked, this, &PartSettingsDialog::GrainBoxClicked);
  // The main window's accelerators (Ctrl+S ...) work while the dialog has the focus; the
  // number boxes keep the editing keys they use themselves (Ctrl+C, Delete ...).
  for (QAction* a : links_.shortcuts) addAction(a);
}

void PartSettingsDialog::ShowVerdict(PartNumberBox* box, const TypedEntry& entry, const QString& name) {
  const bool was = box->refused();
  if (entry.verdict == EntryVerdict::refused) {
    const std::string why = RefusalMessage(name.toStdString(), entry.range);
    box->SetRefused(QString::fromStdString(why));
    if (links_.show_status) links_.show_status(why);
    return;
  }
  box->SetRefused({});
  if (was && links_.show_status) links_.show_status({});
}

void PartSettingsDialog::SettleBox(PartNumberBox* box, float stored) {
  const bool was = box->refused();
  box->ShowStored(stored);
  if (was && links_.show_status) links_.show_status({});
}

PartSettingsDialog::~PartSettingsDialog() {
  // ~QDialog hides the window, and the box with the focus then reports that it was left:
  // by then the dialog's own parts are gone, so the boxes no longer reach it.
  for (PartNumberBox* box : findChildren<PartNumberBox*>()) box->disconnect(this);
}

PartEdit PartSettingsDialog::Edit() const {
  return PartEdit{links_.params, links_.unsaved_changes, links_.program_folder / kCatalogueFileName,
                  links_.hooks, part_};
}

void PartSettingsDialog::InitialiseCommon(int part) {
  part_ = part;
  const PartForm form = InitialPartForm(*links_.params, part);
  grain_number_ = form.grain_number;
  grain_box_->setChecked(form.grain);
  RedrawColourButton();
}

void PartSettingsDialog::RedrawColourButton() {
  GrainSheet* sheet = links_.grain_sheet;
  const int grain = GrainOf(*links_.params, part_);
  // The sheet is read the first time a grained part needs its cell.
  if (sheet && grain != 0 && !sheet->loaded) LoadGrainSheet(*sheet, links_.program_folder);
  colour_button_->SetSwatch(sheet, grain, ColourOf(*links_.params, part_));
}

void PartSettingsDialog::ColourButtonClicked() {
  PartEdit e = Edit();
  const int grain = GrainOf(*links_.params, part_);
  if (grain != 0) {
    static GrainSheet no_sheet;
    GrainSheet& sheet = links_.grain_sheet ? *links_.grain_sheet : no_sheet;
    LoadGrainSheet(sheet, links_.program_folder);
    std::optional<int> chosen = links_.ask_grain(sheet, grain, this);
    ChooseGrain(e, chosen);
    // Ticking the wood grain again later gives the pattern chosen last.
    if (chosen && GrainOf(*links_.params, part_) != 0) grain_number_ = GrainOf(*links_.params, part_);
  } else {
    ChooseColour(e, links_.ask_colour(ColourOf(*links_.params, part_), this));
  }
  RedrawColourButton();
}

void PartSettingsDialog::GrainBoxClicked(bool ticked) {
  PartEdit e = Edit();
  SetGrainShown(e, ticked, grain_number_);
  RedrawColourButton();
}

void PartSettingsDialog::done(int result) {
  SettleBoxes();
  // The selection ends only while it still names this dialog's part: a base dialog left
  // open over the design editor must not take the edited board away.
  if (links_.selected_part && *links_.selected_part == part_) *links_.selected_part = -1;
  QDialog::done(result);
  if (links_.selection_changed) links_.selection_changed();
}

void PartSettingsDialog::closeEvent(QCloseEvent* e) {
  e->ignore();
  done(QDialog::Rejected);
}
