#pragma once
// The pupil's work as a document: the record, its file state and the recent-file list, and
// the commands that read and write it. What a read or a save sets off in the editor and the
// 3D preview goes through WorkHooks; what it asks the pupil goes through Host.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/recovery_copy.h"
#include "files/work_paths.h"
#include "model/host.h"
#include "model/ini_file.h"
#include "model/stand_params.h"

inline constexpr int kRecentFileCount = 4;

// Newest first; empty entries are unused.
struct RecentFileList {
  std::array<std::filesystem::path, kRecentFileCount> entries;
};

// One change of the recent-file list, applied again to the newest stored list by a store
// that other running copies share, so no copy drops the others' entries.
struct RecentChange {
  enum class Kind { add, remove } kind = Kind::add;
  std::filesystem::path path;
};

// How this copy may have a work: as its own, read-only (another copy has it open), or not
// at all (the pupil declined, or a save's target is open elsewhere).
enum class WorkAccess { read_write, read_only, refused };

struct WorkDocument {
  StandParams params{};
  WorkFileState files;
  RecentFileList recent;
  // The catalogue's replaced keys have been told once; the catalogue does not change while
  // the program runs, so every later new stand stays quiet about them.
  bool catalogue_keys_told = false;
};

// The editor's and the preview's part in loading and saving a work. Every default does
// nothing, so the document works (and is tested) without either.
class WorkHooks {
 public:
  virtual ~WorkHooks() = default;
  // Load both board pictures from the work's companions (blank designs where there are
  // none) and build their outlines and textures.
  virtual void LoadBoards(WorkDocument&) {}
  // Blank designs for a new work.
  virtual void NewBoards(WorkDocument&) {}
  // Rebuild every part of the 3D stand from the record and show it.
  virtual void RebuildStand(WorkDocument&) {}
  // Write the 3D preview picture (8 bits for GIF, 24 otherwise); false when it failed.
  virtual bool SavePreviewImage(const std::filesystem::path&, int bits_per_pixel) { return false; }
  // The recent-file list changed: store it at once.
  virtual void RecentFilesChanged(const RecentFileList&) {}
  // Applies `change` to the list and stores it; a store other copies share applies it to its
  // newest list instead, which `list` then becomes.
  virtual void ChangeRecentFiles(RecentFileList& list, const RecentChange& change);
  // Asks for the work file `path` (full) before it is opened (`for_save` false: the pupil may
  // be asked what to do when another copy has it) or written by Save As (`for_save` true: a
  // work open elsewhere is refused without a question).
  virtual WorkAccess ClaimWork(const std::filesystem::path&, bool for_save) {
    (void)for_save;
    return WorkAccess::read_write;
  }
  // The work is now bound to `path` (empty: a work without a file).
  virtual void BoundTo(const WorkFileState&) {}
};

// Applies one change: an added path goes to the top (AddRecentFile), a removed one leaves
// the list and the later entries move up.
void ApplyRecentChange(RecentFileList& list, const RecentChange& change);

// "<path> - ﾙｸｾﾘｱ作成ﾂｰﾙ", or "無題 - ﾙｸｾﾘｱ作成ﾂｰﾙ" for a work without a file; with the name
// of the board being edited, "<path> [前ﾃﾞｻﾞｲﾝ板] - ﾙｸｾﾘｱ作成ﾂｰﾙ".
// A work opened read-only says so after its path.
std::string WindowTitle(const std::filesystem::path& work_file_path,
                        const std::string& edited_board = {}, bool read_only = false);

// "前ﾃﾞｻﾞｲﾝ板" or "後ﾃﾞｻﾞｲﾝ板" for the board edited in design edit mode (work_mode 2), else "".
std::string EditedBoardName(int work_mode, int selected_part);

// Puts `path` at the top of the list; an entry naming the same work (SameWorkFile) moves up
// instead of appearing twice. The oldest entry drops off.
void AddRecentFile(RecentFileList& list, const std::filesystem::path& path);

// Whether two work paths name the same work: the same file when both exist, otherwise the
// same path ignoring letter case.
bool SameWorkFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Reads a work file: exactly 344 sound bytes replace the record; anything else shows
// msg::kCannotReadFile with a line naming the file and why, and changes nothing; so does a
// work the pupil chose not to open because another copy has it (ClaimWork). A work opened
// read-only gets its companions copied to the temporary folder first. On success the work is bound to `path`, its boards
// are loaded, the stand rebuilt and nothing is unsaved. An empty path reloads the current
// work's boards.
bool ReadWorkFile(WorkDocument& doc, const std::filesystem::path& path, Host& host, WorkHooks& hooks);

// Writes the record through a temporary file renamed over `path`; msg::kCannotSaveFile on failure
// or when `path` is a read-only file, when the old file and UnsavedChanges stay as they were.
bool WriteWorkFile(WorkDocument& doc, const std::filesystem::path& path, Host& host);

// Writes the work under a new name, copies the current work's companions (designs 1-2,
// texts 1-3) to the new stem unless it is the same work, and remembers the new path. A
// companion that cannot be copied shows msg::kCannotSaveFile: nothing is remembered and
// UnsavedChanges stays as it was.
bool SaveWorkAs(WorkDocument& doc, const std::filesystem::path& path, Host& host, WorkHooks& hooks);

// Binds the work to the full path of `path`: top of the recent list (stored at once) and
// the work's path.
void RememberWorkFile(WorkDocument& doc, const std::filesystem::path& path, WorkHooks& hooks);

// The file kind a Save As name chooses by its last three characters.
enum class SaveAsKind { work_file, gif_picture, other_picture };
SaveAsKind SaveAsKindOf(const std::filesystem::path& path);

// The document commands of 3D preview mode.
// Save: the bound file, or Save As for a new work or one opened read-only. False when
// nothing was saved.
bool SaveWork(WorkDocument& doc, Host& host, WorkHooks& hooks);
// Save As with the file dialog; a work file or an exported 3D picture.
bool SaveWorkAsAsked(WorkDocument& doc, Host& host, WorkHooks& hooks);
// Asks msg::kAskSaveUnsavedWork when something is unsaved. False when the pupil cancelled, or
// answered Yes and the save failed or was cancelled: the close, open or drop must stop then.
bool AskToSaveChanges(WorkDocument& doc, Host& host, WorkHooks& hooks);
// Open with the file dialog (after the unsaved-changes question).
bool OpenWorkAsked(WorkDocument& doc, Host& host, WorkHooks& hooks);
// Recent file n (1-4): the question, then the entry's file; the list's order stays. An entry
// whose file no longer exists leaves the list after its message.
bool OpenRecentFile(WorkDocument& doc, int n, Host& host, WorkHooks& hooks);
// Dropped files: the question, then the first of them as a work file.
bool OpenDroppedFiles(WorkDocument& doc, const std::vector<std::filesystem::path>& files,
                      Host& host, WorkHooks& hooks);
// New (after msg::kAskNewWork is answered OK): a new stand of the same type from the catalogue,
// blank boards (the temporary designs of a work without a file are deleted), no file. False when
// cancelled.
bool NewWork(WorkDocument& doc, const IniFile& catalogue, Host& host, WorkHooks& hooks);

// Tells the pupil (once per run) which catalogue keys a new stand took the defaults for,
// the keys LoadNewStand returned; nothing when there are none.
void TellReplacedCatalogueKeys(WorkDocument& doc, const std::vector<std::string>& replaced, Host& host);

// Puts a work a recovery copy brought back in place of the current one: its record, bound
// to its work file again (none for a new work), the kept board pictures written as its
// design files (the back board's only with a design of its own) and loaded, the stand
// rebuilt; all of it unsaved. The work file itself is not written. False when a design
// could not be written (msg::kCannotWriteDesignImage shown); the rest is restored all the same.
bool RestoreRecoveredWork(WorkDocument& doc, const RecoveredWork& work, Host& host, WorkHooks& hooks);

// The dialog requests of the work-file commands.
FileDialogRequest OpenWorkFileRequest();
FileDialogRequest SaveWorkAsRequest(const WorkFileState& files);
