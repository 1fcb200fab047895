// Every control of the part settings dialogs, in the program as it is assembled (the real
// editor with a drawn design, the real preview, the real colour and wood-grain dialogs):
// each one changes the 3D picture at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "app/click_box.h"
#include "app/shell/command_ids.h"
#include "app/null_ports.h"
#include "app/editor/editor_adapter.h"
#include "app/shell/main_frame.h"
#include "app/settings/parts_adapter.h"
#include "app/pelfin_app.h"
#include "app/shell/pelfin_view.h"
#include "app/preview/preview_adapter.h"
#include "app/settings/wood_grain_dialog.h"
#include "files/work_paths.h"
#include "model/catalogue.h"
#include "model/program_folders.h"
#include "model/stand_record.h"
#include "test_support/fake_host.h"
#include "test_support/stand_fixture.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A design-board work whose front board carries a drawn design (so it has outlines and a
// texture), opened in the program with every module as the program wires them.
struct DesignedWork {
  TempDir dir;
  FakeHost* host = nullptr;
  const BoardOutlines* outlines = nullptr;
  std::unique_ptr<PelfinApp> app;

  DesignedWork() {
    fs::create_directories(dir / "tmp");
    const fs::path program = ProgramFolder(nullptr);
    StandParams p = ShippedStand(1);
    p.board_pos_z[0] = -2;  // room to move both ways
    p.board_pos_z[1] = 2;
    EXPECT_TRUE(WriteStandParamsFile(dir / "work.idd", p));
    // An asymmetric design, so reversing it shows.
    fs::copy_file(program / "Pelfin_sample" / "cat.bmp", dir / "work_1.bmp");

    AppSetup s;
    s.options.work_file = dir / "work.idd";
    s.program_folder = program;
    s.temp_folder = dir / "tmp";
    auto h = std::make_unique<FakeHost>();
    host = h.get();
    s.host = std::move(h);
    s.settings = std::make_unique<QSettings>(QString::fromStdString((dir / "settings.ini").string()),
                                             QSettings::IniFormat);
    s.print = std::make_unique<NullPrint>();
    app = std::make_unique<PelfinApp>(std::move(s));
    auto editor = std::make_unique<EditorAdapter>(app->doc, app->shell, app->GetHost());
    outlines = &editor->Outlines();
    const BoardState* boards = &editor->Boards();
    app->SetEditorPort(std::move(editor));
    app->SetPreviewPort(std::make_unique<PreviewAdapter>(program, app->doc.files, outlines, boards, &app->GetHost()));
    app->SetPartsPort(std::make_unique<PartsAdapter>(*app, outlines));
    app->Frame()->show();
    app->RunStartUp();
    QCoreApplication::processEvents();
  }

  QImage Picture() { return app->Preview().BackSurface().copy(); }
  CBaseSettingsDlg* Base() { return app->Frame()->View()->findChild<CBaseSettingsDlg*>(); }
  CBoardSettingsDlg* Board() { return app->Frame()->View()->findChild<CBoardSettingsDlg*>(); }
};

// Answers the next modal dialog of type D (the colour or wood-grain dialog) as soon as it runs:
// looks for it every few milliseconds and gives up with a failure after ten seconds, so a dialog
// that opens late is still answered and one that never opens leaves no test waiting.
template <typename D>
void AnswerNextModal(std::function<void(D&)> answer) {
  auto* poll = new QTimer;
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  QObject::connect(poll, &QTimer::timeout, [poll, since, answer] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d && since->elapsed() < 10000) return;
    poll->stop();
    poll->deleteLater();
    if (d) {
      answer(*d);
    } else {
      ADD_FAILURE() << "no " << D::staticMetaObject.className() << " came to be answered";
    }
  });
  poll->start(5);
}

void PickColour(const QColor& c) {
  AnswerNextModal<QColorDialog>([c](QColorDialog& d) {
    d.setCurrentColor(c);
    d.accept();
  });
}

// Clicks the cell of pattern n (of the program's sheet) in the wood-grain dialog, then OK.
void PickGrain(int n) {
  AnswerNextModal<CWoodGrainDlg>([n](CWoodGrainDlg& d) {
    GrainSheet sheet;
    LoadGrainSheet(sheet, ProgramFolder(nullptr));
    const QRect cell = GrainCellRect(sheet, n);
    QTest::mouseClick(&d, Qt::LeftButton, {}, cell.center() + QPoint(kGrainSheetLeft, kGrainSheetTop));
    d.okButton()->click();
  });
}

struct ControlCase {
  const char* name;
  std::function<void(DesignedWork&)> act;
  bool retextures = false;  // the front board's texture file is written anew
};

std::size_t FileHash(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Runs each case in turn and expects the preview (and, where said, the front board's
// texture; reversing only mirrors the same texture) to differ from just before it.
void ExpectEachChangesThePicture(DesignedWork& w, const std::vector<ControlCase>& cases) {
  const fs::path texture = TexturePicturePath(w.app->doc.files, 0);
  for (const ControlCase& c : cases) {
    const QImage before = w.Picture();
    const std::size_t texture_before = FileHash(texture);
    w.app->doc.files.unsaved_changes = false;
    c.act(w);
    QCoreApplication::processEvents();
    EXPECT_NE(w.Picture(), before) << c.name;
    EXPECT_TRUE(w.app->doc.files.unsaved_changes) << c.name;
    if (c.retextures) {
      EXPECT_NE(FileHash(texture), texture_before) << c.name;
    }
  }
}

TEST(EveryControlRendersAtOnce, BaseDialog) {
  DesignedWork w;
  w.app->RunCommand(cmd::kBaseSettings);
  CBaseSettingsDlg& d = *w.Base();
  ExpectEachChangesThePicture(
      w, {
             {"面取り", [&](DesignedWork&) { ClickBox(d.chamferBox()); }},
             {"直線", [&](DesignedWork&) { ClickBox(d.straightBox()); }},
             {"size typed", [&](DesignedWork&) {
                d.sizeEdit()->selectAll();
                QTest::keyClicks(d.sizeEdit(), "3");
              }},
             {"spin up x5", [&](DesignedWork&) {
                for (int i = 0; i < 5; ++i) QTest::mouseClick(d.spin()->up(), Qt::LeftButton);
              }},
             {"曲線", [&](DesignedWork&) { ClickBox(d.curveBox()); }},
             {"colour dialog", [&](DesignedWork&) {
                PickColour(QColor(200, 0, 0));
                d.colourButton()->click();
              }},
             {"木目貼付け on", [&](DesignedWork&) { ClickBox(d.grainBox()); }},
             {"wood-grain dialog", [&](DesignedWork&) {
                PickGrain(5);
                d.colourButton()->click();
              }},
         });
  EXPECT_EQ(w.app->doc.params.base_color, 200u);  // COLORREF red
  EXPECT_EQ(w.app->doc.params.base_grain, 5);
  EXPECT_FLOAT_EQ(w.app->doc.params.base_corner, 3.5f);
}

TEST(EveryControlRendersAtOnce, BoardDialogOnADesignedBoard) {
  DesignedWork w;
  ASSERT_GT(w.outlines->lists[0].count, 0);  // the design was traced
  w.app->RunCommand(cmd::kFrontBoardSettings);
  CBoardSettingsDlg& d = *w.Board();
  auto move = [&](MoveDirection dir) {
    return [&d, dir](DesignedWork&) {
      for (int i = 0; i < 5; ++i) QTest::mouseClick(d.moveButton(dir), Qt::LeftButton);
    };
  };
  ExpectEachChangesThePicture(
      w, {
             {"→", move(MoveDirection::right)},
             {"←", move(MoveDirection::left)},
             {"↑", move(MoveDirection::up)},
             {"↓", move(MoveDirection::down)},
             {"X typed", [&](DesignedWork&) {
                d.xEdit()->selectAll();
                QTest::keyClicks(d.xEdit(), "2");
              }},
             {"Z typed", [&](DesignedWork&) {
                d.zEdit()->selectAll();
                QTest::keyClicks(d.zEdit(), "-3");
              }},
             {"位置ﾘｾｯﾄ", [&](DesignedWork& w) {
                w.host->answers.push_back(MessageAnswer::ok);
                d.resetButton()->click();
              }},
             {"逆向き", [&](DesignedWork&) { ClickBox(d.reversedBox()); }},
             {"外側", [&](DesignedWork&) { ClickBox(d.outsideBox()); }, true},
             {"colour dialog", [&](DesignedWork&) {
                PickColour(QColor(0, 0, 200));
                d.colourButton()->click();
              }},
             {"木目貼付け on", [&](DesignedWork&) { ClickBox(d.grainBox()); }, true},
             {"wood-grain dialog", [&](DesignedWork&) {
                PickGrain(7);
                d.colourButton()->click();
              }, true},
             {"木目貼付け off", [&](DesignedWork&) { ClickBox(d.grainBox()); }, true},
         });
  EXPECT_EQ(w.app->doc.params.board_grain[0], 0);
  EXPECT_EQ(w.app->doc.params.board_colors[0], 200u << 16);
  EXPECT_EQ(w.app->doc.params.board_flags[0], 6);
}

}  // namespace
