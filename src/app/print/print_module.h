#pragma once
// Printing as the shell's print port: the print state of the run and the print command.

#include <filesystem>
#include <functional>

#include "app/module_ports.h"
#include "print/print_context.h"

class PrintModule : public PrintPort {
 public:
  // Fills what only the other modules know: the 3D picture (view_picture), the boards'
  // outlines and which board pictures exist. Called at every print command.
  using GatherSources = std::function<void(const WorkDocument&, PrintSources&)>;

  // `host` (not owned) shows msg::kCannotStartTextEditor; none: message boxes on the
  // dialog's owner.
  PrintModule(std::filesystem::path program_folder, GatherSources gather, Host* host = nullptr);

  void ShowPrintOptions(WorkDocument& doc, QWidget* parent) override;
  void PrintClassWorks(const WorkDocument& doc, QWidget* parent) override;
  void ExportCutFile(const WorkDocument& doc, QWidget* parent) override;
  void DeletePrintFonts() override;

  // What the pages read of the work: the record, its texts and textures; board pictures
  // for a design-board stand; then `gather`.
  PrintSources SourcesFor(const WorkDocument& doc) const;
  PrintContext& context() { return ctx_; }

 private:
  std::filesystem::path program_folder_;
  GatherSources gather_;
  Host* host_;
  PrintContext ctx_;
};
