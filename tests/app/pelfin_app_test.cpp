// The application object offscreen: start-up, mode switches, toolbars, menus, routing,
// accelerators, the key filter and the close check.
#include "app/pelfin_app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <cstring>
#include <fstream>

#include "app/shell/command_ids.h"
#include "app/shell/main_frame.h"
#include "app/null_ports.h"
#include "app/shell/pelfin_view.h"
#include "model/catalogue.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Editor that records what the shell asks of it and lets a test choose the answers: the fields
// tool, selection and discard_ok are what the shell reads back through the overrides.
struct EditorLog : NullEditor {
  std::vector<int> commands;
  std::vector<int> finish;
  int cancels = 0;
  int tool = 0;
  bool selection = false;
  int saves = 0;
  // Result of SaveOrDiscardBoard. False plays the user cancelling the question about the drawing,
  // which must keep the shell in design edit mode.
  bool discard_ok = true;
  int CurrentTool() const override { return tool; }
  void SetTool(int t) override { tool = t; }
  bool HasSelection() const override { return selection; }
  void FinishPending(int force) override { finish.push_back(force); }
  void CancelPending() override { ++cancels; }
  void RunCommand(int id, WorkDocument&, int& selected_part, QWidget*) override {
    // Each command is recorded, and two also act. The screw command sets tool 9, so the shell can
    // show its button as checked. Switching boards flips 0 and 1 through the reference; it needs a
    // selected board, as -1 would become 2.
    commands.push_back(id);
    if (id == cmd::kScrews) tool = 9;
    if (id == cmd::kSwitchBoard) selected_part = 1 - selected_part;
  }
  // Counts the calls but keeps the base behaviour of flagging the work, so a test that finishes a
  // design edit must expect the save question before the next work is read.
  bool SaveBoard(WorkDocument& doc, int) override {
    ++saves;
    doc.files.unsaved_changes = true;
    return true;
  }
  // Unlike the base version this leaves unsaved_changes alone, so ending an edit this way does not
  // by itself lead to a save question.
  bool SaveOrDiscardBoard(WorkDocument&, int) override { return discard_ok; }
};

struct PreviewLog : NullPreview {
  std::vector<std::pair<int, int>> turns;
  std::vector<int> rebuilds;
  // Notes the part and then lets the base fill the surface, so the view still has a picture. The
  // tests below expect -1 for the build at start-up and 4 for the shade.
  void RebuildStand(const StandParams& p, int part) override {
    rebuilds.push_back(part);
    NullPreview::RebuildStand(p, part);
  }
  void RotateStand(int yaw, int pitch) override { turns.emplace_back(yaw, pitch); }
};

struct PartsLog : NullParts {
  bool board_open = false;
  std::vector<int> moves;
  int destroyed_board = 0;
  // Writes the part back through the reference, as the shell reads its selection from there. Parts
  // 0 and 1 are the boards; a higher number, such as the base, leaves board_open false.
  void OpenPartSettings(int part, int& selected, QWidget*) override {
    selected = part;
    board_open = part <= 1;
  }
  bool BoardSettingsOpen() const override { return board_open; }
  void MoveBoard(int d) override { moves.push_back(d); }
  void DestroyBoardSettings() override {
    // Counts a call only while a board dialog is open, so repeated clean-up calls from the shell
    // do not inflate the number.
    if (board_open) ++destroyed_board;
    board_open = false;
  }
};

// Builds a whole application around the recorders. The raw pointers are borrowed: ownership passes
// through AppSetup to the application, so they must not be used once app is gone. dir is declared
// first and so is destroyed last, after the application that uses its settings file and temporary
// folder.
struct Harness {
  TempDir dir;
  FakeHost* host;
  EditorLog* editor;
  PreviewLog* preview;
  PartsLog* parts;
  std::unique_ptr<PelfinApp> app;
  int type_dialog_runs = 0;
  // Answer of the stand-type dialog: 1 starts a design-board stand, 2 a pillar stand, 0 opens
  // type_chosen and -1 quits. Set it before Start, as the dialog runs there.
  int type_result = 2;
  fs::path type_chosen;

  explicit Harness(CommandLineOptions options = {}) {
    fs::create_directories(dir / "tmp");
    AppSetup s;
    s.options = options;
    s.program_folder = ProgramFolder(nullptr);
    s.temp_folder = dir / "tmp";
    auto h = std::make_unique<FakeHost>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
    // editor, preview and parts follow the same pattern.
    host = h.get();
    s.host = std::move(h);
    auto e = std::make_unique<EditorLog>();
    editor = e.get();
    s.editor = std::move(e);
    auto p = std::make_unique<PreviewLog>();
    preview = p.get();
    s.preview = std::move(p);
    auto parts_port = std::make_unique<PartsLog>();
    parts = parts_port.get();
    s.parts = std::move(parts_port);
    s.print = std::make_unique<NullPrint>();
    // An ini file in the temporary folder keeps the user's own settings out of the run and gives
    // tests a known path to read the stored values from.
    s.settings = std::make_unique<QSettings>(QString::fromStdString((dir / "settings.ini").string()), QSettings::IniFormat);
    app = std::make_unique<PelfinApp>(std::move(s));
    // Replaces the modal dialog, which would otherwise wait for a user. It checks the suggested
    // start value, 1 in install mode and 0 elsewhere, and notes the window title at that moment.
    // The lambda captures this, so a Harness must not be copied or moved.
    app->run_type_select = [this](int start, fs::path& chosen) {
      ++type_dialog_runs;
      title_during_type_dialog = app->Frame()->windowTitle();
      EXPECT_EQ(start, app->shell.install_mode ? 1 : 0);
      chosen = type_chosen;
      return type_result;
    };
  }
  QString title_during_type_dialog;
  // The frame is shown first because Qt reports a child widget as visible only when its window is.
  // Without processEvents a new design-board stand would still be in preview mode here.
  void Start() {
    app->Frame()->show();
    app->RunStartUp();
    QCoreApplication::processEvents();  // the posted design edit command
  }
  CMainFrame& frame() { return *app->Frame(); }
  // Meaningful only after Start, since a toolbar in an unshown frame counts as invisible even when
  // it is switched on.
  bool Shown(ToolbarId id) { return frame().Toolbar(id)->isVisible(); }
  // Sends the key to the view unless another widget is given. Tests for dialogs and text fields
  // send to those widgets directly instead.
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* to = nullptr) {
    QTest::keyClick(to ? to : frame().View(), static_cast<Qt::Key>(key), mods);
  }
  QStringList MenuTitles() {
    QStringList out;
    for (QAction* a : frame().menuBar()->actions()) out << a->text();
    return out;
  }
};

// Writes a stand of the given type built from an empty catalogue text, and returns the path so the
// call can be used inline. A failed write is reported but does not stop the test.
fs::path WriteWork(const fs::path& path, int type) {
  StandParams p = StandFromCatalogueText("", type);
  EXPECT_TRUE(WriteStandParamsFile(path, p));
  return path;
}

// --- start-up --------------------------------------------------------------------------

TEST(RunStartUp, APillarStandStaysIn3DPreviewMode) {
  Harness h;
  h.type_result = 2;
  h.Start();
  EXPECT_EQ(h.type_dialog_runs, 1);
  EXPECT_EQ(h.app->shell.work_mode, 1);
  EXPECT_EQ(h.app->doc.params.stand_type, 2);
  EXPECT_TRUE(h.Shown(ToolbarId::main));
  EXPECT_TRUE(h.Shown(ToolbarId::parts_other));
  EXPECT_FALSE(h.Shown(ToolbarId::parts_boards));
  EXPECT_FALSE(h.Shown(ToolbarId::paint));
  // Preview mode has a parts menu where design edit mode has an edit menu; the next test checks
  // the other set.
  EXPECT_EQ(h.MenuTitles(), (QStringList{"ﾌｧｲﾙ(&F)", "表示(&V)", "部品(&P)", "ﾍﾙﾌﾟ(&H)"}));
  EXPECT_EQ(h.frame().windowTitle(), QString("無題 - ﾙｸｾﾘｱ作成ﾂｰﾙ"));
  // The surface has the viewport's size, 800 by 600. The frame is 50 wider and 90 higher, which
  // leaves room for the toolbars, menu and status bar around it.
  EXPECT_EQ(h.app->Preview().BackSurface().size(), QSize(800, 600));
  EXPECT_EQ(h.frame().size(), QSize(850, 690));
}

TEST(RunStartUp, ADesignBoardStandArrivesInDesignEditOnTheFrontBoard) {
  Harness h;
  h.type_result = 1;
  h.Start();
  EXPECT_EQ(h.app->shell.work_mode, 2);
  EXPECT_EQ(h.app->shell.selected_part, 0);
  EXPECT_TRUE(h.Shown(ToolbarId::design));
  EXPECT_TRUE(h.Shown(ToolbarId::paint));
  EXPECT_FALSE(h.Shown(ToolbarId::main));
  EXPECT_FALSE(h.Shown(ToolbarId::parts_boards));
  EXPECT_EQ(h.MenuTitles(), (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ﾍﾙﾌﾟ(&H)"}));
  // The scroll range matches the 544-pixel canvas that NullEditor paints, so the whole board
  // including its grey margin can be reached.
  EXPECT_EQ(h.frame().View()->ScrollSizes(), QSize(544, 544));
}

TEST(RunStartUp, AWorkFileSkipsTheTypeDialogAndStaysInPreviewWhateverItsType) {
  TempDir d;
  CommandLineOptions o;
  // Type 1 is the telling case: as a new stand it would go on to design edit, but as an opened
  // work it must stay in preview.
  o.work_file = WriteWork(d / "w.idd", 1);
  Harness h(o);
  h.Start();
  EXPECT_EQ(h.type_dialog_runs, 0);
  EXPECT_EQ(h.app->shell.work_mode, 1);
  EXPECT_TRUE(h.Shown(ToolbarId::parts_boards));
  EXPECT_EQ(h.frame().windowTitle(), QString::fromStdString((d / "w.idd").string()) + " - ﾙｸｾﾘｱ作成ﾂｰﾙ");
  // Reads the list back through a second QSettings on the same ini file, which shows that the path
  // was stored and not just kept in memory.
  QSettings stored(QString::fromStdString((h.dir / "settings.ini").string()), QSettings::IniFormat);
  EXPECT_EQ(stored.value("Recent File List/File1").toString().toStdString(), (d / "w.idd").string());
}

// Start-up holds the store of the recent-file list (it flushes the settings file) until the
// first picture is up; the list and its menu change at once, and what another copy stored
// meanwhile is kept. A program that ends first still stores it.
TEST(RunStartUp, AHeldRecentFileStoreWaitsForItsReleaseOrTheEnd) {
  // Runs the same steps twice with a fresh harness, ending the hold by ReleaseRecentFileStores in
  // the first pass and by ShutDown in the second.
  for (bool by_shut_down : {false, true}) {
    SCOPED_TRACE(by_shut_down ? "released by the shut-down" : "released");
    TempDir d;
    CommandLineOptions o;
    o.work_file = WriteWork(d / "w.idd", 2);
    Harness h(o);
    const QString file = QString::fromStdString((h.dir / "settings.ini").string());
    // Must come before Start, because start-up opens the work and would store it in the recent
    // list straight away.
    h.app->HoldRecentFileStores();
    h.Start();
    EXPECT_EQ(h.app->doc.recent.entries[0], d / "w.idd");
    bool in_menu = false;
    for (QAction* a : h.frame().TopMenu(1, 0)->actions()) in_menu |= a->text().contains("w.idd");
    EXPECT_TRUE(in_menu) << "the File menu lists the work at once";
    {
      QSettings other(file, QSettings::IniFormat);
      EXPECT_FALSE(other.contains("Recent File List/File1")) << "nothing stored while held";
      other.setValue("Recent File List/File1", "/w/other.idd");  // another copy's work
    }
    if (by_shut_down)
      h.app->ShutDown();
    else
      h.app->ReleaseRecentFileStores();
    // The two lists are merged, not overwritten: the held work takes File1 and the entry the other
    // copy had put there moves down to File2. The list in memory must agree with the file.
    QSettings stored(file, QSettings::IniFormat);
    EXPECT_EQ(stored.value("Recent File List/File1").toString().toStdString(), (d / "w.idd").string());
    EXPECT_EQ(stored.value("Recent File List/File2").toString(), QString("/w/other.idd"));
    EXPECT_EQ(h.app->doc.recent.entries[1], fs::path("/w/other.idd"));
  }
}

TEST(RunStartUp, TheStandIsBuiltOnceWhateverStartsTheWork) {
  TempDir d;
  struct Case { const char* name; bool work_file; int type; } cases[] = {
      {"a work named at start", true, 2},
      {"a new pillar stand", false, 2},
      {"a new design-board stand", false, 1},
  };
  // The type comes from the written file or from the dialog's answer. Comparing the whole vector
  // with a single -1 catches a second build as well as a missing one, including one caused by the
  // switch to design edit.
  for (const Case& c : cases) {
    CommandLineOptions o;
    if (c.work_file) o.work_file = WriteWork(d / "w.idd", c.type);
    Harness h(o);
    h.type_result = c.type;
    h.Start();
    EXPECT_EQ(h.preview->rebuilds, std::vector<int>{-1}) << c.name;
  }
}

TEST(RunStartUp, AnUnreadableWorkFileSaysSoAndFallsBackToTheTypeDialog) {
  TempDir d;
  std::ofstream(d / "bad.idd") << "not a work";
  CommandLineOptions o;
  o.work_file = d / "bad.idd";
  Harness h(o);
  h.type_result = 2;
  h.Start();
  // Exactly one message is allowed, and it comes from the refused file; the type dialog that
  // follows adds none.
  EXPECT_EQ(h.host->messages, std::vector<int>{msg::kCannotReadFile});
  EXPECT_EQ(h.type_dialog_runs, 1);
  EXPECT_EQ(h.app->shell.work_mode, 1);
  // The refused path must not stick to the new work, or a later save would write over the
  // unreadable file.
  EXPECT_TRUE(h.app->doc.files.work_file_path.empty());
  EXPECT_EQ(h.app->doc.params.stand_type, 2);
  EXPECT_EQ(h.title_during_type_dialog, QStringLiteral("無題 - ﾙｸｾﾘｱ作成ﾂｰﾙ"));  // not the refused file
}

TEST(RunStartUp, TheFolderIconOpensTheChosenWork) {
  TempDir d;
  Harness h;
  // With 0 the dialog's answer is the path in type_chosen, and the stand type comes from that
  // file.
  h.type_result = 0;
  h.type_chosen = WriteWork(d / "chosen.idd", 2);
  h.Start();
  EXPECT_EQ(h.app->doc.files.work_file_path, d / "chosen.idd");
  EXPECT_EQ(h.app->shell.work_mode, 1);
}

TEST(RunStartUp, QuittingTheTypeDialogClosesTheFrame) {
  Harness h;
  h.type_result = -1;
  h.Start();
  // Mode 0 is neither preview (1) nor design edit (2): quitting leaves before a work is started.
  EXPECT_EQ(h.app->shell.work_mode, 0);
  EXPECT_FALSE(h.frame().isVisible());
}

TEST(RunStartUp, SmallScreenUsesTheSmallViewportAndFrame) {
  // Goes through the command-line reader, so the switch is checked together with its effect on the
  // window.
  CommandLineOptions o = ReadCommandLineOptions({"-S"});
  Harness h(o);
  h.Start();
  EXPECT_EQ(h.type_dialog_runs, 1);
  EXPECT_EQ(h.app->Preview().BackSurface().size(), QSize(480, 360));
  // The frame leaves the view its whole 480 x 360 beside the parts toolbar and under the bars.
  EXPECT_TRUE(h.Shown(ToolbarId::parts_boards) || h.Shown(ToolbarId::parts_other));
  // An exact match matters here: a frame a few pixels too small would cut off part of the 480 by
  // 360 picture.
  EXPECT_EQ(h.frame().View()->viewport()->size(), QSize(480, 360));
}

// --- modes and toolbars ----------------------------------------------------------------

TEST(SetWorkMode, HidingTheToolbarIn3DKeepsTheDesignToolbarHidden) {
  Harness h;
  h.type_result = 1;
  h.Start();
  // A new design-board stand opens in design edit, so the edit is finished first to reach preview
  // mode.
  h.app->RunCommand(cmd::kSaveAndFinish);
  ASSERT_EQ(h.app->shell.work_mode, 1);
  h.app->RunCommand(cmd::kToolbar);
  EXPECT_FALSE(h.Shown(ToolbarId::main));
  EXPECT_TRUE(h.Shown(ToolbarId::parts_boards)) << "the left toolbars are not affected";
  // The main and design toolbars share one on/off state. Hidden in preview, it stays hidden on
  // entering design edit, while the paint toolbar follows the mode alone.
  h.app->RunCommand(cmd::kDesignEdit);
  EXPECT_FALSE(h.Shown(ToolbarId::design));
  EXPECT_TRUE(h.Shown(ToolbarId::paint));
  auto toggles = h.frame().ActionsOf(cmd::kToolbar);
  ASSERT_FALSE(toggles.empty());
  for (QAction* a : toggles) EXPECT_FALSE(a->isChecked());
  // Toggled back in design edit, the shared state brings up that mode's toolbar and must leave the
  // main one hidden.
  h.app->RunCommand(cmd::kToolbar);
  EXPECT_TRUE(h.Shown(ToolbarId::design));
  EXPECT_FALSE(h.Shown(ToolbarId::main));
}

TEST(SetWorkMode, LeavingPreviewDestroysTheBoardSettingsButNotTheBaseSettings) {
  Harness h;
  h.type_result = 1;
  h.Start();
  h.app->RunCommand(cmd::kSaveAndFinish);
  h.app->RunCommand(cmd::kFrontBoardSettings);
  EXPECT_EQ(h.app->shell.selected_part, 0);
  // While one part's settings are open, all three settings commands are off, so a second dialog
  // cannot be opened on top. Design edit stays available and closes the dialog on the way.
  for (int id : {cmd::kFrontBoardSettings, cmd::kBackBoardSettings, cmd::kBaseSettings})
    for (QAction* a : h.frame().ActionsOf(id)) EXPECT_FALSE(a->isEnabled()) << id;
  for (QAction* a : h.frame().ActionsOf(cmd::kFrontBoardSettings)) EXPECT_TRUE(a->isChecked());
  for (QAction* a : h.frame().ActionsOf(cmd::kDesignEdit)) EXPECT_TRUE(a->isEnabled());
  h.app->RunCommand(cmd::kBackBoardSettings);
  EXPECT_EQ(h.app->shell.selected_part, 0) << "a disabled command does nothing";
  h.app->RunCommand(cmd::kDesignEdit);
  // PartsLog counts this only if the dialog was still open, so 1 shows that entering design edit
  // is what closed it.
  EXPECT_EQ(h.parts->destroyed_board, 1);
}

TEST(SetWorkMode, AWorkOfAnotherTypeBringsItsOwnPartsToolbar) {
  TempDir d;
  Harness h;
  h.type_result = 2;
  h.Start();
  ASSERT_TRUE(h.Shown(ToolbarId::parts_other));
  // The new work is of the other type but the mode stays the same, so the toolbars have to be
  // chosen again even without a mode change.
  h.app->DropFiles({WriteWork(d / "boards.idd", 1)});
  EXPECT_TRUE(h.Shown(ToolbarId::parts_boards)) << "the design edit button must be reachable";
  EXPECT_FALSE(h.Shown(ToolbarId::parts_other));
  h.app->RunCommand(cmd::kDesignEdit);
  EXPECT_FALSE(h.Shown(ToolbarId::parts_boards));
  h.app->RunCommand(cmd::kSaveAndFinish);
  // Queued before the drop, because the question comes up while DropFiles runs.
  h.host->answers = {MessageAnswer::no};  // the finished design edit left the work unsaved
  h.app->DropFiles({WriteWork(d / "pillar.idd", 2)});
  EXPECT_EQ(h.app->doc.params.stand_type, 2);
  EXPECT_TRUE(h.Shown(ToolbarId::parts_other));
  EXPECT_FALSE(h.Shown(ToolbarId::parts_boards));
  EXPECT_EQ(h.frame().createPopupMenu(), nullptr) << "no right-click list shows a toolbar of the other mode";
}

TEST(SaveAndFinish, CopiesTheScrewsToTheSharedBackBoardAndReturnsToPreview) {
  Harness h;
  h.type_result = 1;
  h.Start();
  // With one design for both boards the back board shares the front's screws, so finishing must
  // copy x positions 100 and 400 from row 0 to row 1.
  h.app->doc.params.design_count = 1;
  h.app->doc.params.screw_x[0][0] = 100;
  h.app->doc.params.screw_x[0][1] = 400;
  h.app->RunCommand(cmd::kSaveAndFinish);
  EXPECT_EQ(h.app->shell.work_mode, 1);
  EXPECT_EQ(h.app->doc.params.screw_x[1][0], 100);
  EXPECT_EQ(h.app->doc.params.screw_x[1][1], 400);
  EXPECT_EQ(h.editor->saves, 1);
  // -1 means no part is selected, the state in which preview mode starts again.
  EXPECT_EQ(h.app->shell.selected_part, -1);
}

// --- accelerators and routing ----------------------------------------------------------

TEST(Accelerators, CtrlSInDesignEditEndsTheEditWithTheScrewCopy) {
  Harness h;
  h.type_result = 1;
  h.Start();
  h.app->doc.params.design_count = 1;
  h.app->doc.params.screw_x[0][0] = 123;
  // The same key saves the work in preview mode; here it has to take the path of save-and-finish,
  // and the copied screw at 123 shows that it did.
  h.Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(h.app->shell.work_mode, 1);
  EXPECT_EQ(h.app->doc.params.screw_x[1][0], 123);
}

TEST(Accelerators, CtrlSOnANewWorkOpensSaveAs) {
  Harness h;
  h.Start();
  h.Key(Qt::Key_S, Qt::ControlModifier);
  // A new work has no path yet, so the save must turn into a request for a file name.
  ASSERT_EQ(h.host->file_requests.size(), 1u);
  EXPECT_TRUE(h.host->file_requests[0].save);
  EXPECT_EQ(h.host->file_requests[0].default_extension, "idd");
}

TEST(Accelerators, DisabledCommandsIgnoreTheirKeys) {
  Harness h;
  h.Start();  // 3D preview mode
  // These keys belong to design commands, which are disabled in preview; none may reach the
  // editor.
  for (int key : {Qt::Key_U, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z}) h.Key(key, Qt::ControlModifier);
  EXPECT_TRUE(h.editor->commands.empty());
  h.app->RunCommand(cmd::kDesignEdit);
  h.Key(Qt::Key_Delete);  // no selection: cut is disabled
  EXPECT_TRUE(h.editor->commands.empty());
  h.Key(Qt::Key_V, Qt::ControlModifier);
  // A selection enables cut and disables paste, which is why Ctrl+V is sent before this line and
  // Delete is sent again after it.
  h.editor->selection = true;
  h.Key(Qt::Key_Delete);
  h.Key(Qt::Key_U, Qt::ControlModifier);
  h.Key(Qt::Key_O, Qt::ControlModifier);
  // The first Delete leaves no trace because nothing was selected. Ctrl+O also changes meaning
  // with the mode: in design edit it opens a sample through the editor, not a work.
  EXPECT_EQ(h.editor->commands, (std::vector<int>{cmd::kPaste, cmd::kCut, cmd::kOpenOriginal, cmd::kOpenSample}));
}

// A change the shell was not told of (here a selection) shows in the toolbars after the next
// input, also when that input goes to an open dialog.
TEST(CommandUI, InputInAnOpenDialogBringsTheToolbarsUpToDate) {
  Harness h;
  h.type_result = 1;
  h.Start();  // a new design-board stand: design edit mode
  ASSERT_EQ(h.app->shell.work_mode, 2);
  // True only when each paste action, in menu and toolbar alike, is enabled. An empty list would
  // also give true, so the final expectation of false proves that actions were found.
  auto paste_enabled = [&] {
    bool all = true;
    for (QAction* a : h.frame().ActionsOf(cmd::kPaste)) all = all && a->isEnabled();
    return all;
  };
  h.app->UpdateCommandUI();
  ASSERT_TRUE(paste_enabled());
  // Set behind the shell's back, so the toolbars stay stale until some input makes them ask the
  // editor again.
  h.editor->selection = true;  // paste is off while something is selected
  EXPECT_TRUE(paste_enabled()) << "nothing has asked yet";
  QDialog dialog(&h.frame());
  QLineEdit field(&dialog);
  dialog.show();
  QTest::keyClick(&field, Qt::Key_A);
  // Lets a refresh that was queued by the key press run before the state is read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(paste_enabled());
}

TEST(Commands, TheScrewToolAlwaysShowsTheDragHintFirst) {
  Harness h;
  h.type_result = 1;
  h.Start();
  h.app->RunCommand(cmd::kScrews);
  // The second call finds tool 9 already chosen, and the hint must still appear again.
  h.app->RunCommand(cmd::kScrews);
  EXPECT_EQ(h.host->messages, (std::vector<int>{msg::kScrewDragHint, msg::kScrewDragHint}));
  for (QAction* a : h.frame().ActionsOf(cmd::kScrews)) EXPECT_TRUE(a->isChecked());
}

TEST(Commands, ViewAndShadeStepsCheckTheirMenuItems) {
  Harness h;
  h.Start();
  // Looks at the first action of a command, and gives false instead of failing when there is none.
  auto checked = [&](int id) {
    auto actions = h.frame().ActionsOf(id);
    return !actions.empty() && actions.front()->isChecked();
  };
  // Starting from the initial view, the steps go front, side, plan. Side is a turn of (90, 0) and
  // plan one of (0, -90).
  h.app->RunCommand(cmd::kViewStep);
  EXPECT_TRUE(checked(cmd::kViewFront));
  h.app->RunCommand(cmd::kViewStep);
  EXPECT_TRUE(checked(cmd::kViewSide));
  EXPECT_EQ(h.preview->turns.back(), std::make_pair(90, 0));
  h.app->RunCommand(cmd::kViewStep);
  EXPECT_TRUE(checked(cmd::kViewPlan));
  EXPECT_EQ(h.preview->turns.back(), std::make_pair(0, -90));
  // Gives the step a known starting point: from 1 it moves on to the wire display.
  h.app->doc.params.shade_display = 1;
  h.app->RunCommand(cmd::kShadeStep);
  EXPECT_TRUE(checked(cmd::kShadeWire));
  EXPECT_EQ(h.preview->rebuilds.back(), 4) << "only the shade is rebuilt";
  h.app->RunCommand(cmd::kShadeHidden);
  EXPECT_TRUE(checked(cmd::kShadeHidden));
  // Changing the view or the shade display must not make the program ask to save.
  EXPECT_FALSE(h.app->doc.files.unsaved_changes);
}

TEST(Commands, TheNightViewTogglesAndChecksInMenuAndToolbar) {
  Harness h;
  h.Start();
  // The menu item comes first and the toolbar button last, so front() is used for the text and
  // back() for the tooltip and icon.
  const auto actions = h.frame().ActionsOf(cmd::kNightView);
  ASSERT_EQ(actions.size(), 2u) << "the view menu's item and the main toolbar's button";
  for (QAction* a : actions) {
    EXPECT_TRUE(a->isCheckable());
    EXPECT_FALSE(a->isChecked());
  }
  EXPECT_EQ(actions.front()->text().toStdString(), "夜の様子");
  EXPECT_FALSE(actions.back()->toolTip().isEmpty());
  EXPECT_FALSE(actions.back()->icon().isNull());
  h.app->RunCommand(cmd::kNightView);
  EXPECT_TRUE(h.preview->night);
  for (QAction* a : actions) EXPECT_TRUE(a->isChecked());
  h.app->RunCommand(cmd::kNightView);
  EXPECT_FALSE(h.preview->night);
  for (QAction* a : actions) EXPECT_FALSE(a->isChecked());
  EXPECT_FALSE(h.app->doc.files.unsaved_changes) << "a way of looking, not a change of the work";
}

TEST(ViewMouse, ADragTurnsTheStandAndShowsTheRotationCursor) {
  Harness h;
  h.Start();
  // Starts from a checked standard view, so the last lines can show that a drag unchecks it.
  h.app->RunCommand(cmd::kViewSide);
  QWidget* vp = h.frame().View()->viewport();
  // Choosing the side view recorded a turn of its own, which would spoil the count below.
  h.preview->turns.clear();
  QTest::mouseMove(vp, QPoint(100, 100));
  EXPECT_TRUE(h.preview->turns.empty()) << "no turn without a pressed button";
  QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  // From the press on, the view is no longer one of the standard ones; -1 stands for that.
  EXPECT_EQ(h.app->view.view_angle, -1);
  EXPECT_EQ(vp->cursor().shape(), Qt::BitmapCursor);
  // Built by hand so that it carries the held left button in its button state, with no button as
  // the cause of the event, as in a real drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 90), vp->mapToGlobal(QPointF(130, 90)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  ASSERT_EQ(h.preview->turns.size(), 1u);
  // The turn is the old position less the new one: 100 - 130 = -30 for yaw and 100 - 90 = 10 for
  // pitch.
  EXPECT_EQ(h.preview->turns[0], std::make_pair(-30, 10));
  // The release lies outside the viewport, where the drag must still end and the arrow come back.
  QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, QPoint(900, 900));
  EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
  for (QAction* a : h.frame().ActionsOf(cmd::kViewSide)) EXPECT_FALSE(a->isChecked());
}

// --- the key filter --------------------------------------------------------------------

TEST(HandleShortcutKey, HomeResetsTheViewButNotInATextField) {
  Harness h;
  h.Start();
  h.app->RunCommand(cmd::kViewPlan);
  h.Key(Qt::Key_Home);
  // Plan view has angle 2 and Home sets it to 0, so the 2 expected at the end shows that the field
  // kept the key.
  EXPECT_EQ(h.app->view.view_angle, 0);

  h.app->RunCommand(cmd::kViewPlan);
  QDialog dialog(&h.frame());
  auto* field = new QLineEdit("abcdef", &dialog);
  dialog.show();
  field->setFocus();
  field->setCursorPosition(4);
  // The filter's decision may depend on the focus widget, and a line edit gets the focus only when
  // its window is active.
  QApplication::setActiveWindow(&dialog);
  QTest::keyClick(field, Qt::Key_Home);
  EXPECT_EQ(field->cursorPosition(), 0) << "Home moves the field's cursor";
  EXPECT_EQ(h.app->view.view_angle, 2);
}

TEST(HandleShortcutKey, ArrowsMoveASelectedBoardOnlyWhileItsDialogIsOpen) {
  Harness h;
  h.type_result = 1;
  h.Start();
  h.app->RunCommand(cmd::kSaveAndFinish);
  // No board dialog is open yet, so the arrow must not move anything.
  h.Key(Qt::Key_Left);
  EXPECT_TRUE(h.parts->moves.empty());
  h.app->RunCommand(cmd::kBackBoardSettings);
  h.Key(Qt::Key_Left);
  h.Key(Qt::Key_Down);
  // Left arrives as direction 1 and Down as 4; MoveBoard gets the direction code, not a distance.
  EXPECT_EQ(h.parts->moves, (std::vector<int>{1, 4}));
}

TEST(HandleShortcutKey, EscapeCancelsAndEnterCommitsInDesignEditButNotInATextField) {
  Harness h;
  h.type_result = 1;
  h.Start();
  // Entering design edit may already have finished pending work, so the log is emptied to see just
  // the keys' effect.
  h.editor->finish.clear();
  h.Key(Qt::Key_Escape);
  EXPECT_EQ(h.editor->cancels, 1);
  EXPECT_TRUE(h.editor->finish.empty());
  h.Key(Qt::Key_Return);
  // Enter commits with force set to 1; Escape above went to CancelPending and left this list
  // empty.
  EXPECT_EQ(h.editor->finish, std::vector<int>{1});

  QDialog dialog(&h.frame());
  auto* field = new QLineEdit(&dialog);
  dialog.show();
  field->setFocus();
  QApplication::setActiveWindow(&dialog);
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible()) << "Escape reaches the dialog and cancels it";
  // Both logs keep their earlier values, so Escape in the field neither commits nor cancels
  // anything in the editor behind the dialog.
  EXPECT_EQ(h.editor->finish, std::vector<int>{1});
  EXPECT_EQ(h.editor->cancels, 1);
}

// --- closing ---------------------------------------------------------------------------

TEST(CanCloseFrame, UnsavedChangesAskToSaveAndCancelKeepsTheWindow) {
  Harness h;
  h.Start();
  h.app->doc.files.unsaved_changes = true;
  // The answer is queued before close(), which asks its question and returns its verdict within
  // the same call.
  h.host->answers.push_back(MessageAnswer::cancel);
  EXPECT_FALSE(h.frame().close());
  EXPECT_EQ(h.host->messages, std::vector<int>{msg::kAskSaveUnsavedWork});
  EXPECT_TRUE(h.frame().isVisible());
  // Refusing to save lets the window close although the work is still flagged as changed.
  h.host->answers.push_back(MessageAnswer::no);
  EXPECT_TRUE(h.frame().close());
}

TEST(CanCloseFrame, ClosingInDesignEditOnlyEndsTheEdit) {
  Harness h;
  h.type_result = 1;
  h.Start();
  h.editor->discard_ok = false;  // Cancel at msg::kAskKeepDesignChanges
  EXPECT_FALSE(h.frame().close());
  EXPECT_EQ(h.app->shell.work_mode, 2);
  h.editor->discard_ok = true;
  // Ending the edit succeeds, yet close() still returns false: the request is used up by the
  // return to preview mode.
  EXPECT_FALSE(h.frame().close());
  EXPECT_EQ(h.app->shell.work_mode, 1);
  // No save answer is needed here, because EditorLog ends the edit without flagging the work as
  // changed.
  EXPECT_TRUE(h.frame().close()) << "a second close in preview mode ends the program";
}

// --- menus and status bar --------------------------------------------------------------

TEST(Menus, ShowTheirShortcutsAndTheRecentFiles) {
  Harness h;
  // Start is not called; the list is put in directly. Two empty entries must produce no menu
  // items, and the ampersand in the second name has to be doubled, as Qt would otherwise take it
  // for a shortcut mark.
  h.app->doc.recent.entries = {"/w/new.idd", "/w/old&odd.idd", {}, {}};
  h.frame().SetRecentFiles(h.app->doc.recent);
  QStringList file;
  for (QAction* a : h.frame().TopMenu(1, 0)->actions()) file << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(file, (QStringList{"新規作成(&N)\tCtrl+N", "開く(&O)...\tCtrl+O", "上書き保存(&S)\tCtrl+S",
                               "名前を付けて保存(&A)...", "-", "印刷(&P)...\tCtrl+P",
                               "ｸﾗｽの作品をまとめて印刷(&C)...", "ｶｯﾄﾌｧｲﾙの書き出し(&L)...", "-", "&1 /w/new.idd",
                               "&2 /w/old&&odd.idd", "最近使ったﾌｧｲﾙ", "-", "終了(&X)"}));
  QStringList edit;
  for (QAction* a : h.frame().TopMenu(2, 1)->actions()) edit << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(edit, (QStringList{"元に戻す(&U)\tCtrl+Z", "やり直し(&R)\tCtrl+Y", "-", "切り取り(&T)\tCtrl+X", "ｺﾋﾟｰ(&C)\tCtrl+C",
                               "貼り付け(&P)\tCtrl+V", "-", "ﾃﾞｻﾞｲﾝ削除(&D)"}));
  auto saves = h.frame().ActionsOf(cmd::kSave);
  ASSERT_FALSE(saves.empty());
  // The status bar gets the long description and the tooltip the short one, both on the same
  // action.
  EXPECT_EQ(saves.front()->statusTip(), QString("作業中のﾌｧｲﾙを上書きして保存"));
  EXPECT_EQ(saves.front()->toolTip(), QString("保存"));
}

TEST(Toolbars, HaveTheirButtonsCaptionsAndAllSides) {
  Harness h;
  struct Case { ToolbarId id; int buttons; const char* caption; } cases[] = {
      {ToolbarId::main, 7, ""} /* with the night view's */, {ToolbarId::parts_boards, 4, "部品選択"}, {ToolbarId::parts_other, 2, "部品選択"},
      {ToolbarId::design, 7, ""}, {ToolbarId::paint, 11, "ﾍﾟｲﾝﾄﾂｰﾙ"},  // the tools, screws, board switch and zoom
  };
  for (const Case& c : cases) {
    QToolBar* bar = h.frame().Toolbar(c.id);
    int buttons = 0;
    // Separators are left out of the count, so regrouping a toolbar does not break the test but
    // adding or losing a button does.
    for (QAction* a : bar->actions()) buttons += a->isSeparator() ? 0 : 1;
    EXPECT_EQ(buttons, c.buttons) << static_cast<int>(c.id);
    EXPECT_EQ(bar->windowTitle(), QString(c.caption));
    EXPECT_EQ(bar->iconSize(), QSize(32, 32));
    EXPECT_EQ(bar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_TRUE(bar->isFloatable());
  }
}

TEST(StatusBar, ShowsReadyAndTheIndicatorsAndCanBeHidden) {
  Harness h;
  h.Start();
  auto* ready = h.frame().statusBar()->findChild<QWidget*>("statusReady");
  ASSERT_NE(ready, nullptr);
  // The widget is looked up as a plain QWidget by its object name, so its text is read as a
  // property, whatever its class.
  EXPECT_EQ(ready->property("text").toString(), QString("ﾚﾃﾞｨ"));
  for (const char* pane : {"ｶﾅ", "CAP", "NUM", "SCRL"})
    EXPECT_NE(h.frame().statusBar()->findChild<QWidget*>(QString("indicator") + pane), nullptr) << pane;
  h.app->RunCommand(cmd::kStatusBar);
  EXPECT_FALSE(h.frame().statusBar()->isVisible());
}

// In design edit mode the title and the status bar name the board being edited.
TEST(StatusBar, TheTitleAndTheStatusBarNameTheBoardBeingEdited) {
  Harness h;
  h.type_result = 1;
  h.Start();
  ASSERT_EQ(h.app->shell.work_mode, 2);
  auto* board = h.frame().statusBar()->findChild<QLabel*>("statusBoard");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(h.frame().windowTitle(), QString("無題 [前ﾃﾞｻﾞｲﾝ板] - ﾙｸｾﾘｱ作成ﾂｰﾙ"));
  EXPECT_EQ(board->text(), QString("前ﾃﾞｻﾞｲﾝ板"));
  EXPECT_TRUE(board->isVisible());
  h.app->doc.params.design_count = 2;
  // EditorLog changes the selected part from 0 to 1 through the reference it is given. The shell
  // must look at it again after the command and rename both the title and the label.
  h.app->RunCommand(cmd::kSwitchBoard);
  ASSERT_EQ(h.app->shell.selected_part, 1);
  EXPECT_EQ(h.frame().windowTitle(), QString("無題 [後ﾃﾞｻﾞｲﾝ板] - ﾙｸｾﾘｱ作成ﾂｰﾙ"));
  EXPECT_EQ(board->text(), QString("後ﾃﾞｻﾞｲﾝ板"));
  h.app->RunCommand(cmd::kSaveAndFinish);
  ASSERT_EQ(h.app->shell.work_mode, 1);
  EXPECT_EQ(h.frame().windowTitle(), QString("無題 - ﾙｸｾﾘｱ作成ﾂｰﾙ"));
  // In preview no board is being edited, so the label disappears and the title loses its bracketed
  // name.
  EXPECT_FALSE(board->isVisible());
}

}  // namespace

namespace {

TEST(DropFiles, InDesignEditTheBoardIsSavedOrKeptBeforeAWorkIsRead) {
  TempDir d;
  fs::path other = WriteWork(d / "other.idd", 2);
  Harness h;
  h.type_result = 1;
  h.Start();
  ASSERT_EQ(h.app->shell.work_mode, 2);
  // The board question comes before the file is touched, so a cancel must leave the mode and the
  // empty path as they were.
  h.editor->discard_ok = false;  // Cancel at msg::kAskKeepDesignChanges: the drawing stays, nothing is read
  h.app->DropFiles({other});
  EXPECT_EQ(h.app->shell.work_mode, 2);
  EXPECT_TRUE(h.app->doc.files.work_file_path.empty());
  h.editor->discard_ok = true;
  h.host->answers.push_back(MessageAnswer::no);  // msg::kAskSaveUnsavedWork: don't save the work
  h.app->DropFiles({other});
  EXPECT_EQ(h.app->shell.work_mode, 1);
  EXPECT_EQ(h.app->doc.files.work_file_path, other);
  EXPECT_EQ(h.frame().windowTitle(), QString::fromStdString(other.string()) + " - ﾙｸｾﾘｱ作成ﾂｰﾙ");
}

TEST(RunStartUp, AnUnreadableChosenFileAsksForTheTypeAgain) {
  TempDir d;
  std::ofstream(d / "short.idd") << "abc";
  Harness h;
  int runs = 0;
  // Replaces the harness's own hook so that the two runs can answer differently, first with the
  // unreadable file and then with type 2. The harness counter is bypassed, hence the local one.
  h.app->run_type_select = [&](int, fs::path& chosen) {
    ++runs;
    if (runs == 1) {
      chosen = d / "short.idd";
      return 0;
    }
    return 2;
  };
  h.Start();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(h.host->messages, std::vector<int>{msg::kCannotReadFile});
  // One message and two dialog runs show that the failed file led back to the question instead of
  // ending the program.
  EXPECT_EQ(h.app->shell.work_mode, 1);
  EXPECT_EQ(h.app->doc.params.stand_type, 2);
}

}  // namespace

namespace {

TEST(HandleShortcutKey, MessageBoxesKeepTheirKeys) {
  Harness h;
  h.type_result = 1;
  h.Start();
  // Clears what start-up may have logged, so that an entry afterwards could only come from the
  // Escape key.
  h.editor->finish.clear();
  QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Ok | QMessageBox::Cancel, &h.frame());
  box.show();
  QApplication::setActiveWindow(&box);
  QTest::keyClick(&box, Qt::Key_Escape);
  EXPECT_FALSE(box.isVisible()) << "Escape cancels the message box";
  // The editor still waits in design edit behind the box, and the key that dismissed the box must
  // not commit its pending work.
  EXPECT_TRUE(h.editor->finish.empty());
}

}  // namespace
