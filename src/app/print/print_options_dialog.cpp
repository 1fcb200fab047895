/*
 * Shows the print options, checks what was typed and passes the chosen page kinds on to preview or
 * print. The dialog knows nothing of documents or printers: its buttons call function members that
 * ShowPrintOptions fills before running it. Data goes from the members into the controls once, at
 * construction, and comes back through ReadControls, which has to succeed before anything is
 * stored, previewed or printed.
 */
#include "app/print/print_options_dialog.h"

#include <QDate>
#include <QDesktopServices>
#include <QMessageBox>
#include <QToolTip>
#include <QUrl>
#include <QValidator>

#include "app/shell/dialog_units.h"
#include "app/print/print_paper_job.h"
#include "app/print/print_preview_dialog.h"
#include "model/string_table.h"
#include "print/print_fonts.h"
#include "res/message_ids.h"

namespace {

// Refuses, as it is typed or pasted, text longer than the field's code page 932 bytes and
// characters the record cannot hold, and says why next to the field.
class Cp932FieldValidator : public QValidator {
 public:
  // The edit is the validator's parent and deletes it, so edit_ stays valid for the validator's
  // whole life.
  Cp932FieldValidator(std::size_t limit, QLineEdit* edit) : QValidator(edit), limit_(limit), edit_(edit) {}
  // Answers Acceptable or Invalid, never Intermediate, and QLineEdit drops an edit that is
  // Invalid. The limit counts bytes: a full-width character takes two in code page 932, so 8 bytes
  // hold four of them.
  State validate(QString& input, int&) const override {
    std::optional<std::size_t> bytes = Cp932Bytes(input.toStdString());
    if (bytes && *bytes <= limit_) return Acceptable;
    // No byte count means that the text has a character the code page lacks; a count means that
    // the text is merely too long.
    std::string why = bytes ? MessageText(msg::kEnterAtMostCharacters) : UnstorableTextMessage();
    if (std::size_t at = why.find("%1"); at != std::string::npos) why.replace(at, 2, std::to_string(limit_));
    QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), QString::fromStdString(why), edit_);
    return Invalid;
  }

 private:
  std::size_t limit_;
  QLineEdit* edit_;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CPrintOptionsDlg::CPrintOptionsDlg(const PrintOptionsMembers& members, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      members_(members) {
  setObjectName(QStringLiteral("printOptionsDialog"));
  setWindowTitle(Q(ResourceString("dialog.140")));
  setFont(DialogFont());
  const DialogUnits u = DialogUnitsOf(font());
  // The size is fixed because each control is placed by absolute dialog units and would not follow
  // a resize.
  setFixedSize(u.X(211), u.Y(183));

  auto label = [&](const char* text, int x, int y, int w, int h) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setGeometry(u.Rect(x, y, w, h));
    return l;
  };
  auto* notice = label("", 7, 7, 197, 23);
  notice->setObjectName(QStringLiteral("printNotice"));
  notice->setText(Q(members_.notice));
  notice->setWordWrap(true);

  auto check = [&](int id, const char* text, int x, int y) {
    auto* b = new QCheckBox(QString::fromUtf8(text), this);
    b->setGeometry(u.Rect(x, y, 53, 14));
    boxes_[id] = b;
    // UpdateButtons looks up all three boxes and two buttons in the maps, so no box may be toggled
    // before they exist; that is why the ticks are set near the end of the constructor.
    connect(b, &QCheckBox::toggled, this, [this] { UpdateButtons(); });
  };
  check(kReportBox, "作品ﾚﾎﾟｰﾄ", 24, 29);
  check(kViewBox, "3D立体図", 84, 29);
  check(kTemplatesBox, "型紙", 144, 29);

  auto edit = [&](int id, int x, int y, int w, int h) {
    auto* e = new QLineEdit(this);
    e->setGeometry(u.Rect(x, y, w, h));
    edits_[id] = e;
    return e;
  };
  label("学校名", 10, 64, 24, 9);
  edit(kSchoolEdit, 37, 63, 44, 14);
  edit(kGradeEdit, 93, 63, 12, 12);
  label("年", 108, 64, 9, 9);
  edit(kClassEdit, 122, 63, 12, 12);
  label("組", 139, 64, 9, 9);
  edit(kNumberEdit, 154, 63, 12, 12);
  label("番", 170, 64, 9, 9);
  label("氏名", 10, 90, 24, 9);
  edit(kNameEdit, 37, 87, 44, 14);
  label("作品ﾀｲﾄﾙ", 95, 88, 33, 9);
  edit(kTitleEdit, 130, 85, 67, 14);
  label("提出日", 10, 114, 22, 9);
  edit(kYearEdit, 38, 112, 25, 12);
  label("年", 68, 114, 9, 9);
  edit(kMonthEdit, 82, 112, 12, 12);
  label("月", 98, 114, 9, 9);
  edit(kDayEdit, 114, 112, 12, 12);
  label("日", 130, 114, 9, 9);

  auto button = [&](int id, const char* text, int x, int y) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setGeometry(u.Rect(x, y, 50, 14));
    // Push buttons in a QDialog are auto-default, and Enter would then press whichever has the
    // focus. With this off, Enter goes to the print button, made the default below.
    b->setAutoDefault(false);
    buttons_[id] = b;
    return b;
  };
  // The first argument is the key in buttons_, by which the connections and UpdateButtons find the
  // button again; changing one here means changing it there.
  button(4, "作品説明編集", 16, 138);
  button(6, "工夫点編集", 92, 138);
  button(3, "印刷ﾌﾟﾚﾋﾞｭ", 16, 162);
  button(1, "印刷", 92, 162)->setDefault(true);
  button(2, "ｷｬﾝｾﾙ", 153, 162);

  // The members into the controls, then the byte limits (a longer text from a work file
  // is shown as it is and refused by the check when read).
  PrintOptionsControls c = ControlsFromMembers(members_);
  const std::pair<int, const std::string*> texts[] = {
      {kDayEdit, &c.day},       {kGradeEdit, &c.grade}, {kMonthEdit, &c.month},       {kNameEdit, &c.name},
      {kSchoolEdit, &c.school}, {kTitleEdit, &c.title}, {kYearEdit, &c.year},         {kClassEdit, &c.class_name},
      {kNumberEdit, &c.number}};
  for (auto [id, text] : texts) edits_[id]->setText(Q(*text));
  for (const TextFieldLimit& l : kTextFieldLimits) edits_[l.control]->setValidator(new Cp932FieldValidator(l.bytes, edits_[l.control]));
  boxes_[kReportBox]->setChecked(c.report);
  boxes_[kViewBox]->setChecked(c.view3d);
  boxes_[kTemplatesBox]->setChecked(c.templates);
  UpdateButtons();

  // Only a default: the member is public and can be replaced after construction.
  report_failure = [this](const ExchangeFailure& f) {
    QMessageBox::warning(this, Q(ApplicationTitle()), Q(f.text));
  };
  // The function is tested at the click, not here, since callers set it after the constructor has
  // run. The 1 and 2 are the text numbers that TextFilePath receives in the end.
  connect(buttons_[4], &QPushButton::clicked, this, [this] { if (edit_text) edit_text(1); });
  connect(buttons_[6], &QPushButton::clicked, this, [this] { if (edit_text) edit_text(2); });
  connect(buttons_[3], &QPushButton::clicked, this, [this] { OnPreview(); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { OnPrint(); });
  connect(buttons_[2], &QPushButton::clicked, this, &QDialog::reject);
}

PrintOptionsControls CPrintOptionsDlg::Controls() const {
  PrintOptionsControls c;
  // at() is needed in a const method, as operator[] could insert; it throws for an id without an
  // edit.
  auto text = [this](int id) { return edits_.at(id)->text().toStdString(); };
  c.day = text(kDayEdit);
  c.grade = text(kGradeEdit);
  c.month = text(kMonthEdit);
  c.name = text(kNameEdit);
  c.school = text(kSchoolEdit);
  c.title = text(kTitleEdit);
  c.year = text(kYearEdit);
  c.class_name = text(kClassEdit);
  c.number = text(kNumberEdit);
  c.report = boxes_.at(kReportBox)->isChecked();
  c.view3d = boxes_.at(kViewBox)->isChecked();
  c.templates = boxes_.at(kTemplatesBox)->isChecked();
  return c;
}

bool CPrintOptionsDlg::ReadControls() {
  std::optional<ExchangeFailure> f = ReadPrintOptions(Controls(), members_);
  if (!f) return true;
  if (report_failure) report_failure(*f);
  // The failed control may have no edit in the map. Counting first keeps operator[] from adding a
  // null entry for it.
  if (QLineEdit* e = edits_.count(f->control) ? edits_[f->control] : nullptr) {
    e->setFocus();
    e->selectAll();
  }
  return false;
}

void CPrintOptionsDlg::UpdateButtons() {
  // From the boxes alone: ticking a box never stops at a field that is still being typed.
  const bool any = boxes_[kReportBox]->isChecked() || boxes_[kViewBox]->isChecked() ||
                   boxes_[kTemplatesBox]->isChecked();
  // With no box ticked there is no page kind to show, so preview and print are both off.
  buttons_[3]->setEnabled(any);
  buttons_[1]->setEnabled(any);
}

void CPrintOptionsDlg::OnPreview() {
  // A field that fails its check stops the preview: nothing is stored or shown half-read.
  if (!ReadControls()) return;
  // Stored before the preview runs, because the pages read the record through the sources, not
  // through members_. Cancelling the dialog later does not undo it.
  if (store_record) store_record(members_);
  if (preview) preview(PrintKinds(members_));
}

void CPrintOptionsDlg::OnPrint() {
  if (!ReadControls()) return;
  if (store_record) store_record(members_);
  // A failed print leaves the dialog open with the record already stored. Without a print function
  // the step counts as done.
  if (print && !print(PrintKinds(members_))) return;
  // The controls are read once more, and the dialog closes only if they still pass their checks.
  if (ReadControls()) accept();
}

void ShowPrintOptions(QWidget* parent, PrintContext& ctx, WorkDocument& doc, const PrintSources& sources,
                      const std::filesystem::path& program_folder, Host& host) {
  SetupPrintFonts(ctx, program_folder);
  const QDate today = QDate::currentDate();
  // The callbacks below capture locals and parameters by reference. That holds because the dialog
  // is local too and exec() returns only when it has closed.
  CPrintOptionsDlg dialog(InitialPrintOptions(doc.params, today.year(), today.month(), today.day()), parent);
  // Writes into doc.params, which the sources point at, so the preview or print that follows sees
  // the new record.
  dialog.store_record = [&doc](const PrintOptionsMembers& m) { StorePupilRecord(m, doc.params); };
  dialog.preview = [&](int32_t kinds) { ShowPrintPreview(&dialog, ctx, sources, kinds); };
  // The result goes back to OnPrint, where false keeps the dialog open.
  dialog.print = [&](int32_t kinds) { return PrintJob(&dialog, ctx, sources, kinds, host); };
  dialog.edit_text = [&](int n) {
    // The desktop's handler for text files; QDesktopServices starts it without a shell.
    auto open = [](const std::filesystem::path& f) {
      // openUrl returns false when no handler could be started, and EditTextFile gets that answer
      // through open.
      return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(f.string())));
    };
    EditTextFile(n, TextFilePath(doc.files, n), program_folder, open, host);
  };
  // The result is not needed: whatever had to be kept was stored by the callbacks while the dialog
  // was open.
  dialog.exec();
}
