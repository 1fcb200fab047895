// The part settings in the running program (offscreen), through the parts and preview
// adapters the program is assembled with: the commands of the part toolbars,
// the 3D preview following every control, the arrow keys through the key filter, and the
// dialogs' life across mode switches.
#include "app/click_box.h"
#include "app/settings/parts_adapter.h"
#include "app/null_ports.h"
#include "app/preview/preview_adapter.h"
#include "app/settings/part_settings_dialog_fixture.h"
#include "app/settings/wood_grain_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStatusBar>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <cstring>

#include "app/shell/command_ids.h"
#include "app/shell/main_frame.h"
#include "app/pelfin_app.h"
#include "app/shell/pelfin_view.h"
#include "model/catalogue.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "preview3d/part_settings_number.h"
#include "preview3d/preview_render.h"
#include "preview3d/scene_setup.h"
#include "preview3d/stand_mesh.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct ProgramHarness {
  TempDir dir;
  FakeHost* host = nullptr;
  PartsAdapter* parts = nullptr;
  std::unique_ptr<PelfinApp> app;

  explicit ProgramHarness(int stand_type) {
    fs::create_directories(dir / "tmp");
    StandParams p = ShippedStand(stand_type);
    EXPECT_TRUE(WriteStandParamsFile(dir / "work.idd", p));

    AppSetup s;
    s.options.work_file = dir / "work.idd";  // starts in 3D preview mode whatever the type
    s.program_folder = ProgramFolder(nullptr);
    s.temp_folder = dir / "tmp";
    auto h = std::make_unique<FakeHost>();
    host = h.get();
    s.host = std::move(h);
    s.settings = std::make_unique<QSettings>(QString::fromStdString((dir / "settings.ini").string()),
                                             QSettings::IniFormat);
    s.editor = std::make_unique<NullEditor>();
    s.print = std::make_unique<NullPrint>();
    app = std::make_unique<PelfinApp>(std::move(s));
    // The parts and the preview as the program wires them.
    app->SetPreviewPort(std::make_unique<PreviewAdapter>(ProgramFolder(nullptr), app->doc.files, nullptr, nullptr, nullptr));
    auto port = std::make_unique<PartsAdapter>(*app, nullptr);
    parts = port.get();
    app->SetPartsPort(std::move(port));
    app->Frame()->show();
    app->RunStartUp();
    QCoreApplication::processEvents();
  }

  // The command's toolbar button (its menu item may be hidden for the stand type).
  QAction* Action(int id) {
    for (QAction* a : app->Frame()->ActionsOf(id))
      if (qobject_cast<QToolBar*>(a->parent())) return a;
    return app->Frame()->ActionsOf(id).front();
  }
  QImage Picture() { return app->Preview().BackSurface().copy(); }
  // The dialogs belong to the view.
  CBaseSettingsDlg* Base() { return app->Frame()->View()->findChild<CBaseSettingsDlg*>(); }
  CBoardSettingsDlg* Board() { return app->Frame()->View()->findChild<CBoardSettingsDlg*>(); }
};

const int kPartCommands[] = {cmd::kFrontBoardSettings, cmd::kBackBoardSettings, cmd::kBaseSettings,
                             cmd::kPillarSettings};

TEST(PartButtons, DisabledWhileADialogIsOpenAndTheOpenPartChecked) {
  ProgramHarness h(1);
  ASSERT_EQ(h.app->shell.work_mode, 1);
  for (int id : kPartCommands) EXPECT_TRUE(h.Action(id)->isEnabled()) << id;
  h.app->RunCommand(cmd::kBackBoardSettings);
  ASSERT_NE(h.Board(), nullptr);
  EXPECT_TRUE(h.Board()->isVisible());
  EXPECT_EQ(h.app->shell.selected_part, 1);
  for (int id : kPartCommands) {
    EXPECT_FALSE(h.Action(id)->isEnabled()) << id;
    EXPECT_EQ(h.Action(id)->isChecked(), id == cmd::kBackBoardSettings) << id;
  }
  QTest::keyClick(h.Board(), Qt::Key_Escape);
  EXPECT_EQ(h.app->shell.selected_part, -1);
  for (int id : kPartCommands) {
    EXPECT_TRUE(h.Action(id)->isEnabled()) << id;
    EXPECT_FALSE(h.Action(id)->isChecked()) << id;
  }
}

TEST(PartButtons, ThePillarStandOpensThePillarForm) {
  ProgramHarness h(2);
  h.app->RunCommand(cmd::kPillarSettings);
  ASSERT_NE(h.Base(), nullptr);
  EXPECT_EQ(h.Base()->windowTitle(), QStringLiteral("支柱材の設定"));
  EXPECT_TRUE(h.Action(cmd::kPillarSettings)->isChecked());
  EXPECT_FALSE(h.Action(cmd::kBaseSettings)->isEnabled());
  h.Base()->closeButton()->click();
  EXPECT_TRUE(h.Action(cmd::kBaseSettings)->isEnabled());
}

TEST(PreviewFollowsTheControls, EveryChangeIsRenderedAtOnce) {
  ProgramHarness h(1);
  h.app->RunCommand(cmd::kBaseSettings);
  CBaseSettingsDlg& base = *h.Base();
  QImage before = h.Picture();
  ASSERT_FALSE(before.isNull());

  ClickBox(base.grainBox());  // wood grain 1 on the base
  QImage grained = h.Picture();
  EXPECT_NE(grained, before);
  EXPECT_TRUE(h.app->doc.files.unsaved_changes);

  ClickBox(base.straightBox());  // corners cut
  QImage cut = h.Picture();
  EXPECT_NE(cut, grained);
  base.sizeEdit()->setText("5");
  EXPECT_NE(h.Picture(), cut);
  base.closeButton()->click();

  h.app->RunCommand(cmd::kFrontBoardSettings);
  QImage board_before = h.Picture();
  for (int i = 0; i < 10; ++i) QTest::mouseClick(h.Board()->moveButton(MoveDirection::right), Qt::LeftButton);
  EXPECT_NE(h.Picture(), board_before);
}

TEST(ArrowKeys, MoveTheOpenBoardUnlessTheFocusIsInTheXOrZBox) {
  ProgramHarness h(1);
  h.app->doc.params.board_pos_z[0] = -2;
  h.app->doc.params.board_pos_z[1] = 2;
  h.app->RunCommand(cmd::kBackBoardSettings);
  CBoardSettingsDlg& d = *h.Board();
  const float z = h.app->doc.params.board_pos_z[1];
  QTest::keyClick(h.app->Frame()->View(), Qt::Key_Right);
  QTest::keyClick(d.closeButton(), Qt::Key_Up);  // from the dialog's own buttons too
  EXPECT_FLOAT_EQ(h.app->doc.params.board_pos_x[1], 0.1f);
  EXPECT_FLOAT_EQ(h.app->doc.params.board_pos_z[1], z + 0.1f);
  EXPECT_EQ(d.xEdit()->text(), "0.1");

  d.activateWindow();
  d.xEdit()->setFocus();
  d.xEdit()->setCursorPosition(0);
  QTest::keyClick(d.xEdit(), Qt::Key_Right);  // moves the cursor in the box
  EXPECT_FLOAT_EQ(h.app->doc.params.board_pos_x[1], 0.1f);
  EXPECT_EQ(d.xEdit()->cursorPosition(), 1);
}

// Makes `w` the active window itself (isActiveWindow() is true for a dialog while only its
// owner is active).
bool Activate(QWidget* w) {
  w->activateWindow();
  for (int i = 0; i < 100 && QApplication::activeWindow() != w; ++i) QTest::qWait(10);
  return QApplication::activeWindow() == w;
}

// The program's shortcut keys work while a settings dialog has the keyboard, and what Ctrl+S
// writes is what the boxes show afterwards: never a number stored on the way to a refused one.
TEST(SavingFromADialog, CtrlSInTheDialogSavesWhatTheBoxesShow) {
  ProgramHarness h(1);
  h.app->RunCommand(cmd::kFrontBoardSettings);
  CBoardSettingsDlg& d = *h.Board();
  ASSERT_TRUE(Activate(&d));
  TypeInto(d.xEdit(), "20");  // "2" is taken on the way, "20" is beyond the board's 14
  EXPECT_EQ(h.app->Frame()->statusBar()->currentMessage(),
            QStringLiteral("X には -14.0 から 14.0 までの数を入力してください。"));
  TypeInto(d.zEdit(), "5");   // behind the back board
  QTest::keyClick(d.zEdit(), Qt::Key_S, Qt::ControlModifier);
  StandParams saved{};
  ASSERT_TRUE(ReadStandParamsFile(h.dir / "work.idd", saved));
  EXPECT_FALSE(h.app->doc.files.unsaved_changes) << "Ctrl+S in the dialog saved the work";
  EXPECT_EQ(d.xEdit()->text().toStdString(), FormatOneDecimal(saved.board_pos_x[0]));
  EXPECT_EQ(d.zEdit()->text().toStdString(), FormatOneDecimal(saved.board_pos_z[0]));
  EXPECT_EQ(d.xEdit()->text(), "0.0");
  EXPECT_EQ(d.zEdit()->text(), "-1.8");
  EXPECT_TRUE(h.app->Frame()->statusBar()->currentMessage().isEmpty());
  d.closeButton()->click();

  h.app->RunCommand(cmd::kBaseSettings);
  CBaseSettingsDlg& base = *h.Base();
  ASSERT_TRUE(Activate(&base));
  if (!base.straightBox()->isChecked() && !base.curveBox()->isChecked()) ClickBox(base.straightBox());
  const std::string before = base.sizeEdit()->text().toStdString();
  TypeInto(base.sizeEdit(), "9");  // over the base's limit of 7
  QTest::keyClick(base.sizeEdit(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(ReadStandParamsFile(h.dir / "work.idd", saved));
  EXPECT_EQ(base.sizeEdit()->text().toStdString(), before);
  EXPECT_EQ(FormatOneDecimal(saved.base_corner), before);
}

TEST(SavingFromADialog, TheEditingKeysStayWithTheBoxes) {
  ProgramHarness h(1);
  h.app->RunCommand(cmd::kFrontBoardSettings);
  CBoardSettingsDlg& d = *h.Board();
  ASSERT_TRUE(Activate(&d));
  TypeInto(d.xEdit(), "3.5");
  d.xEdit()->setCursorPosition(3);
  QTest::keyClick(d.xEdit(), Qt::Key_Backspace);
  QTest::keyClick(d.xEdit(), Qt::Key_Delete);  // the frame's Delete is cut: not in a box
  EXPECT_EQ(d.xEdit()->text(), "3.");
  d.xEdit()->selectAll();
  QTest::keyClick(d.xEdit(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "3.");
}

TEST(PartsMenu, OffersThePartsToolbarsCommandsByTheirTooltips) {
  struct Case {
    int stand_type;
    std::vector<QString> shown;
  } cases[] = {
      {1, {"ﾃﾞｻﾞｲﾝ編集(&E)", "前ﾃﾞｻﾞｲﾝ板設定(&F)", "後ﾃﾞｻﾞｲﾝ板設定(&B)", "台座設定(&D)"}},
      {2, {"支柱設定(&P)", "台座設定(&D)"}},
  };
  for (const Case& c : cases) {
    ProgramHarness h(c.stand_type);
    QMenu* parts = h.app->Frame()->TopMenu(1, 2);
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->title(), QStringLiteral("部品(&P)"));
    emit parts->aboutToShow();
    std::vector<QString> shown;
    for (QAction* a : parts->actions())
      if (a->isVisible() && !a->isSeparator()) shown.push_back(a->text());
    EXPECT_EQ(shown, c.shown) << c.stand_type;
    // An item runs its command, and the menu follows the open dialog like the buttons.
    for (QAction* a : parts->actions())
      if (a->text() == c.shown.back()) a->trigger();
    EXPECT_EQ(h.app->shell.selected_part, kPartBase) << c.stand_type;
    emit parts->aboutToShow();
    for (QAction* a : parts->actions()) {
      if (a->isSeparator() || !a->isVisible() || a->data().toInt() == cmd::kDesignEdit) continue;
      EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
      EXPECT_EQ(a->isChecked(), a->text() == c.shown.back()) << a->text().toStdString();
    }
  }
}

TEST(Placement, ANewDialogLeavesTheMiddleOfThePreviewFree) {
  ProgramHarness h(1);
  QWidget* view = h.app->Frame()->View();
  const QPoint middle = view->mapToGlobal(view->rect().center());
  h.app->RunCommand(cmd::kFrontBoardSettings);
  EXPECT_FALSE(h.Board()->frameGeometry().contains(middle));
  h.Board()->closeButton()->click();
  h.app->RunCommand(cmd::kBaseSettings);
  CBaseSettingsDlg* base = h.Base();
  EXPECT_FALSE(base->frameGeometry().contains(middle));
  // Moved by the pupil, the kept dialog opens there again.
  const QPoint moved = base->pos() + QPoint(-30, 40);
  base->move(moved);
  base->closeButton()->click();
  h.app->RunCommand(cmd::kPillarSettings);
  EXPECT_EQ(h.Base()->pos(), moved);
}

TEST(ModeSwitch, LeavingPreviewModeDeletesTheBoardDialogButNotTheBaseDialog) {
  ProgramHarness h(1);
  h.app->RunCommand(cmd::kFrontBoardSettings);
  EXPECT_TRUE(h.parts->BoardSettingsOpen());
  h.app->RunCommand(cmd::kDesignEdit);
  EXPECT_EQ(h.app->shell.work_mode, 2);
  EXPECT_FALSE(h.parts->BoardSettingsOpen());
  EXPECT_EQ(h.Board(), nullptr);

  h.app->SetWorkMode(1);
  h.app->RunCommand(cmd::kBaseSettings);
  h.app->RunCommand(cmd::kDesignEdit);  // stays enabled: the editor opens on the front board
  ASSERT_NE(h.Base(), nullptr);
  EXPECT_TRUE(h.Base()->isVisible());
  EXPECT_EQ(h.app->shell.selected_part, 0);
  h.Base()->closeButton()->click();  // the edited board stays selected
  EXPECT_EQ(h.app->shell.selected_part, 0);
}

}  // namespace

namespace {

// The program's frame with a settings dialog beside it, as one picture.
QImage Beside(QWidget* frame, QWidget* dialog) {
  QImage left = frame->grab().toImage();
  QImage right = dialog->grab().toImage();
  QImage out(left.width() + right.width() + 8, std::max(left.height(), right.height()), QImage::Format_RGB32);
  out.fill(QColor(64, 64, 64));
  QPainter p(&out);
  p.drawImage(0, 0, left);
  p.drawImage(left.width() + 8, 0, right);
  return out;
}

TEST(WorkReplaced, ANewWorkPutsTheOpenDialogsAwayAndSelectsNothing) {
  ProgramHarness h(1);
  h.app->RunCommand(cmd::kFrontBoardSettings);
  ASSERT_NE(h.Board(), nullptr);
  ASSERT_TRUE(h.Board()->isVisible());
  h.host->answers.push_back(MessageAnswer::ok);  // "create a new work?"
  h.app->RunCommand(cmd::kNew);
  EXPECT_EQ(h.app->shell.selected_part, -1);
  EXPECT_TRUE(h.Board() == nullptr || !h.Board()->isVisible());
  for (int id : kPartCommands) EXPECT_TRUE(h.Action(id)->isEnabled()) << id;
}

// Writes both dialogs beside the preview when PELFIN_SCREENSHOT_DIR names a folder (for
// looking at the layout); otherwise only checks the pictures can be made.
TEST(Screenshots, BothDialogsBesideThePreview) {
  ProgramHarness h(1);
  const QString folder = qEnvironmentVariable("PELFIN_SCREENSHOT_DIR");
  h.app->doc.params.base_grain = 2;
  h.app->RunCommand(cmd::kBaseSettings);
  h.Base()->straightBox()->click();
  QImage base = Beside(h.app->Frame(), h.Base());
  h.Base()->closeButton()->click();
  h.app->RunCommand(cmd::kFrontBoardSettings);
  QImage board = Beside(h.app->Frame(), h.Board());
  EXPECT_FALSE(base.isNull());
  EXPECT_FALSE(board.isNull());
  if (!folder.isEmpty()) {
    base.save(folder + "/base_settings.png");
    board.save(folder + "/board_settings.png");
    ProgramHarness p(2);
    p.app->RunCommand(cmd::kPillarSettings);
    Beside(p.app->Frame(), p.Base()).save(folder + "/pillar_settings.png");
    GrainSheet sheet;
    LoadGrainSheet(sheet, ProgramFolder(nullptr));
    CWoodGrainDlg grain(sheet, 3, h.app->Frame());
    grain.show();
    grain.grab().save(folder + "/wood_grain.png");
  }
}

}  // namespace
