/*
 * Asks for several works and a target PDF, runs WriteClassJobPdf over them behind a progress
 * dialog, and then reports either a PDF that could not be written or the works left out. The
 * dialogs are reached through function members, so a caller can replace them; a missing function
 * or an empty answer ends the command before any file is made.
 */
#include "app/print/class_print_command.h"

#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <algorithm>

#include "app/qt_text.h"
#include "model/string_table.h"
#include "print/print_fonts.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

namespace {

QString Text(const char* key) { return Utf8(ResourceString(key)); }

fs::path LocalPath(const QString& s) { return fs::path(s.toStdString()); }

}  // namespace

ClassPrintCommand StandardClassPrintCommand() {
  ClassPrintCommand c;
  c.pick_works = [](QWidget* parent, const fs::path& folder) {
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent, Text("print.class.works"), QString::fromStdString(folder.string()), Text("print.class.works.filter"));
    std::vector<fs::path> works;
    for (const QString& f : chosen) works.push_back(LocalPath(f));
    // Ordered by file name without the folder, compared as text: "10.x" comes before "2.x".
    std::sort(works.begin(), works.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return works;
  };
  c.pick_pdf = [](QWidget* parent, const fs::path& folder) {
    QFileDialog dialog(parent, Text("print.class.pdf"), QString::fromStdString(folder.string()),
                       Text("print.class.pdf.filter"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return fs::path();
    return LocalPath(dialog.selectedFiles().front());
  };
  return c;
}

ClassJobResult RunClassPrintCommand(const ClassPrintCommand& command, QWidget* parent, PrintContext& ctx,
                                    const fs::path& program_folder, const fs::path& temp_folder,
                                    const fs::path& start_folder, Host& host) {
  ClassJobResult r;
  const std::vector<fs::path> works = command.pick_works ? command.pick_works(parent, start_folder) : std::vector<fs::path>{};
  if (works.empty()) return r;
  const fs::path pdf = command.pick_pdf ? command.pick_pdf(parent, works.front().parent_path()) : fs::path();
  if (pdf.empty()) return r;

  // QTemporaryDir replaces the X's with a unique ending and deletes the folder with its contents
  // when scratch goes out of scope, so the job's files last exactly as long as this call.
  QTemporaryDir scratch(QString::fromStdString((temp_folder / "class-XXXXXX").string()));
  if (!scratch.isValid()) {
    host.ShowMessage(msg::kCannotSaveFile, MessageButtons::ok);
    return r;
  }
  ClassJobOptions o;
  o.kinds = kReportPage | kViewPage | kTemplatePages;
  o.overview = true;
  o.program_folder = program_folder;
  o.temp_folder = LocalPath(scratch.path());
  SetupPrintFonts(ctx, program_folder);

  const int count = static_cast<int>(works.size());
  // Two passes over the works share one bar, the overview in the lower half and the pages in the
  // upper. With 3 works the range is 0 to 6: overview step 2 sets 0 + 2 - 1 = 1, page step 2 sets
  // 3 + 2 - 1 = 4.
  QProgressDialog progress(QString(), Text("print.class.cancel"), 0, 2 * count, parent);
  progress.setWindowTitle(Utf8(ApplicationTitle()));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  // Left on, these two would reset and hide the dialog as soon as the maximum is reached; close()
  // below ends it instead.
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  r = WriteClassJobPdf(pdf, ctx, works, o, [&](const ClassJobStep& step) {
    const QString pattern = Text(step.overview ? "print.class.progress.overview" : "print.class.progress");
    progress.setLabelText(pattern.arg(step.index).arg(step.count).arg(Utf8(step.work.filename().string())));
    progress.setValue((step.overview ? 0 : count) + step.index - 1);
    // The job runs in this thread, so a click on cancel is only noticed if events are handled
    // between steps.
    QApplication::processEvents();
    // False stops the job. When stop_requested is set it decides alone and the cancel button is
    // not consulted.
    return !(command.stop_requested ? command.stop_requested() : progress.wasCanceled());
  });
  progress.setValue(2 * count);
  progress.close();

  if (!r.device_ok) {
    host.ShowMessage(msg::kCannotSaveFile, MessageButtons::ok);
  } else if (!r.skipped.empty()) {
    std::string text = ResourceString("print.class.skipped");
    for (const ClassJobSkip& skip : r.skipped) text += "\n" + skip.work.filename().string();
    host.ShowText(text, MessageButtons::ok);
  }
  return r;
}
