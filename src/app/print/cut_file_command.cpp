/*
 * Proposes a file name, lets the host ask for the target, writes the work's parts there and tells
 * the outcome. The target's extension decides the file kind, and the status from WriteCutFile
 * decides the message.
 */
#include "app/print/cut_file_command.h"

#include <QString>
#include <QStringList>
#include <memory>

#include "cutfile/cut_file.h"
#include "model/string_table.h"

namespace fs = std::filesystem;

FileDialogRequest CutFileRequest(const WorkDocument& doc) {
  FileDialogRequest r;
  r.save = true;
  r.default_extension = "svg";
  r.filter = ResourceString("cut.filter.svg") + "|*.svg|" + ResourceString("cut.filter.dxf") + "|*.dxf||";
  if (!doc.files.work_file_path.empty()) {
    fs::path start = doc.files.work_file_path;
    // "lamp.abc" is proposed as "lamp.svg" in the same folder; a work without a path gets no
    // proposal.
    start.replace_extension(".svg");
    r.initial = start;
  }
  return r;
}

fs::path RunCutFileCommand(const WorkDocument& doc, const BoardOutlines* outlines, Host& host) {
  fs::path target = host.AskFile(CutFileRequest(doc));
  if (target.empty()) return {};
  // Appended, not replaced, so that a dot in the name survives: "lamp.v2" becomes "lamp.v2.svg".
  if (CutFileKindOf(target) == CutFileKind::unknown) target += ".svg";
  static const BoardOutlines kNone;
  const CutOptions options;
  const CutFileResult r = WriteCutFile(target, doc.params, outlines ? *outlines : kNone, options);
  auto text = [](const char* key) { return QString::fromStdString(ResourceString(key)); };
  switch (r.status) {
    case CutFileStatus::written: {
      QStringList names;
      for (const fs::path& f : r.files) names << QString::fromStdString(f.filename().string());
      host.ShowText(text("cut.written").arg(r.files.size()).arg(names.join("\n")).toStdString(), MessageButtons::ok);
      break;
    }
    case CutFileStatus::part_too_big:
      host.ShowText(text("cut.too_big")
                        .arg(QString::fromStdString(r.too_big))
                        .arg(QString::number(options.sheet_width_mm) + "x" + QString::number(options.sheet_height_mm))
                        .toStdString(),
                    MessageButtons::ok);
      break;
    default: host.ShowText(text("cut.failed").toStdString(), MessageButtons::ok); break;
  }
  // The chosen path comes back for every status, so a non-empty result does not tell that a file
  // was written.
  return target;
}
