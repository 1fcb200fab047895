#pragma once
// What both settings dialogs share: the part they edit, the colour button and the wood-grain
// box, and closing (every way of closing hides the dialog and ends the selection).

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

#include "app/settings/part_settings_layout.h"
#include "app/settings/part_settings_links.h"
#include "app/settings/part_settings_widgets.h"

class PartSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  PartSettingsDialog(const PartSettingsLinks& links, QWidget* owner);
  ~PartSettingsDialog() override;
  int part() const { return part_; }
  PartColourButton* colourButton() const { return colour_button_; }
  QCheckBox* grainBox() const { return grain_box_; }
  QPushButton* closeButton() const { return close_button_; }
  int grainNumber() const { return grain_number_; }

  // "閉じる", Esc and the caption's close box all end here.
  void done(int result) override;
  // Every number box shows the stored value again (a refused or unfinished text goes):
  // before a command acts on the work, so what is saved is what the boxes show.
  virtual void SettleBoxes() = 0;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The rules' hold on the work for the dialog's part.
  PartEdit Edit() const;
  // Fills the colour button and the wood-grain box for `part` from the record.
  void InitialiseCommon(int part);
  void RedrawColourButton();
  // After a number box's text changed: the box marked refused, with the reason in the status
  // bar, or the mark and the reason cleared. `name` is the box's label.
  void ShowVerdict(PartNumberBox* box, const TypedEntry& entry, const QString& name);
  // The box shows `stored`; a reason of its that the status bar shows goes too.
  void SettleBox(PartNumberBox* box, float stored);
  const PartSettingsLinks& links() const { return links_; }
  const DialogUnits& units() const { return units_; }

 private:
  void ColourButtonClicked();
  void GrainBoxClicked(bool ticked);

  PartSettingsLinks links_;
  DialogUnits units_;
  int part_ = -1;
  int grain_number_ = 1;
  PartColourButton* colour_button_;
  QCheckBox* grain_box_;
  QPushButton* close_button_;
};
