/*
 * Joins the shell's print commands to the code that does them, sharing one PrintContext across the
 * calls. SourcesFor collects what the pages read from a work; the options dialog and the cut file
 * export both start from it.
 */
#include "app/print/print_module.h"

#include "app/print/class_print_command.h"
#include "app/print/cut_file_command.h"
#include "app/print/print_options_dialog.h"
#include "app/shell/qt_host.h"
#include "files/work_paths.h"
#include "print/print_fonts.h"

PrintModule::PrintModule(std::filesystem::path program_folder, GatherSources gather, Host* host)
    : program_folder_(std::move(program_folder)), gather_(std::move(gather)), host_(host) {}

PrintSources PrintModule::SourcesFor(const WorkDocument& doc) const {
  PrintSources s;
  // Points into doc, so the sources must not outlive the document.
  s.params = &doc.params;
  s.program_folder = program_folder_;
  for (int i = 0; i < 2; ++i) {
    s.texture_pictures[i] = TexturePicturePath(doc.files, i);
    // Text files are numbered from 1, textures from 0.
    s.text_files[i] = TextFilePath(doc.files, i + 1);
    s.board_pictures_exist[i] = doc.params.stand_type == 1;
  }
  // Runs last, so it can override the values set above, such as board_pictures_exist.
  if (gather_) gather_(doc, s);
  return s;
}

void PrintModule::ShowPrintOptions(WorkDocument& doc, QWidget* parent) {
  PrintSources s = SourcesFor(doc);
  // Used only when host_ is null; it lives on the stack, which is enough because the dialog runs
  // modally inside this call.
  QtHost fallback(parent);
  ::ShowPrintOptions(parent, ctx_, doc, s, program_folder_, host_ ? *host_ : fallback);
}

void PrintModule::PrintClassWorks(const WorkDocument& doc, QWidget* parent) {
  QtHost fallback(parent);
  const std::filesystem::path start =
      doc.files.work_file_path.empty() ? std::filesystem::path() : doc.files.work_file_path.parent_path();
  RunClassPrintCommand(StandardClassPrintCommand(), parent, ctx_, program_folder_, doc.files.temp_folder, start,
                       host_ ? *host_ : fallback);
}

void PrintModule::ExportCutFile(const WorkDocument& doc, QWidget* parent) {
  QtHost fallback(parent);
  const PrintSources s = SourcesFor(doc);
  RunCutFileCommand(doc, s.outlines, host_ ? *host_ : fallback);
}

void PrintModule::DeletePrintFonts() { ::DeletePrintFonts(ctx_); }
