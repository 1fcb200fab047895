#pragma once
// The teacher's command: several works chosen at once, printed with every page kind and the
// overview of their 3D views into one PDF, with a progress dialog and, at the end, the works
// that could not be read named.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "model/host.h"
#include "print/class_job.h"
#include "print/print_context.h"

struct ClassPrintCommand {
  // The works to print (a file dialog with multiple selection, sorted by name) and the PDF
  // to write (a save dialog); empty when the teacher cancels. Tests replace them.
  std::function<std::vector<std::filesystem::path>(QWidget* parent, const std::filesystem::path& folder)>
      pick_works;
  std::function<std::filesystem::path(QWidget* parent, const std::filesystem::path& folder)> pick_pdf;
  // Stops the job at the next work when it returns true; by default the progress dialog's
  // cancel button.
  std::function<bool()> stop_requested;
};

// The dialogs of the command as the program shows them.
ClassPrintCommand StandardClassPrintCommand();

// Runs the command: works, PDF, the job (each work's board textures in a folder of its own
// under temp_folder, so the open work's are left alone), then a message naming the skipped
// works, or msg::kCannotSaveFile when the PDF could not be written. Returns the job's result
// (empty when the teacher cancelled a dialog).
ClassJobResult RunClassPrintCommand(const ClassPrintCommand& command, QWidget* parent, PrintContext& ctx,
                                    const std::filesystem::path& program_folder,
                                    const std::filesystem::path& temp_folder,
                                    const std::filesystem::path& start_folder, Host& host);
