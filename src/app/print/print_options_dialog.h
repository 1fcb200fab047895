#pragma once
// Dialog 140 "印刷ﾀﾞｲｱﾛｸﾞ": the pupil's record for the title block, the page kinds, the two
// report texts, preview and print.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <map>

#include "files/work_document.h"
#include "print/print_context.h"
#include "print/print_options.h"

class CPrintOptionsDlg : public QDialog {
  Q_OBJECT
 public:
  CPrintOptionsDlg(const PrintOptionsMembers& members, QWidget* parent);

  PrintOptionsMembers& members() { return members_; }
  PrintOptionsControls Controls() const;
  // Reads the controls into the members with their checks; on a failure shows its message,
  // puts the focus on the field and returns false.
  bool ReadControls();

  QLineEdit* edit(int id) const { return edits_.at(id); }
  QCheckBox* box(int id) const { return boxes_.at(id); }
  QPushButton* button(int id) const { return buttons_.at(id); }

  // What the buttons do beyond the dialog itself.
  std::function<void(const PrintOptionsMembers&)> store_record;
  std::function<void(int32_t kinds)> preview;
  // False when the pages could not be printed (the pupil has been told): the dialog stays
  // open for another try.
  std::function<bool(int32_t kinds)> print;
  std::function<void(int n)> edit_text;
  // Shows a failed check; a message box unless replaced.
  std::function<void(const ExchangeFailure&)> report_failure;

 private:
  void UpdateButtons();
  void OnPreview();
  void OnPrint();

  PrintOptionsMembers members_;
  std::map<int, QLineEdit*> edits_;
  std::map<int, QCheckBox*> boxes_;
  std::map<int, QPushButton*> buttons_;
};

// The print command: makes the print fonts (once), opens the dialog on the work's record
// and runs preview, print and the text editor from it. `sources` must point at doc.params.
void ShowPrintOptions(QWidget* parent, PrintContext& ctx, WorkDocument& doc, const PrintSources& sources,
                      const std::filesystem::path& program_folder, Host& host);
