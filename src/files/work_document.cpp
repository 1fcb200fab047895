#include "files/work_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "files/work_file_reader.h"
#include "model/atomic_file.h"
#include "model/catalogue.h"
#include "model/stand_record.h"
#include "model/string_table.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkFilter = "ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd)|*.idd||";
constexpr const char* kSaveAsFilter =
    "ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd)|*.idd|GIFｲﾒｰｼﾞ(*.gif)|*.gif|"
    "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp,*.dib)|*.bmp;*.dib|JPGﾌｧｲﾙ(*.jpg,*.jpeg)|*.jpg;*.jpeg||";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string FoldedAbsolute(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  if (ec) a = p;
  return Lower(a.lexically_normal().string());
}

// Copies `from` over `to` through a temporary file; a missing source removes `to`, so the
// new work never keeps a companion of some other work. False when an existing companion
// could not be copied.
bool CopyCompanion(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(from, ec) && fs::exists(to, ec) && fs::equivalent(from, to, ec)) return true;
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    fs::remove(to, ec);
    return true;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.bad() && WriteFileAtomically(to, bytes)) return true;
  fs::remove(to, ec);
  return false;
}

// A work file someone made read-only is not replaced by a save: the atomic rename would
// go round its permissions. No write bit at all counts too, so the rule holds for root.
bool ReadOnlyFile(const fs::path& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;  // a new file
  return access(path.c_str(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The full path a work is bound to and remembered by: a name given relative to the folder
// the program was started in still finds the work from the recent list of a later run.
fs::path FullPath(const fs::path& p) {
  std::error_code ec;
  fs::path full = fs::absolute(p, ec);
  return ec ? p : full.lexically_normal();
}

bool OpenWorkFile(WorkDocument& doc, const fs::path& path, Host& host, WorkHooks& hooks) {
  if (path.empty()) return false;
  if (!ReadWorkFile(doc, path, host, hooks)) return false;
  RememberWorkFile(doc, path, hooks);
  return true;
}

// A copy opened read-only works on copies of the companions in the temporary folder; the
// old temporary designs go first, so a missing companion never brings back another work's.
void CopyCompanionsToTemp(const WorkFileState& real, const WorkFileState& temp) {
  for (int board = 0; board < 2; ++board) CopyCompanion(DesignImagePath(real, board), DesignImagePath(temp, board));
  for (int n = 1; n <= 3; ++n) CopyCompanion(TextFilePath(real, n), TextFilePath(temp, n));
}

// ReadWorkFile, with the reason when the file itself could not be read.
bool ReadWork(WorkDocument& doc, const fs::path& path, Host& host, WorkHooks& hooks, WorkFileProblem& problem) {
  problem = WorkFileProblem::none;
  if (!path.empty()) {
    StandParams read = doc.params;
    const WorkFileRead r = ReadWorkRecord(path, read);
    problem = r.problem;
    if (r.problem != WorkFileProblem::none) {
      host.ShowMessageAbout(msg::kCannotReadFile, WorkFileProblemLine(FullPath(path), r), MessageButtons::ok);
      return false;
    }
    const fs::path full = FullPath(path);
    const bool own = SameWorkFile(full, doc.files.work_file_path);
    const WorkAccess access = own && !doc.files.read_only ? WorkAccess::read_write : hooks.ClaimWork(full, false);
    if (access == WorkAccess::refused) return false;
    doc.params = read;
    doc.files.work_file_path = full;
    doc.files.read_only = access == WorkAccess::read_only;
    if (doc.files.read_only) {
      WorkFileState real = doc.files;
      real.read_only = false;
      CopyCompanionsToTemp(real, doc.files);
    }
    hooks.BoundTo(doc.files);
  }
  hooks.LoadBoards(doc);
  hooks.RebuildStand(doc);
  doc.files.unsaved_changes = false;
  return true;
}

}  // namespace

std::string WindowTitle(const fs::path& work_file_path, const std::string& edited_board, bool read_only) {
  std::string name = work_file_path.empty() ? ResourceString("app.untitled") : work_file_path.string();
  if (read_only && !work_file_path.empty()) name += " (" + ResourceString("copies.read_only_title") + ")";
  if (!edited_board.empty()) name += " [" + edited_board + "]";
  return name + " - " + ApplicationTitle();
}

std::string EditedBoardName(int work_mode, int selected_part) {
  if (work_mode != 2) return {};
  if (selected_part == 0) return "前ﾃﾞｻﾞｲﾝ板";
  if (selected_part == 1) return "後ﾃﾞｻﾞｲﾝ板";
  return {};
}

bool SameWorkFile(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return FoldedAbsolute(a) == FoldedAbsolute(b);
}

void AddRecentFile(RecentFileList& list, const fs::path& path) {
  if (path.empty()) return;
  std::vector<fs::path> kept{path};
  for (const fs::path& e : list.entries)
    if (!e.empty() && !SameWorkFile(e, path)) kept.push_back(e);
  list.entries = {};
  for (std::size_t i = 0; i < kept.size() && i < list.entries.size(); ++i) list.entries[i] = kept[i];
}

void WorkHooks::ChangeRecentFiles(RecentFileList& list, const RecentChange& change) {
  ApplyRecentChange(list, change);
  RecentFilesChanged(list);
}

void ApplyRecentChange(RecentFileList& list, const RecentChange& change) {
  if (change.kind == RecentChange::Kind::add) {
    AddRecentFile(list, change.path);
    return;
  }
  RecentFileList kept;
  std::size_t n = 0;
  for (const fs::path& e : list.entries)
    if (!e.empty() && !SameWorkFile(e, change.path)) kept.entries[n++] = e;
  list = kept;
}

bool ReadWorkFile(WorkDocument& doc, const fs::path& path, Host& host, WorkHooks& hooks) {
  WorkFileProblem problem;
  return ReadWork(doc, path, host, hooks, problem);
}

bool WriteWorkFile(WorkDocument& doc, const fs::path& path, Host& host) {
  if (path.empty() || ReadOnlyFile(path) || !WriteStandParamsFile(path, doc.params)) {
    host.ShowMessage(msg::kCannotSaveFile, MessageButtons::ok);
    return false;
  }
  doc.files.unsaved_changes = false;
  return true;
}

bool SaveWorkAs(WorkDocument& doc, const fs::path& path, Host& host, WorkHooks& hooks) {
  const bool was_unsaved = doc.files.unsaved_changes;
  const bool same_work = SameWorkFile(path, doc.files.work_file_path);
  // A work open in another copy is never written over: not the one this copy only reads,
  // nor any other the pupil names.
  if (!path.empty() && ((same_work && doc.files.read_only) ||
                        (!same_work && hooks.ClaimWork(FullPath(path), true) == WorkAccess::refused))) {
    host.ShowMessageAbout(msg::kCannotSaveFile,
                          FullPath(path).string() + ": " + ResourceString("file.reason.in_use"), MessageButtons::ok);
    return false;
  }
  if (!WriteWorkFile(doc, path, host)) return false;
  if (!same_work) {
    WorkFileState target = doc.files;
    target.work_file_path = path;
    target.read_only = false;
    bool copied = true;
    for (int board = 0; board < 2; ++board)
      copied = CopyCompanion(DesignImagePath(doc.files, board), DesignImagePath(target, board)) && copied;
    for (int n = 1; n <= 3; ++n) copied = CopyCompanion(TextFilePath(doc.files, n), TextFilePath(target, n)) && copied;
    if (!copied) {
      // The new work lacks a design or text: not saved. The work stays bound to its old
      // file (or the temporary folder), whose companions are whole.
      doc.files.unsaved_changes = was_unsaved;
      host.ShowMessage(msg::kCannotSaveFile, MessageButtons::ok);
      return false;
    }
  }
  RememberWorkFile(doc, path, hooks);
  return true;
}

void RememberWorkFile(WorkDocument& doc, const fs::path& path, WorkHooks& hooks) {
  const fs::path full = FullPath(path);
  hooks.ChangeRecentFiles(doc.recent, {RecentChange::Kind::add, full});
  // A work written under its own name here (Save As) is this copy's own from now on.
  if (!SameWorkFile(full, doc.files.work_file_path)) doc.files.read_only = false;
  doc.files.work_file_path = full;
  hooks.BoundTo(doc.files);
}

SaveAsKind SaveAsKindOf(const fs::path& path) {
  std::string s = path.string();
  std::string last = Lower(s.size() >= 3 ? s.substr(s.size() - 3) : s);
  if (last == "idd") return SaveAsKind::work_file;
  if (last == "gif") return SaveAsKind::gif_picture;
  return SaveAsKind::other_picture;
}

FileDialogRequest OpenWorkFileRequest() {
  FileDialogRequest r;
  r.save = false;
  r.default_extension = "idd";
  r.filter = kWorkFilter;
  return r;
}

FileDialogRequest SaveWorkAsRequest(const WorkFileState& files) {
  FileDialogRequest r;
  r.save = true;
  r.default_extension = "idd";
  r.filter = kSaveAsFilter;
  if (!files.work_file_path.empty()) r.initial = fs::path(files.work_file_path).replace_extension();
  return r;
}

bool SaveWorkAsAsked(WorkDocument& doc, Host& host, WorkHooks& hooks) {
  fs::path path = host.AskFile(SaveWorkAsRequest(doc.files));
  if (path.empty()) return false;
  switch (SaveAsKindOf(path)) {
    case SaveAsKind::work_file:
      return SaveWorkAs(doc, path, host, hooks);
    case SaveAsKind::gif_picture:
    case SaveAsKind::other_picture:
      if (!hooks.SavePreviewImage(path, SaveAsKindOf(path) == SaveAsKind::gif_picture ? 8 : 24)) {
        host.ShowMessage(msg::kCannotSaveFile, MessageButtons::ok);
        return false;
      }
      return true;
  }
  return false;
}

bool SaveWork(WorkDocument& doc, Host& host, WorkHooks& hooks) {
  if (!doc.files.work_file_path.empty() && !doc.files.read_only)
    return WriteWorkFile(doc, doc.files.work_file_path, host);
  return SaveWorkAsAsked(doc, host, hooks);
}

bool AskToSaveChanges(WorkDocument& doc, Host& host, WorkHooks& hooks) {
  if (!doc.files.unsaved_changes) return true;
  switch (host.ShowMessage(msg::kAskSaveUnsavedWork, MessageButtons::yes_no_cancel)) {
    case MessageAnswer::no:
      return true;
    case MessageAnswer::yes:
    case MessageAnswer::ok:
      // An exported picture is no save of the work: only a written work file counts.
      return SaveWork(doc, host, hooks) && !doc.files.unsaved_changes;
    case MessageAnswer::cancel:
      return false;
  }
  return false;
}

bool OpenWorkAsked(WorkDocument& doc, Host& host, WorkHooks& hooks) {
  if (!AskToSaveChanges(doc, host, hooks)) return false;
  return OpenWorkFile(doc, host.AskFile(OpenWorkFileRequest()), host, hooks);
}

bool OpenRecentFile(WorkDocument& doc, int n, Host& host, WorkHooks& hooks) {
  if (n < 1 || n > kRecentFileCount) return false;
  fs::path path = doc.recent.entries[static_cast<std::size_t>(n - 1)];
  if (path.empty()) return false;
  if (!AskToSaveChanges(doc, host, hooks)) return false;
  WorkFileProblem problem;
  if (ReadWork(doc, path, host, hooks, problem)) return true;
  if (problem == WorkFileProblem::missing) hooks.ChangeRecentFiles(doc.recent, {RecentChange::Kind::remove, path});
  return false;
}

bool OpenDroppedFiles(WorkDocument& doc, const std::vector<fs::path>& files, Host& host,
                      WorkHooks& hooks) {
  if (files.empty()) return false;
  if (!AskToSaveChanges(doc, host, hooks)) return false;
  return OpenWorkFile(doc, files.front(), host, hooks);
}

void TellReplacedCatalogueKeys(WorkDocument& doc, const std::vector<std::string>& replaced, Host& host) {
  if (replaced.empty() || doc.catalogue_keys_told) return;
  doc.catalogue_keys_told = true;
  host.ShowText(ReplacedKeysMessage(replaced), MessageButtons::ok);
}

bool NewWork(WorkDocument& doc, const IniFile& catalogue, Host& host, WorkHooks& hooks) {
  if (host.ShowMessage(msg::kAskNewWork, MessageButtons::ok_cancel) != MessageAnswer::ok)
    return false;
  const std::vector<std::string> replaced = LoadNewStand(doc.params, catalogue);
  ForgetWorkFile(doc.files);
  hooks.BoundTo(doc.files);
  TellReplacedCatalogueKeys(doc, replaced, host);
  // The new work's designs are blank: the designs an earlier work without a file left in
  // the temporary folder must not come back with a later Save As or reload.
  std::error_code ec;
  if (!doc.files.temp_folder.empty())
    for (int board = 0; board < 2; ++board) fs::remove(DesignImagePath(doc.files, board), ec);
  hooks.NewBoards(doc);
  hooks.RebuildStand(doc);
  return true;
}

bool RestoreRecoveredWork(WorkDocument& doc, const RecoveredWork& work, Host& host, WorkHooks& hooks) {
  doc.params = work.params;
  doc.files.work_file_path = work.work_file_path;
  bool written = true;
  for (int board = 0; board < 2; ++board) {
    const std::vector<uint8_t>& bytes = work.boards[static_cast<std::size_t>(board)];
    if (bytes.empty() || (board == 1 && doc.params.design_count < 2)) continue;
    written = WriteFileAtomically(DesignImagePath(doc.files, board),
                                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) &&
              written;
  }
  if (!written) host.ShowMessage(msg::kCannotWriteDesignImage, MessageButtons::ok);
  hooks.LoadBoards(doc);
  hooks.RebuildStand(doc);
  doc.files.unsaved_changes = true;
  return written;
}
