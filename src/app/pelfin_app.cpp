#include "app/pelfin_app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "app/qt_text.h"
#include "app/shell/about_dialog.h"
#include "app/shell/command_ids.h"
#include "app/shell/copy_guard.h"
#include "app/shell/cursors.h"
#include "app/shell/key_filter.h"
#include "app/shell/main_frame.h"
#include "app/shell/pelfin_view.h"
#include "app/shell/screen_fit.h"
#include "app/shell/qt_host.h"
#include "app/shell/recent_settings.h"
#include "app/shell/toolbar_icons.h"
#include "app/shell/toolbar_rules.h"
#include "app/shell/type_select_dialog.h"
#include "app/shell/view_orientation.h"
#include "model/catalogue.h"
#include "preview3d/preview_render.h"
#include "res/message_ids.h"

namespace fs = std::filesystem;

// What reading, saving and renewing a work sets off in the editor, the preview and the
// settings store.
class PelfinApp::Hooks : public WorkHooks {
 public:
  explicit Hooks(PelfinApp& app) : app_(app) {}
  void LoadBoards(WorkDocument& doc) override {
    if (doc.params.stand_type == 1) app_.editor_->LoadBoards(doc);
  }
  void NewBoards(WorkDocument& doc) override { app_.editor_->NewBoards(doc); }
  void RebuildStand(WorkDocument& doc) override {
    // Called when a whole work has been loaded or made: no part stays selected.
    if (app_.shell.work_mode == 1) {
      app_.shell.selected_part = -1;
      for (auto [bar, shown] : PartsToolbarsForType(doc.params.stand_type))
        app_.frame_->Toolbar(bar)->setVisible(shown);
    }
    app_.parts_->WorkReplaced();
    app_.RebuildAndRender(-1);
  }
  bool SavePreviewImage(const fs::path& path, int bits) override {
    return app_.preview_->SavePicture(path, bits);
  }
  void RecentFilesChanged(const RecentFileList& list) override {
    if (app_.settings_) StoreRecentFiles(*app_.settings_, list);
    if (app_.frame_) app_.frame_->SetRecentFiles(list);
  }
  // Other copies share the store: the change goes onto its newest list.
  void ChangeRecentFiles(RecentFileList& list, const RecentChange& change) override {
    if (!app_.settings_) return WorkHooks::ChangeRecentFiles(list, change);
    if (app_.hold_recent_stores_) {
      ApplyRecentChange(list, change);
      app_.held_recent_changes_.push_back(change);
    } else {
      list = StoreRecentChange(*app_.settings_, change);
    }
    if (app_.frame_) app_.frame_->SetRecentFiles(list);
  }
  WorkAccess ClaimWork(const fs::path& path, bool for_save) override {
    return app_.copies_ ? app_.copies_->Claim(path, for_save) : WorkAccess::read_write;
  }
  void BoundTo(const WorkFileState& files) override {
    if (app_.copies_) app_.copies_->BoundTo(files);
  }

 private:
  PelfinApp& app_;
};

PelfinApp::PelfinApp(AppSetup setup)
    : editor_(std::move(setup.editor)),
      preview_(std::move(setup.preview)),
      parts_(std::move(setup.parts)),
      print_(std::move(setup.print)),
      host_(std::move(setup.host)),
      settings_(std::move(setup.settings)) {
  shell.small_screen = setup.options.small_screen;
  shell.install_mode = setup.options.install_mode;
  shell.program_folder = setup.program_folder;
  shell.installer = setup.installer;
  doc.files.temp_folder = setup.temp_folder;
  doc.files.work_file_path = setup.options.work_file;
  recovery_folder_ = setup.recovery_folder;
  if (!recovery_folder_.empty()) recovery_ = std::make_unique<RecoveryCopy>(recovery_folder_);
  recovery_timer_.setInterval(std::max(1, setup.recovery_seconds) * 1000);
  connect(&recovery_timer_, &QTimer::timeout, this, [this] { RefreshRecoveryCopy(); });
  screen_timer_.setSingleShot(true);
  screen_timer_.setInterval(kScreenRenderDelayMs);
  connect(&screen_timer_, &QTimer::timeout, this, [this] { RenderScreenPicture(); });
  // The designs a work without a file may have left from an earlier run.
  std::error_code ec;
  for (int board = 0; board < 2; ++board) {
    WorkFileState fresh{{}, false, doc.files.temp_folder};
    if (!doc.files.temp_folder.empty()) fs::remove(DesignImagePath(fresh, board), ec);
  }
  if (!settings_)
    settings_ = std::make_unique<QSettings>(kSettingsOrganisation, kSettingsApplication);
  doc.recent = LoadRecentFiles(*settings_);
  catalogue = LoadIni(shell.program_folder / kCatalogueFileName);
  hooks_ = std::make_unique<Hooks>(*this);
  frame_ = std::make_unique<CMainFrame>(*this);
  if (!host_) host_ = std::make_unique<QtHost>(frame_.get());
  if (!setup.lock_folder.empty()) copies_ = std::make_unique<CopyGuard>(setup.lock_folder, frame_.get(), *host_);
  frame_->SetRecentFiles(doc.recent);
  connect(frame_.get(), &CMainFrame::strokeWidthChosen, this, [this](bool eraser, int width) {
    if (editor_) editor_->SetStrokeWidth(eraser, width);
  });
  qApp->installEventFilter(this);
  UpdateCommandUI();
}

void PelfinApp::SetEditorPort(std::unique_ptr<EditorPort> editor) {
  editor_ = std::move(editor);
  UpdateCommandUI();
}
void PelfinApp::SetPreviewPort(std::unique_ptr<PreviewPort> preview) {
  preview_ = std::move(preview);
  UpdateCommandUI();
}
void PelfinApp::SetPartsPort(std::unique_ptr<PartsPort> parts) {
  parts_ = std::move(parts);
  UpdateCommandUI();
}
void PelfinApp::SetPrintPort(std::unique_ptr<PrintPort> print) {
  print_ = std::move(print);
  UpdateCommandUI();
}

void PelfinApp::HoldRecentFileStores() { hold_recent_stores_ = true; }

void PelfinApp::ReleaseRecentFileStores() {
  hold_recent_stores_ = false;
  std::vector<RecentChange> held = std::move(held_recent_changes_);
  held_recent_changes_.clear();
  if (held.empty() || !settings_) return;
  for (const RecentChange& change : held) doc.recent = StoreRecentChange(*settings_, change);
  if (frame_) frame_->SetRecentFiles(doc.recent);
}

PelfinApp::~PelfinApp() {
  qApp->removeEventFilter(this);
  ShutDown();
}

void PelfinApp::Show() {
  frame_->FitOnScreen(QSize(CMainFrame::kFrameWidth, CMainFrame::kFrameHeight));
  frame_->show();
  QMetaObject::invokeMethod(this, [this] { RunStartUp(); }, Qt::QueuedConnection);
}

void PelfinApp::PostClose() {
  QMetaObject::invokeMethod(frame_.get(), [this] { frame_->close(); }, Qt::QueuedConnection);
}

int PelfinApp::RunTypeSelect(int start_result, fs::path& chosen) {
  if (run_type_select) return run_type_select(start_result, chosen);
  CTypeSelectDlg dialog(start_result, shell.program_folder, shell.installer, *host_, frame_.get());
  int result = dialog.Run();
  chosen = dialog.ChosenWorkFile();
  return result;
}

void PelfinApp::RunStartUp() {
  if (shell.started) return;
  // Every module is wired in by now (main and the tests do it right after construction).
  if (!PortsWired()) qFatal("pelfin: start-up before the editor, preview, parts and print modules are wired in");
  shell.started = true;
  QScreen* screen = frame_->screen() ? frame_->screen() : QGuiApplication::primaryScreen();
  shell.color_depth = screen ? screen->depth() : 32;
  if (shell.color_depth <= 8) {
    host_->ShowMessage(msg::kNotIn256Colours, MessageButtons::ok);
    PostClose();
    return;
  }
  if (screen) {
    shell.screen_width = screen->size().width();
    shell.screen_height = screen->size().height();
  }
  StandParams& p = doc.params;
  if (shell.small_screen) {
    p.view_width = 480;
    p.view_height = 360;
    FitSmallScreenFrame();
  } else {
    p.view_width = 800;
    p.view_height = 600;
  }
  p.background_color = 0x808000;
  if (OfferRecoveredWork()) return;

  // The stand-type dialog: false when the pupil quits (a close request is posted).
  auto choose_type = [&]() {
    fs::path chosen;
    int result = RunTypeSelect(shell.install_mode ? 1 : 0, chosen);
    if (result == -1) {
      PostClose();
      return false;
    }
    p.stand_type = result;
    doc.files.work_file_path = chosen;
    return true;
  };
  if (doc.files.work_file_path.empty() && !choose_type()) return;

  if (!preview_->CreateScene(p)) {
    host_->ShowMessage(msg::kComputerNotSupported, MessageButtons::ok);
    PostClose();
    return;
  }
  scene_exists_ = true;
  record_view_ = QSize(p.view_width, p.view_height);

  // A work file that cannot be read (msg::kCannotReadFile) is as if none was named: the type
  // dialog follows.
  bool loaded = false;
  while (!doc.files.work_file_path.empty()) {
    fs::path path = doc.files.work_file_path;
    doc.files.work_file_path.clear();
    if (ReadWorkFile(doc, path, *host_, *hooks_)) {
      RememberWorkFile(doc, path, *hooks_);
      loaded = true;
      break;
    }
    // The pupil went to the copy that has the work open: this one has nothing to do.
    if (copies_ && copies_->Forwarded()) {
      PostClose();
      return;
    }
    RefreshTitle();  // the refused file's name must not stay in the title
    if (!choose_type()) return;
  }
  if (!loaded) {
    const std::vector<std::string> replaced = LoadNewStand(p, catalogue);
    ForgetWorkFile(doc.files);
    TellReplacedCatalogueKeys(doc, replaced, *host_);
    shell.selected_part = -1;
    if (p.stand_type == 1) editor_->LoadBoards(doc);
  }
  RefreshTitle();
  SetWorkMode(1);
  FitSmallScreenFrame();  // now with the parts toolbar beside the view
  // A work read from its file was built and drawn by the read itself; a resize of the view
  // draws the picture again at its new size.
  if (!loaded) RebuildAndRender(-1);
  if (!loaded && p.stand_type == 1)
    QMetaObject::invokeMethod(this, [this] { RunCommand(cmd::kDesignEdit); }, Qt::QueuedConnection);
  if (recovery_) recovery_timer_.start();
  UpdateCommandUI();
}

// The unsaved work of a program that is gone, offered newest first. A restored work goes
// straight to 3D preview mode, its boards showing the recovered designs. True when start-up
// is done with it.
bool PelfinApp::OfferRecoveredWork() {
  if (recovery_folder_.empty()) return false;
  std::vector<OrphanCopy> orphans = FindOrphanCopies(recovery_folder_);
  for (OrphanCopy& orphan : orphans) {
    RecoveredWork work;
    if (!orphan.Read(work)) {  // nothing in it can be restored
      orphan.Delete();
      continue;
    }
    if (host_->ShowMessage(msg::kAskRestoreUnsavedWork, MessageButtons::yes_no) != MessageAnswer::yes) {
      orphan.Delete();
      continue;
    }
    if (!preview_->CreateScene(doc.params)) {
      host_->ShowMessage(msg::kComputerNotSupported, MessageButtons::ok);
      PostClose();
      return true;
    }
    scene_exists_ = true;
    record_view_ = QSize(doc.params.view_width, doc.params.view_height);
    // The restore builds and draws the stand itself.
    const bool designs_written = RestoreRecoveredWork(doc, work, *host_, *hooks_);
    RefreshTitle();
    SetWorkMode(1);
    FitSmallScreenFrame();
    // A copy whose designs could not be written stays for a later start.
    if (designs_written) adopted_ = std::move(orphan);
    RefreshRecoveryCopy();
    recovery_timer_.start();
    UpdateCommandUI();
    return true;
  }
  return false;
}

bool PelfinApp::RecoveryCopyWanted() const {
  return doc.files.unsaved_changes || (doc.params.stand_type == 1 && editor_->BoardsDifferFromFiles(doc));
}

void PelfinApp::RefreshRecoveryCopy() {
  if (!recovery_ || shell.work_mode == 0) return;
  // Writing takes a few file flushes: not in the middle of a stroke.
  if (pointer_down_) {
    recovery_due_ = true;
    return;
  }
  recovery_due_ = false;
  if (!RecoveryCopyWanted()) {
    recovery_->Remove();
    ForgetAdoptedCopy();
    return;
  }
  RecoveredWork work;
  work.params = doc.params;
  work.work_file_path = doc.files.work_file_path;
  if (doc.params.stand_type == 1) work.boards = editor_->BoardFiles(doc);
  if (recovery_->Write(work)) ForgetAdoptedCopy();
}

// After a command: a save (or anything else that left nothing unsaved) removes the copy at once.
void PelfinApp::DropRecoveryCopyIfClean() {
  if (!recovery_ || (!recovery_->Exists() && !adopted_) || shell.work_mode == 0 || RecoveryCopyWanted()) return;
  recovery_->Remove();
  ForgetAdoptedCopy();
}

void PelfinApp::ForgetAdoptedCopy() {
  if (!adopted_) return;
  adopted_->Delete();
  adopted_.reset();
}

void PelfinApp::RebuildAndRender(int part) {
  if (!scene_exists_) return;
  // The renderer keeps the viewport chosen at start-up, whatever size the work file names.
  if (!record_view_.isEmpty()) {
    doc.params.view_width = record_view_.width();
    doc.params.view_height = record_view_.height();
  }
  preview_->RebuildStand(doc.params, part);
  if (part == -1) {
    Turn t = PresetTurn(view.view_angle);
    if (t.yaw || t.pitch) preview_->RotateStand(t.yaw, t.pitch);
  }
  preview_->RenderPreview();
  if (frame_) frame_->View()->viewport()->update();
}

void PelfinApp::SetWorkMode(int mode) {
  int old = shell.work_mode;
  editor_->SetTool(tool::kNone);
  if (old == 1) parts_->DestroyBoardSettings();
  shell.work_mode = mode;
  if (mode == 1) {
    frame_->ShowMenuOfMode(1);
    frame_->View()->SetScrollSizes(0, 0);
    shell.selected_part = -1;
  } else if (mode == 2) {
    frame_->ShowMenuOfMode(2);
    frame_->View()->SetScrollSizes(544, 544);
  }
  for (auto [bar, shown] : ToolbarChangesForMode(old, mode, doc.params.stand_type, shell.toolbar_visible))
    frame_->Toolbar(bar)->setVisible(shown);
  frame_->View()->viewport()->update();
  UpdateCommandUI();
  if (live_) live_->WorkModeChanged(mode, doc);
}

CommandContext PelfinApp::Context() const {
  CommandContext c;
  c.work_mode = shell.work_mode;
  c.selected_part = shell.selected_part;
  c.current_tool = editor_->CurrentTool();
  c.has_selection = editor_->HasSelection();
  c.floating_outline_pending = editor_->FloatingOutlinePending();
  c.has_undo = editor_->HasUndo();
  c.has_redo = editor_->HasRedo();
  c.design_count = doc.params.design_count;
  c.shade_display = doc.params.shade_display;
  c.view_angle = view.view_angle;
  c.night_view = preview_->NightView();
  c.toolbar_visible = shell.toolbar_visible;
  c.status_bar_visible = shell.status_bar_visible;
  c.stand_type = doc.params.stand_type;
  for (std::size_t i = 0; i < c.recent_present.size(); ++i) c.recent_present[i] = !doc.recent.entries[i].empty();
  return c;
}

void PelfinApp::UpdateCommandUI() {
  // The menus keep their built state until the modules that answer the rules are wired in.
  if (!frame_ || !PortsWired()) return;
  frame_->UpdateCommandUI(Context());
  RefreshTitle();
  // Every handled input and command ends here: a finished stroke, figure, paste or undo
  // reaches the live 3D view (never while the pen is down).
  if (live_ && shell.work_mode == 2 && !pointer_down_) live_->BoardsMayHaveChanged(doc);
}

void PelfinApp::RefreshTitle() {
  if (!frame_) return;
  const std::string board = EditedBoardName(shell.work_mode, shell.selected_part);
  frame_->setWindowTitle(Utf8(WindowTitle(doc.files.work_file_path, board, doc.files.read_only)));
  frame_->ShowEditedBoard(Utf8(board));
}

void PelfinApp::RunAccelerator(int id) { RunCommand(AcceleratorCommand(id, shell.work_mode)); }

void PelfinApp::SetViewAngle(int v) {
  view.view_angle = NextViewAngle(view.view_angle, v);
  RebuildAndRender(-1);
  UpdateCommandUI();
}

void PelfinApp::SetShadeDisplay(int m) {
  doc.params.shade_display = static_cast<uint8_t>(NextShadeDisplay(doc.params.shade_display, m));
  RebuildAndRender(4);
  UpdateCommandUI();
}

void PelfinApp::LeaveDesignEdit(bool screw_copy) {
  editor_->FinishPending(0);
  if (screw_copy && doc.params.design_count < 2) {
    doc.params.screw_x[1][0] = doc.params.screw_x[0][0];
    doc.params.screw_x[1][1] = doc.params.screw_x[0][1];
  }
  // A failure shows msg::kCannotWriteDesignImage; the switch happens all the same.
  editor_->SaveBoard(doc, shell.selected_part);
  SetWorkMode(1);
  RebuildAndRender(0);
  RebuildAndRender(1);
}

void PelfinApp::NewCommand() {
  editor_->FinishPending(0);
  if (shell.work_mode == 2) {
    if (host_->ShowMessage(msg::kAskNewDesignImage, MessageButtons::ok_cancel) != MessageAnswer::ok)
      return;
    editor_->ClearBoard(doc, shell.selected_part);
    editor_->SetTool(tool::kNone);
  } else {
    if (!NewWork(doc, catalogue, *host_, *hooks_)) return;
    shell.selected_part = -1;
  }
  frame_->View()->viewport()->update();
}

void PelfinApp::SaveAsCommand() {
  if (shell.work_mode != 2) {
    SaveWorkAsAsked(doc, *host_, *hooks_);
    return;
  }
  FileDialogRequest r;
  r.save = true;
  r.default_extension = "bmp";
  r.filter = "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞ(*.bmp)|*.bmp|GIFｲﾒｰｼﾞ(*.gif)|*.gif||";
  fs::path path = host_->AskFile(r);
  if (path.empty()) return;
  editor_->WriteBoardAs(doc, shell.selected_part, path);
}

void PelfinApp::RunCommand(int id) {
  if (!CommandEnabled(id, Context())) return;
  if (parts_) parts_->SettleTypedValues();  // what a command sees is what the boxes show
  const bool editing = shell.work_mode == 2;
  switch (id) {
    case cmd::kNew: NewCommand(); break;
    case cmd::kOpen:
      if (editing) {
        editor_->RunCommand(cmd::kOpenSample, doc, shell.selected_part, frame_.get());
        frame_->View()->viewport()->update();  // a sample may have replaced the board
      } else {
        OpenWorkAsked(doc, *host_, *hooks_);
      }
      break;
    case cmd::kSave:
      if (editing)
        LeaveDesignEdit(false);
      else
        SaveWork(doc, *host_, *hooks_);
      break;
    case cmd::kSaveAs: SaveAsCommand(); break;
    case cmd::kSaveAndFinish:
      if (editing) LeaveDesignEdit(true);
      break;
    case cmd::kPrint: print_->ShowPrintOptions(doc, frame_.get()); break;
    case cmd::kClassPrint: print_->PrintClassWorks(doc, frame_.get()); break;
    case cmd::kCutFile: print_->ExportCutFile(doc, frame_.get()); break;
    case cmd::kClose: frame_->close(); break;
    case cmd::kAbout: {
      CAboutDlg about(frame_.get());
      about.exec();
      break;
    }
    case cmd::kToolbar:
      shell.toolbar_visible = !shell.toolbar_visible;
      for (auto [bar, shown] : ToolbarChangesForToggle(shell.work_mode, shell.toolbar_visible))
        frame_->Toolbar(bar)->setVisible(shown);
      break;
    case cmd::kStatusBar:
      shell.status_bar_visible = !shell.status_bar_visible;
      frame_->statusBar()->setVisible(shell.status_bar_visible);
      break;
    case cmd::kDesignEdit:
      shell.selected_part = 0;
      SetWorkMode(2);
      break;
    case cmd::kFrontBoardSettings: parts_->OpenPartSettings(0, shell.selected_part, frame_.get()); break;
    case cmd::kBackBoardSettings: parts_->OpenPartSettings(1, shell.selected_part, frame_.get()); break;
    case cmd::kBaseSettings: parts_->OpenPartSettings(2, shell.selected_part, frame_.get()); break;
    case cmd::kPillarSettings: parts_->OpenPartSettings(3, shell.selected_part, frame_.get()); break;
    case cmd::kViewStep: SetViewAngle(-1); break;
    case cmd::kViewFront: SetViewAngle(0); break;
    case cmd::kViewSide: SetViewAngle(1); break;
    case cmd::kViewPlan: SetViewAngle(2); break;
    case cmd::kShadeStep: SetShadeDisplay(-1); break;
    case cmd::kShadeSolid: SetShadeDisplay(1); break;
    case cmd::kShadeWire: SetShadeDisplay(2); break;
    case cmd::kShadeHidden: SetShadeDisplay(0); break;
    case cmd::kNightView:
      preview_->SetNightView(!preview_->NightView());
      if (scene_exists_) {
        preview_->RenderPreview();
        frame_->View()->viewport()->update();
      }
      UpdateCommandUI();
      break;
    case cmd::kScrews:
      if (!editor_->ShowsScrewHint()) host_->ShowMessage(msg::kScrewDragHint, MessageButtons::ok);
      editor_->RunCommand(id, doc, shell.selected_part, frame_.get());
      break;
    case cmd::kOpenSample:
    case cmd::kOpenOriginal:
    case cmd::kUndo:
    case cmd::kRedo:
    case cmd::kCut:
    case cmd::kCopy:
    case cmd::kPaste:
    case cmd::kDeleteDesign:
    case cmd::kSwitchBoard:
    case cmd::kPen:
    case cmd::kEraser:
    case cmd::kLine:
    case cmd::kRectangle:
    case cmd::kRoundRect:
    case cmd::kEllipse:
    case cmd::kAreaSelect:
    case cmd::kText:
      editor_->RunCommand(id, doc, shell.selected_part, frame_.get());
      frame_->View()->viewport()->update();
      break;
    default:
      if (id >= cmd::kRecentFirst && id <= cmd::kRecentLast && !editing)
        OpenRecentFile(doc, id - cmd::kRecentFirst + 1, *host_, *hooks_);
      break;
  }
  DropRecoveryCopyIfClean();
  UpdateCommandUI();
}

bool PelfinApp::CanCloseFrame() {
  if (parts_) parts_->SettleTypedValues();
  if (shell.work_mode == 2) {
    editor_->FinishPending(0);
    if (editor_->SaveOrDiscardBoard(doc, shell.selected_part)) {
      SetWorkMode(1);
      RebuildAndRender(0);
      RebuildAndRender(1);
    }
    return false;  // closing in design edit mode only ends the design edit
  }
  if (shell.work_mode == 1) return AskToSaveChanges(doc, *host_, *hooks_);
  return true;
}

void PelfinApp::DropFiles(const std::vector<fs::path>& files) {
  if (files.empty() || shell.work_mode == 0) return;
  if (parts_) parts_->SettleTypedValues();
  if (shell.work_mode == 2) {
    // The board being edited is not part of the unsaved-changes question: end the design
    // edit first, as a close does, so a drop never replaces the pupil's drawing unasked.
    editor_->FinishPending(0);
    if (!editor_->SaveOrDiscardBoard(doc, shell.selected_part)) return;
    SetWorkMode(1);
    RebuildAndRender(0);
    RebuildAndRender(1);
  }
  OpenDroppedFiles(doc, files, *host_, *hooks_);
  frame_->View()->viewport()->update();
  DropRecoveryCopyIfClean();
  UpdateCommandUI();
}

void PelfinApp::PaintView(QPainter& p, QPoint scroll, QSize size) {
  p.fillRect(QRect(QPoint(0, 0), size), frame_->View()->palette().window());
  if (shell.work_mode == 2) {
    p.save();
    // Board pixels stay sharp squares at every zoom and pixel ratio: no smoothing.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.translate(-scroll);
    p.scale(frame_->View()->Zoom(), frame_->View()->Zoom());
    editor_->RedrawCanvas(p, doc, shell.selected_part);
    p.restore();
  } else if (shell.work_mode == 1 && scene_exists_) {
    // The view shows the record's view whole, rendered at the view's device pixels. Until a
    // picture of the view's size is rendered (after a resize or a move to another screen),
    // the last one is drawn scaled, its record's view over the view's.
    const QSize wanted = PreviewRenderSize(size, p.device()->devicePixelRatioF());
    const QImage& shown = preview_->ScreenPicture();
    const uint32_t bg = doc.params.background_color;
    p.fillRect(QRect(QPoint(0, 0), size), QColor(bg & 0xFF, (bg >> 8) & 0xFF, (bg >> 16) & 0xFF));
    const int rw = record_view_.width(), rh = record_view_.height();
    const QRectF from = PreviewFitRect(rw, rh, shown.width(), shown.height());
    const QRectF to = PreviewFitRect(rw, rh, size.width(), size.height());
    if (shown.size() == wanted) {
      p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), shown);
    } else if (!from.isEmpty() && !to.isEmpty()) {
      p.save();
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(to, shown, from);
      p.restore();
    }
    if (shown.size() != wanted && wanted != screen_wanted_) {
      screen_wanted_ = wanted;
      screen_timer_.start();  // many resizes in a row: one render once they pause
    }
  }
}

void PelfinApp::FitSmallScreenFrame() {
  // The small screen's frame is as large as its 480 x 360 view needs beside the bars shown.
  if (shell.small_screen) frame_->FitOnScreen(frame_->FrameSizeForView(QSize(480, 360)));
}

void PelfinApp::RenderScreenPicture() {
  if (!scene_exists_ || screen_wanted_.isEmpty()) return;
  preview_->SetScreenSize(screen_wanted_);
  preview_->RenderPreview();
  if (frame_) frame_->View()->viewport()->update();
}

void PelfinApp::ViewPress(int flags, QPoint at) {
  pointer_down_ = true;
  if (shell.work_mode == 2) {
    editor_->OnPress(flags, frame_->View()->ToCanvas(at));
    frame_->View()->viewport()->update();
    return;
  }
  if (shell.work_mode != 1) return;
  BeginDrag(view, at.x(), at.y());
  frame_->View()->viewport()->setCursor(RotationCursor(frame_->View()->viewport()->devicePixelRatioF()));
  UpdateCommandUI();
}

void PelfinApp::ViewMove(int flags, QPoint at) {
  if (shell.work_mode == 2) {
    QPoint canvas = frame_->View()->ToCanvas(at);
    editor_->OnMove(flags, canvas);
    if (!editor_->SetToolCursor(frame_->View()->viewport(), canvas)) frame_->View()->viewport()->unsetCursor();
    frame_->View()->viewport()->update();
    return;
  }
  Turn t = DragTo(view, at.x(), at.y());
  if (t.yaw == 0 && t.pitch == 0) return;
  preview_->RotateStand(t.yaw, t.pitch);
  preview_->RenderPreview();
  frame_->View()->viewport()->update();
}

void PelfinApp::ViewRelease(int flags, QPoint at) {
  pointer_down_ = false;
  if (shell.work_mode == 2) {
    editor_->OnRelease(flags, frame_->View()->ToCanvas(at));
    frame_->View()->viewport()->update();
    UpdateCommandUI();
    if (recovery_due_) RefreshRecoveryCopy();
    return;
  }
  EndDrag(view);
  frame_->View()->viewport()->unsetCursor();
  if (recovery_due_) RefreshRecoveryCopy();
}

void PelfinApp::ViewRightPress(int flags, QPoint at) {
  if (shell.work_mode != 2) return;
  editor_->OnRightPress(flags, frame_->View()->ToCanvas(at));
  frame_->View()->viewport()->update();
  UpdateCommandUI();
}

void PelfinApp::ViewDoubleClick(int flags, QPoint at) {
  if (shell.work_mode != 2) return;
  editor_->OnDoubleClick(flags, frame_->View()->ToCanvas(at));
  frame_->View()->viewport()->update();
  UpdateCommandUI();
}

bool PelfinApp::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && HandleShortcutKey(watched, static_cast<QKeyEvent*>(e))) return true;
  // After any input, in any window (a dialog's too), the menus and toolbars are brought up to
  // date once the event has been handled, so their states never lag behind the work.
  switch (e->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      PostCommandUIUpdate();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, e);
}

void PelfinApp::PostCommandUIUpdate() {
  if (ui_update_posted_) return;
  ui_update_posted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        ui_update_posted_ = false;
        if (!shut_down_) UpdateCommandUI();
      },
      Qt::QueuedConnection);
}

bool PelfinApp::HandleShortcutKey(QObject* receiver, QKeyEvent* e) {
  if (shell.work_mode == 0) return false;
  KeyDecision d = DecideShortcutKey(ToFilterKey(e->key()), shell.work_mode, FocusOfKey(receiver),
                                    shell.selected_part, parts_->BoardSettingsOpen());
  switch (d.action) {
    case KeyAction::pass: return false;
    case KeyAction::finish_pending:
      editor_->FinishPending(1);
      frame_->View()->viewport()->update();
      UpdateCommandUI();
      return true;
    case KeyAction::cancel_pending:
      editor_->CancelPending();
      frame_->View()->viewport()->update();
      UpdateCommandUI();
      return true;
    case KeyAction::reset_front:
      SetViewAngle(0);
      return true;
    case KeyAction::move_board:
      parts_->MoveBoard(d.direction);
      return true;
  }
  return false;
}

void PelfinApp::ShutDown() {
  if (shut_down_) return;
  shut_down_ = true;
  ReleaseRecentFileStores();  // a program that ends before its first picture still stores them
  // A normal end, whether the work was saved or its changes dropped: no copy stays.
  recovery_timer_.stop();
  recovery_.reset();
  ForgetAdoptedCopy();
  if (editor_) editor_->Release();
  if (print_) print_->DeletePrintFonts();
  if (parts_) {
    parts_->ReleaseWoodGrain();
    parts_->DestroyBoardSettings();
    parts_->DestroyBaseSettings();
  }
  if (preview_) preview_->DestroyScene();
  scene_exists_ = false;
}
