// The live 3D view's dock: made on the first design edit, shown only there, off at first on
// a small screen, its switch in the view menu, and following the boards after changes.

#include "app/preview/live_stand_dock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "model/program_folders.h"
#include "raster/shapes.h"
#include "test_support/stand_fixture.h"

namespace {

TEST(LiveViewShownAtFirst, FollowsTheScreensRoomAndTheSmallScreenOption) {
  struct Case {
    bool small;
    QSize screen;
    bool shown;
  } cases[] = {
      {false, {1280, 1024}, true}, {false, {1024, 720}, true},
      {true, {1920, 1080}, false},  // -s
      {false, {1023, 768}, false}, {false, {1280, 700}, false},
      {false, {}, false},  // no screen known
  };
  for (const Case& c : cases)
    EXPECT_EQ(LiveViewShownAtFirst(c.small, c.screen), c.shown)
        << c.screen.width() << "x" << c.screen.height();
}

struct Frame {
  QMainWindow window;
  QMenu* view_menu = new QMenu(&window);
  BoardState boards;
  BoardOutlines outlines;
  ShellState shell;
  WorkDocument doc;
  std::unique_ptr<LiveStandAdapter> live;

  explicit Frame(bool small, QSettings* settings = nullptr) {
    InitBoardState(boards);
    NewBoards(boards, outlines);
    shell.small_screen = small;
    doc.params = ShippedStand(1);
    window.resize(850, 690);
    live = std::make_unique<LiveStandAdapter>(window, view_menu, boards, shell,
                                              ProgramFolder(nullptr), settings);
    window.show();
  }
  // Enters design edit mode with the view switched on, whatever room the test's screen has.
  void EditWithTheViewOn() {
    live->WorkModeChanged(2, doc);
    live->Toggle()->setChecked(true);
  }
  // Waits for the dock's next picture; false when none comes.
  bool NextPicture() {
    QSignalSpy shown(live->Dock(), &LiveStandDock::pictureShown);
    return shown.wait(20000);
  }
};

TEST(LiveStandAdapter, MadeOnTheFirstDesignEditShownThereOnlyAndItsSwitchRemembered) {
  Frame f(false);
  f.live->WorkModeChanged(1, f.doc);
  EXPECT_EQ(f.live->Dock(), nullptr) << "nothing is made before design edit mode";
  f.EditWithTheViewOn();
  ASSERT_NE(f.live->Dock(), nullptr);
  EXPECT_TRUE(f.live->Dock()->isVisible());
  EXPECT_TRUE(f.view_menu->actions().contains(f.live->Toggle()));
  ASSERT_TRUE(f.NextPicture());

  f.live->WorkModeChanged(1, f.doc);
  EXPECT_FALSE(f.live->Dock()->isVisible()) << "the 3D preview mode shows the stand itself";
  f.live->WorkModeChanged(2, f.doc);
  EXPECT_TRUE(f.live->Dock()->isVisible());
  // Closed with its own button: off until switched on again, also in the next design edit.
  f.live->Dock()->close();
  EXPECT_FALSE(f.live->Toggle()->isChecked());
  f.live->WorkModeChanged(1, f.doc);
  f.live->WorkModeChanged(2, f.doc);
  EXPECT_FALSE(f.live->Dock()->isVisible());
  f.live->Toggle()->setChecked(true);
  EXPECT_TRUE(f.live->Dock()->isVisible());
}

TEST(LiveStandAdapter, OffAtFirstOnASmallScreen) {
  Frame f(true);
  f.live->WorkModeChanged(2, f.doc);
  ASSERT_NE(f.live->Dock(), nullptr);
  EXPECT_FALSE(f.live->Dock()->isVisible());
  EXPECT_FALSE(f.live->Toggle()->isChecked());
}

TEST(LiveStandAdapter, ThePupilsLastChoiceIsKeptForTheNextRunExceptOnASmallScreen) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSettings settings(dir.filePath("pelfin.ini"), QSettings::IniFormat);
  struct Step {
    bool small;
    bool choose;        // the switch set in this run
    bool shown_next;    // what a big screen's next run shows at first
  } steps[] = {{false, false, false}, {false, true, true}, {true, false, true}};
  for (const Step& step : steps) {
    {
      Frame f(step.small, &settings);
      f.live->WorkModeChanged(2, f.doc);
      if (step.small) {
        EXPECT_FALSE(f.live->Toggle()->isChecked()) << "-s starts without the dock";
      }
      f.live->Toggle()->setChecked(!step.choose);
      f.live->Toggle()->setChecked(step.choose);
    }
    if (step.small) continue;  // a choice on the small screen is not the big screen's
    Frame next(false, &settings);
    next.live->WorkModeChanged(2, next.doc);
    EXPECT_EQ(next.live->Toggle()->isChecked(), step.shown_next);
    EXPECT_EQ(next.live->Dock()->isVisible(), step.shown_next);
  }
}

TEST(LiveStandAdapter, AChangedBoardBringsANewerPictureAnUnchangedOneNone) {
  Frame f(false);
  f.EditWithTheViewOn();
  ASSERT_TRUE(f.NextPicture());
  const uint64_t first = f.live->Dock()->ShownGeneration();
  const QImage blank = f.live->Dock()->View()->grab().toImage();

  // Nothing changed: no work for the worker.
  const uint64_t posted = f.live->Dock()->PostedGeneration();
  f.live->BoardsMayHaveChanged(f.doc);
  EXPECT_EQ(f.live->Dock()->PostedGeneration(), posted);

  Ellipse(f.boards.board_pictures[0], SolidPen(3, RGB(0, 0, 0)), kNullBrush, 106, 60, 406, 360);
  f.live->BoardsMayHaveChanged(f.doc);
  ASSERT_TRUE(f.NextPicture());
  EXPECT_GT(f.live->Dock()->ShownGeneration(), first);
  EXPECT_NE(f.live->Dock()->View()->grab().toImage(), blank);
}

}  // namespace
