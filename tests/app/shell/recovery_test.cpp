// The recovery copy in the running program (offscreen, with the real editor): the question
// at start-up, what Yes brings back and No throws away, and the copy kept while something
// is unsaved and removed by a save or a normal end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/editor/editor_adapter.h"
#include "app/null_ports.h"
#include "app/pelfin_app.h"
#include "app/shell/command_ids.h"
#include "app/shell/main_frame.h"
#include "editor/board_pictures.h"
#include "files/raster_library.h"
#include "model/catalogue.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/recovery_owner.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

StandParams NewStand(int type) {
  StandParams p;
  std::memset(&p, 0, sizeof p);
  p.stand_type = static_cast<uint8_t>(type);
  LoadNewStand(p, LoadIni(ProgramFolder(nullptr) / kCatalogueFileName));
  p.view_width = 800;  // the viewport start-up gives
  p.view_height = 600;
  p.background_color = 0x808000;
  return p;
}

// A 512 x 512 design with a black band at rows y .. y + 40, as its 1-bit design file.
std::vector<uint8_t> Design(int y) {
  Surface s;
  CreateSurface(s, nullptr, 512, 512);
  for (int row = 0; row < 512; ++row)
    for (int x = 0; x < 512; ++x)
      s.pixels[row * 512 + x] = (row >= y && row < y + 40 && x > 100 && x < 400) ? 0xFF000000u : 0xFFFFFFFFu;
  ColourTable bw{};
  bw[1] = 0xFFFFFF;
  return EncodeSurfaceBmp(s, 1, 512, 512, bw);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The copies' folder holds no copy with a manifest (a live program's empty folder may stay).
bool NoCopyLeft(const fs::path& recovery) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(recovery, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename() == "manifest") return false;
  return true;
}

bool Empty(const fs::path& folder) {
  std::error_code ec;
  return !fs::exists(folder, ec) || fs::is_empty(folder, ec);
}

// One run of the program: its own temporary folder, the recovery folder shared by all runs.
struct ProgramRun {
  FakeHost* host = nullptr;
  EditorAdapter* editor = nullptr;
  std::unique_ptr<PelfinApp> app;
  int type_dialog_runs = 0;

  ProgramRun(const TempDir& dir, const std::string& name, CommandLineOptions options = {}) {
    fs::create_directories(dir / name);
    AppSetup s;
    s.options = options;
    s.program_folder = ProgramFolder(nullptr);
    s.temp_folder = dir / name;
    s.recovery_folder = dir / "recovery";
    auto h = std::make_unique<FakeHost>();
    host = h.get();
    s.host = std::move(h);
    s.preview = std::make_unique<NullPreview>();
    s.parts = std::make_unique<NullParts>();
    s.print = std::make_unique<NullPrint>();
    s.settings = std::make_unique<QSettings>(QString::fromStdString((dir / (name + ".ini")).string()),
                                             QSettings::IniFormat);
    app = std::make_unique<PelfinApp>(std::move(s));
    auto e = std::make_unique<EditorAdapter>(app->doc, app->shell, app->GetHost());
    editor = e.get();
    app->SetEditorPort(std::move(e));
    app->run_type_select = [this](int, fs::path&) {
      ++type_dialog_runs;
      return 1;  // a design-board stand
    };
  }
  void Start() {
    app->Frame()->show();
    app->RunStartUp();
    QCoreApplication::processEvents();  // the posted design edit command of a new work
  }
  // A pen stroke on the canvas.
  void Draw() {
    app->RunCommand(cmd::kPen);
    app->ViewPress(0, {100, 100});
    app->ViewMove(0, {200, 150});
    app->ViewRelease(0, {200, 150});
  }
};

TEST(RecoveryQuestion, YesBringsBackRecordDesignsAndFileAsUnsavedWork) {
  TempDir dir;
  StandParams saved = NewStand(1);
  ASSERT_TRUE(WriteStandParamsFile(dir / "w.idd", saved));
  RecoveredWork work;
  work.params = NewStand(1);
  work.params.design_count = 2;
  work.params.board_size = 16.5f;
  work.work_file_path = dir / "w.idd";
  work.boards = {Design(60), Design(300)};
  const fs::path orphan = LeaveOrphanCopy(dir / "recovery", work);
  ASSERT_FALSE(orphan.empty());

  ProgramRun run(dir, "second");
  run.Start();
  EXPECT_EQ(run.host->messages, std::vector<int>{msg::kAskRestoreUnsavedWork});
  EXPECT_EQ(run.type_dialog_runs, 0) << "a restored work needs no stand type";
  EXPECT_EQ(run.app->shell.work_mode, 1);
  EXPECT_EQ(StandParamsBytes(run.app->doc.params), StandParamsBytes(work.params));
  EXPECT_EQ(run.app->doc.files.work_file_path, dir / "w.idd");
  EXPECT_TRUE(run.app->doc.files.unsaved_changes);
  EXPECT_EQ(run.app->Frame()->windowTitle().toStdString(), WindowTitle(dir / "w.idd"));
  for (int n = 0; n < 2; ++n) EXPECT_EQ(BoardFile(run.editor->Boards(), n), work.boards[n]) << n;
  EXPECT_EQ(ReadAll(dir / "w.idd"), StandParamsBytes(saved)) << "the work file is not written";
  // This run's own copy now holds the work; the gone program's copy is gone.
  EXPECT_FALSE(fs::exists(orphan));
  ASSERT_TRUE(run.app->Recovery()->Exists());

  // Saving writes the original file and removes the copy.
  run.app->RunCommand(cmd::kSave);
  EXPECT_EQ(ReadAll(dir / "w.idd"), StandParamsBytes(work.params));
  EXPECT_FALSE(run.app->doc.files.unsaved_changes);
  EXPECT_FALSE(run.app->Recovery()->Exists());
  EXPECT_TRUE(NoCopyLeft(dir / "recovery"));
}

TEST(RecoveryQuestion, NoThrowsTheCopyAwayAndStartsAsUsual) {
  TempDir dir;
  RecoveredWork work;
  work.params = NewStand(2);
  const fs::path orphan = LeaveOrphanCopy(dir / "recovery", work);
  ProgramRun run(dir, "second");
  run.host->answers = {MessageAnswer::no};
  run.Start();
  EXPECT_EQ(run.host->messages, std::vector<int>{msg::kAskRestoreUnsavedWork});
  EXPECT_EQ(run.type_dialog_runs, 1);
  EXPECT_FALSE(fs::exists(orphan));
  EXPECT_TRUE(run.app->doc.files.work_file_path.empty());
  EXPECT_FALSE(run.app->doc.files.unsaved_changes);
  EXPECT_TRUE(Empty(dir / "recovery"));
}

TEST(RecoveryQuestion, NotAskedWithoutACopyOfAGoneProgram) {
  TempDir dir;
  ProgramRun first(dir, "first");
  first.Start();
  first.Draw();
  first.app->RefreshRecoveryCopy();
  ASSERT_TRUE(first.app->Recovery()->Exists());
  ProgramRun second(dir, "second");  // the first still runs
  second.Start();
  EXPECT_TRUE(second.host->messages.empty());
  EXPECT_TRUE(first.app->Recovery()->Exists());
}

TEST(RecoveryCopyKept, OnlyWhileSomethingIsUnsavedAndNotDuringAStroke) {
  TempDir dir;
  ProgramRun run(dir, "first");
  run.Start();
  ASSERT_EQ(run.app->shell.work_mode, 2);  // a new design-board work starts on the front board
  run.app->RefreshRecoveryCopy();
  EXPECT_FALSE(run.app->Recovery()->Exists()) << "a blank new work has nothing to lose";

  // A tick while the pen is down waits for the stroke's end.
  run.app->RunCommand(cmd::kPen);
  run.app->ViewPress(0, {100, 100});
  run.app->ViewMove(0, {300, 120});
  run.app->RefreshRecoveryCopy();
  EXPECT_FALSE(run.app->Recovery()->Exists());
  run.app->ViewRelease(0, {300, 120});
  ASSERT_TRUE(run.app->Recovery()->Exists()) << "the drawing on the canvas is kept before any save";

  // The copy holds the board as the canvas shows it.
  std::vector<OrphanCopy> none = FindOrphanCopies(dir / "recovery");
  EXPECT_TRUE(none.empty()) << "this program still runs";
  const fs::path own = run.app->Recovery()->folder();
  const fs::path orphan = dir / "recovery" / "copy-look";
  fs::copy(own, orphan, fs::copy_options::recursive);
  std::vector<OrphanCopy> found = FindOrphanCopies(dir / "recovery");
  ASSERT_EQ(found.size(), 1u);
  RecoveredWork back;
  ASSERT_TRUE(found[0].Read(back));
  EXPECT_EQ(back.boards[0], BoardFile(run.editor->Boards(), 0));
  EXPECT_TRUE(back.work_file_path.empty());
  EXPECT_EQ(back.params.stand_type, 1);
  found[0].Delete();
}

TEST(RecoveryCopyKept, ANormalEndThatDropsTheChangesRemovesIt) {
  TempDir dir;
  ProgramRun run(dir, "first");
  run.Start();
  run.Draw();
  run.app->RunCommand(cmd::kSaveAndFinish);  // the design is unsaved work now
  ASSERT_TRUE(run.app->doc.files.unsaved_changes);
  run.app->RefreshRecoveryCopy();
  ASSERT_TRUE(run.app->Recovery()->Exists());
  run.host->answers = {MessageAnswer::no};  // do not save
  EXPECT_TRUE(run.app->CanCloseFrame());
  EXPECT_TRUE(run.app->Recovery()->Exists()) << "the copy goes with the program, not with the question";
  run.app->ShutDown();
  EXPECT_TRUE(Empty(dir / "recovery"));
}

TEST(RecoveryCopyKept, SavingABoundWorkRemovesIt) {
  TempDir dir;
  ASSERT_TRUE(WriteStandParamsFile(dir / "w.idd", NewStand(1)));
  CommandLineOptions options;
  options.work_file = dir / "w.idd";
  ProgramRun run(dir, "first", options);
  run.Start();
  ASSERT_EQ(run.app->shell.work_mode, 1);
  run.app->RunCommand(cmd::kDesignEdit);
  run.Draw();
  run.app->RefreshRecoveryCopy();
  ASSERT_TRUE(run.app->Recovery()->Exists());
  run.app->RunCommand(cmd::kSaveAndFinish);  // the design file is written, the record not yet
  run.app->RefreshRecoveryCopy();
  ASSERT_TRUE(run.app->Recovery()->Exists());
  run.app->RunCommand(cmd::kSave);
  EXPECT_FALSE(run.app->doc.files.unsaved_changes);
  EXPECT_FALSE(run.app->Recovery()->Exists());
  EXPECT_TRUE(NoCopyLeft(dir / "recovery"));
}

}  // namespace
