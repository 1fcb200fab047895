#pragma once
// The application object and owner of the program's state: the shell state, the work
// document, the view orientation and the ports to the editor, the preview, the part
// settings and printing. It runs the start-up sequence, switches work modes, filters keys,
// routes commands and shuts down.

#include <QObject>
#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/shell/command_rules.h"
#include "app/module_ports.h"
#include "app/shell/frame_client.h"
#include "app/shell/shell_state.h"
#include "files/recovery_copy.h"
#include "files/work_document.h"
#include "model/command_line.h"
#include "model/ini_file.h"

class CMainFrame;
class CopyGuard;
class QKeyEvent;
class QPainter;

struct AppSetup {
  CommandLineOptions options;
  std::filesystem::path program_folder;  // where the data lies (DataFolder)
  std::filesystem::path installer;       // the disc's installer (InstallerPath); empty when installed
  std::filesystem::path temp_folder;
  // Where the recovery copies of unsaved work lie (beside the running copies' own folders);
  // empty: none are kept or offered.
  std::filesystem::path recovery_folder;
  int recovery_seconds = 30;  // how often the recovery copy is brought up to date
  // Where the locks of works in folders that cannot be written lie; empty: works are not
  // locked, and a second copy on a work is not noticed.
  std::filesystem::path lock_folder;
  // The module ports may also be wired in after construction (their adapters may need the
  // application's state); an empty host gets the Qt dialogs.
  std::unique_ptr<EditorPort> editor;
  std::unique_ptr<PreviewPort> preview;
  std::unique_ptr<PartsPort> parts;
  std::unique_ptr<PrintPort> print;
  std::unique_ptr<Host> host;
  std::unique_ptr<QSettings> settings;  // the recent-file store
};

class PelfinApp : public QObject, public FrameClient {
  Q_OBJECT
 public:
  explicit PelfinApp(AppSetup setup);
  ~PelfinApp() override;

  // Shows the frame; the start-up sequence runs right after the first show.
  void Show();
  void RunStartUp();
  void SetWorkMode(int mode);
  // The application-wide key filter; true when the key was consumed.
  bool HandleShortcutKey(QObject* receiver, QKeyEvent* e);
  void ShutDown();
  // While held, a change of the recent-file list is made at once in this copy and its menu,
  // and stored (which takes in the other copies' changes and flushes the store) on release:
  // start-up holds them until its first picture is up.
  void HoldRecentFileStores();
  void ReleaseRecentFileStores();

  // What the frame and the view ask of the program (FrameClient).
  void RunCommand(int id) override;
  void RunAccelerator(int id) override;
  void UpdateCommandUI() override;
  bool CanCloseFrame() override;
  void DropFiles(const std::vector<std::filesystem::path>& files) override;
  void PaintView(QPainter& p, QPoint scroll, QSize size) override;
  void ViewPress(int flags, QPoint at) override;
  void ViewMove(int flags, QPoint at) override;
  void ViewRelease(int flags, QPoint at) override;
  void ViewRightPress(int flags, QPoint at) override;
  void ViewDoubleClick(int flags, QPoint at) override;

  CommandContext Context() const;

  // RebuildStand(part) and a render into the view (-1 every part, with the preset turn).
  void RebuildPart(int part) { RebuildAndRender(part); }
  void SetViewAngle(int v);
  void SetShadeDisplay(int m);

  // Brings the recovery copy up to date (the timer's tick): written while something is
  // unsaved, removed when nothing is; put off while the pointer is down on the canvas.
  void RefreshRecoveryCopy();
  const RecoveryCopy* Recovery() const { return recovery_.get(); }

  // Replaces the stand-type dialog (tests): gets the starting result, returns the result
  // and sets the chosen work file when the folder icon was used.
  std::function<int(int start_result, std::filesystem::path& chosen)> run_type_select;

  ShellState shell;
  WorkDocument doc;
  ViewOrientation view;
  IniFile catalogue;

  // Wiring a module in after construction (its adapter may need the state above); before
  // the start-up sequence runs.
  void SetEditorPort(std::unique_ptr<EditorPort> editor);
  void SetPreviewPort(std::unique_ptr<PreviewPort> preview);
  void SetPartsPort(std::unique_ptr<PartsPort> parts);
  void SetPrintPort(std::unique_ptr<PrintPort> print);
  // The live 3D view of design edit mode (optional).
  void SetLivePort(std::unique_ptr<LivePort> live) { live_ = std::move(live); }
  LivePort* Live() const { return live_.get(); }

  CMainFrame* Frame() const { return frame_.get(); }
  // The program's settings (the recent files, the pupil's view choices); null before start-up.
  QSettings* Settings() const { return settings_.get(); }
  EditorPort& Editor() { return *editor_; }
  PreviewPort& Preview() { return *preview_; }
  PartsPort& Parts() { return *parts_; }
  PrintPort& Print() { return *print_; }
  Host& GetHost() { return *host_; }
  bool SceneExists() const { return scene_exists_; }
  bool ShutDownDone() const { return shut_down_; }
  bool PortsWired() const { return editor_ && preview_ && parts_ && print_; }
  CopyGuard* Copies() const { return copies_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  class Hooks;
  void PostClose();
  // One UpdateCommandUI after the events now queued (many inputs give one update).
  void PostCommandUIUpdate();
  void RefreshTitle();
  void RebuildAndRender(int part);
  // Renders the view's picture at screen_wanted_ and repaints the view.
  void RenderScreenPicture();
  void FitSmallScreenFrame();
  void LeaveDesignEdit(bool save_only_board);
  void NewCommand();
  void SaveAsCommand();
  int RunTypeSelect(int start_result, std::filesystem::path& chosen);
  bool OfferRecoveredWork();
  bool RecoveryCopyWanted() const;
  void DropRecoveryCopyIfClean();
  void ForgetAdoptedCopy();

  std::unique_ptr<EditorPort> editor_;
  std::unique_ptr<PreviewPort> preview_;
  std::unique_ptr<PartsPort> parts_;
  std::unique_ptr<PrintPort> print_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<QSettings> settings_;
  bool hold_recent_stores_ = false;
  std::vector<RecentChange> held_recent_changes_;
  std::unique_ptr<Hooks> hooks_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<CopyGuard> copies_;
  bool scene_exists_ = false;
  QSize record_view_;  // the record's view the scene was made for (view_width x view_height)
  // The view's size in device pixels the next screen render is for, and the timer that
  // gathers the resizes of a moment into one render.
  QSize screen_wanted_;
  QTimer screen_timer_;
  static constexpr int kScreenRenderDelayMs = 30;
  bool shut_down_ = false;
  bool ui_update_posted_ = false;
  std::filesystem::path recovery_folder_;
  std::unique_ptr<RecoveryCopy> recovery_;
  // The restored copy of a program that is gone, until this program's own copy holds the work.
  std::optional<OrphanCopy> adopted_;
  QTimer recovery_timer_;
  bool pointer_down_ = false;
  bool recovery_due_ = false;  // a tick came while the pointer was down
  // Last: goes first, its worker stopped before the frame and the boards it follows.
  std::unique_ptr<LivePort> live_;
};
