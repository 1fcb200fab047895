/*
 * Tests the start-up dialog that picks a stand type, from its plain logic up to the real widget.
 * Six regions lie in two columns and three rows; a press highlights one, a release acts on the
 * highlight, and the keyboard moves a separate focus that Enter or Space turns into the same
 * choice. Regions beyond the loaded picture are emptied, so neither mouse nor keys reach them. The
 * dialog tests send Qt events and read State(), while a FakeHost stands in for message boxes and
 * the file dialog, recording requests and supplying queued answers.
 */
#include "app/shell/type_select_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <fstream>
#include <vector>

#include "app/shell/type_select_logic.h"
#include "model/program_folders.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(TypeSelectRegions, BordersAreOutsideAndTheCornersInside) {
  auto regions = TypeSelectRegions();
  // A region's stored edges are its outline and do not belong to it. Region 0 has its edges at x
  // 49 and 142 and y 72 and 149, so 50, 73 and 141, 148 are its outermost hits.
  struct Case { int x, y, region; } cases[] = {
      {50, 73, 0},   {49, 73, -1},  {50, 72, -1},  {141, 148, 0}, {142, 100, -1}, {100, 149, -1},
      {208, 73, 1},  {300, 100, -1}, {100, 210, 2}, {250, 210, 3}, {100, 340, 4},  {250, 400, 5},
      {175, 100, -1}, {0, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(RegionAt(regions, c.x, c.y), c.region) << c.x << "," << c.y;
  EXPECT_EQ(regions[5].left, 207);
  EXPECT_EQ(regions[5].bottom, 409);
}

TEST(TypeSelectLogic, APressOutsideKeepsTheHighlightAndTheReleaseActsOnIt) {
  TypeSelectState s;
  // A release with no region highlighted does nothing, so a stray release cannot end the dialog.
  EXPECT_EQ(TypeSelectRelease(s), TypeSelectAction::none);
  EXPECT_TRUE(TypeSelectPress(s, 250, 100));
  // The miss returns false and leaves region 1 highlighted, and the release then acts on that
  // region wherever the pointer is.
  EXPECT_FALSE(TypeSelectPress(s, 5, 5));
  EXPECT_EQ(s.highlighted, 1);
  EXPECT_EQ(TypeSelectRelease(s), TypeSelectAction::end);
  EXPECT_EQ(s.result, 2);

  // Regions that stand for a type give their index plus one, so 0 gives 1 and 5 gives 6. Region 2
  // asks for a work file and leaves the result at 0; region 3 quits with -1.
  struct Case { int x, y; TypeSelectAction action; int result; } cases[] = {
      {100, 100, TypeSelectAction::end, 1},
      {100, 210, TypeSelectAction::open_work_file, 0},
      {250, 210, TypeSelectAction::end, -1},
      {100, 340, TypeSelectAction::end, 5},
      {250, 340, TypeSelectAction::end, 6},
  };
  for (const Case& c : cases) {
    // A fresh state for each case, since a highlight left from the last one would hide a press
    // that misses.
    TypeSelectState t;
    TypeSelectPress(t, c.x, c.y);
    EXPECT_EQ(TypeSelectRelease(t), c.action) << c.x << "," << c.y;
    EXPECT_EQ(t.result, c.result) << c.x << "," << c.y;
  }
}

TEST(KeepRegionsOnPicture, RegionsBeyondThePictureChooseNothing) {
  // A region need not fit completely: at height 350 region 5 still answers at its upper left
  // corner, although its bottom edge is at 409. A width of 200 loses the right column, which
  // starts beyond it.
  struct Case { int width, height; std::array<bool, 6> kept; } cases[] = {
      {318, 240, {true, true, true, true, false, false}},  // the program's own picture
      {318, 350, {true, true, true, true, true, true}},    // a taller picture offers all six
      {200, 240, {true, false, true, false, false, false}},
  };
  const auto all = TypeSelectRegions();
  for (const Case& c : cases) {
    auto regions = all;
    KeepRegionsOnPicture(regions, c.width, c.height);
    for (int i = 0; i < 6; ++i) {
      const Region& r = all[static_cast<std::size_t>(i)];
      // The probe point comes from the untouched copy, because an emptied region may no longer
      // hold its own coordinates. It lies one pixel inside the upper left corner, as the edge
      // itself is no hit.
      EXPECT_EQ(RegionAt(regions, r.left + 1, r.top + 1) == i, c.kept[static_cast<std::size_t>(i)])
          << c.width << "x" << c.height << " region " << i;
    }
  }
}

TEST(TypeSelectMove, ArrowsWalkTheGridTabWalksTheOrderAndEmptiedRegionsArePassedOver) {
  auto all = TypeSelectRegions();
  auto four = all;
  KeepRegionsOnPicture(four, 318, 240);  // the program's own picture: regions 0-3
  auto left_column = all;
  KeepRegionsOnPicture(left_column, 200, 350);  // 0, 2, 4
  // From -1 means no region has the focus yet. An arrow with nowhere to go returns the region it
  // came from, while Tab past either end returns -1, which tells the caller to move on. Down adds
  // a row of two, 1 to 3; Tab skips emptied regions, so 0 leads to 2 in the left column.
  struct Case {
    const char* name;
    const std::array<Region, 6>* regions;
    int from;
    RegionMove move;
    int to;
  } cases[] = {
      {"first key: the first region", &four, -1, RegionMove::right, 0},
      {"first Shift+Tab: the last region", &four, -1, RegionMove::previous, 3},
      {"right", &four, 0, RegionMove::right, 1},
      {"right at the edge stays", &four, 1, RegionMove::right, 1},
      {"down", &four, 1, RegionMove::down, 3},
      {"down to an emptied row stays", &four, 2, RegionMove::down, 2},
      {"down over all six", &all, 2, RegionMove::down, 4},
      {"up", &all, 5, RegionMove::up, 3},
      {"up at the top stays", &all, 1, RegionMove::up, 1},
      {"left", &four, 3, RegionMove::left, 2},
      {"right into an emptied column stays", &left_column, 2, RegionMove::right, 2},
      {"Tab", &four, 1, RegionMove::next, 2},
      {"Tab past the last", &four, 3, RegionMove::next, -1},
      {"Tab over emptied regions", &left_column, 0, RegionMove::next, 2},
      {"Shift+Tab past the first", &four, 0, RegionMove::previous, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(TypeSelectMove(*c.regions, c.from, c.move), c.to) << c.name;
  // With all regions empty there is nothing to land on, and the search has to end with -1.
  std::array<Region, 6> none{};
  EXPECT_EQ(TypeSelectMove(none, -1, RegionMove::next), -1);
}

TEST(TypeSelectChoose, ChoosesLikeAPressAndReleaseOnTheRegion) {
  for (int region = 0; region < 6; ++region) {
    // Two separate states, so that the key path cannot profit from the highlight the mouse path
    // sets.
    TypeSelectState keys, mouse;
    const Region& r = mouse.regions[static_cast<std::size_t>(region)];
    TypeSelectPress(mouse, r.left + 1, r.top + 1);
    EXPECT_EQ(TypeSelectChoose(keys, region), TypeSelectRelease(mouse)) << region;
    EXPECT_EQ(keys.result, mouse.result) << region;
    // The keys set the highlight too, even for region 2, which opens a work file and does not end
    // the dialog.
    EXPECT_EQ(keys.highlighted, region);
  }
}

fs::path ProgramDataFolder() { return ProgramFolder(nullptr); }  // the test runs beside the data

// Sends both halves at one point: the press sets the highlight and the release acts on it.
void Click(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

TEST(CTypeSelectDlg, WithoutInstallModeIs360By367AndTheInstallButtonIsOut) {
  FakeHost host;
  CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host);
  ASSERT_TRUE(dialog.PictureLoaded());
  EXPECT_EQ(dialog.size(), QSize(360, 367));
  auto* install = dialog.findChild<QPushButton*>("installButton");
  ASSERT_NE(install, nullptr);
  // A child of a hidden window is never visible, so the dialog has to be shown before the next
  // check means anything.
  dialog.show();
  EXPECT_FALSE(install->isVisible());
  EXPECT_EQ(dialog.windowTitle(), QString("作成ﾀｲﾌﾟ選択"));
}

TEST(CTypeSelectDlg, FolderIconCancelledKeepsTheDialogOpenWithRegion2Outlined) {
  FakeHost host;  // the file dialog answers cancel
  CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host);
  dialog.show();
  Click(&dialog, QPoint(100, 210));
  // The cancelled request leaves the dialog as it was after the press, ready for another try.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.State().highlighted, 2);
  EXPECT_EQ(dialog.State().result, 0);
  ASSERT_EQ(host.file_requests.size(), 1u);
  EXPECT_EQ(host.file_requests[0].default_extension, "idd");

  // The queued name answers the next file request. The dialog then closes with the result still 0,
  // so a caller has to look at ChosenWorkFile to tell this ending apart.
  host.files.push_back("/w/a.idd");
  Click(&dialog, QPoint(100, 210));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.ChosenWorkFile(), fs::path("/w/a.idd"));
  EXPECT_EQ(dialog.State().result, 0);
}

TEST(CTypeSelectDlg, PressInThePillarThenReleaseOutsideChoosesThePillarStand) {
  FakeHost host;
  CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host);
  dialog.show();
  QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
  // The second press misses all regions and keeps region 1 highlighted, so the release gives 1 + 1
  // = 2.
  QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 340));
  QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 340));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.State().result, 2);
}

TEST(CTypeSelectDlg, TheBlankBelowThePictureChoosesNothing) {
  FakeHost host;
  CTypeSelectDlg dialog(1, ProgramDataFolder(), {}, host);  // install mode: the dialog reaches below y 409
  dialog.show();
  // Both points lie in regions 4 and 5 of the full layout, which the program's own picture is too
  // short to show.
  Click(&dialog, QPoint(100, 340));
  Click(&dialog, QPoint(250, 400));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.State().highlighted, -1);
  // The result is still its starting value, which is 1 in install mode and 0 without it; no choice
  // has been made.
  EXPECT_EQ(dialog.State().result, 1);
}

TEST(CTypeSelectDlg, TheStandTypeIsChosenByKeysAlone) {
  // The focus starts on region 0. Right, Right, Left goes 1, 1, 0 and gives 1, since the second
  // Right stops at the edge. Tab, Down goes 1, 3 and quits.
  struct Case {
    std::vector<int> keys;
    int result;
  } cases[] = {
      {{Qt::Key_Return}, 1},                                // the frame starts on the first stand type
      {{Qt::Key_Right, Qt::Key_Space}, 2},                  // the pillar stand
      {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Enter}, 1},  // an edge stops the frame
      {{Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return}, -1},    // to the quit item
      {{Qt::Key_Backtab, Qt::Key_Return}, -1},              // round to the last region: quit
  };
  for (const Case& c : cases) {
    FakeHost host;
    CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host);
    dialog.show();
    EXPECT_EQ(dialog.State().focused, 0);
    EXPECT_EQ(dialog.State().highlighted, -1) << "nothing is chosen before a key";
    for (int key : c.keys) QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
    EXPECT_FALSE(dialog.isVisible()) << c.result;
    EXPECT_EQ(dialog.State().result, c.result);
  }
  // Enter on the folder icon asks for the work file as a click does.
  FakeHost host;
  host.files.push_back("/w/b.idd");
  CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host);
  dialog.show();
  // The first Down reaches region 2. The second stays there because the row below is emptied, so
  // Enter still falls on the folder icon.
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) QTest::keyClick(&dialog, key);
  EXPECT_EQ(dialog.ChosenWorkFile(), fs::path("/w/b.idd"));
  EXPECT_EQ(dialog.State().result, 0);
}

TEST(CTypeSelectDlg, TabGoesOnToTheInstallButtonAndBack) {
  TempDir dir;
  // The dialog reads its picture from the folder it is given, so the temporary folder needs a
  // copy. No Setup.exe is put there: a named installer is enough to enable the button, and a
  // disabled one could not take the focus.
  fs::copy_file(ProgramDataFolder() / "Pelfin_menu.bmp", dir / "Pelfin_menu.bmp");
  FakeHost host;
  CTypeSelectDlg dialog(1, dir.path(), dir / "Setup.exe", host);  // install mode, installer named
  dialog.show();
  auto* install = dialog.findChild<QPushButton*>("installButton");
  for (int i = 0; i < 3; ++i) QTest::keyClick(&dialog, Qt::Key_Tab);  // regions 1 to 3
  EXPECT_EQ(dialog.State().focused, 3);
  QTest::keyClick(&dialog, Qt::Key_Tab);
  // The dialog's focusWidget is asked, not the application's, because it is known even while the
  // window is not active.
  EXPECT_EQ(dialog.focusWidget(), install);
  // The key goes to the button, which now has the focus. Tab then comes round to the dialog and
  // starts again at region 0.
  QTest::keyClick(install, Qt::Key_Tab);
  EXPECT_EQ(dialog.focusWidget(), &dialog);
  EXPECT_EQ(dialog.State().focused, 0);
}

// The highlight is COLORREF 0x993333: red 0x33, green 0x33, blue 0x99, a dark blue. The
// keyboard's frame lies inside the region in black and white.
TEST(CTypeSelectDlg, TheHighlightIsDarkBlueAndTheKeyboardFrameStandsApart) {
  FakeHost host;
  CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host);
  dialog.show();
  // The button stays down while the picture is taken, since the release would end the dialog.
  QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));  // region 0, held
  const Region r = dialog.State().regions[0];
  QImage shown = dialog.grab().toImage();
  const QColor dark_blue(0x33, 0x33, 0x99);
  // The three samples lie on the stored edges themselves, which is where the outline is drawn.
  EXPECT_EQ(shown.pixelColor(r.left, (r.top + r.bottom) / 2), dark_blue);
  EXPECT_EQ(shown.pixelColor((r.left + r.right) / 2, r.top), dark_blue);
  EXPECT_EQ(shown.pixelColor(r.right, r.bottom), dark_blue);
  QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));

  CTypeSelectDlg keyed(0, ProgramDataFolder(), {}, host);
  keyed.show();
  // Serves as the reference for region 1, which has neither frame nor highlight at this moment.
  const QImage before = keyed.grab().toImage();  // the frame on region 0
  QTest::keyClick(&keyed, Qt::Key_Right);  // region 1 by keys: a frame, no highlight yet
  ASSERT_EQ(keyed.State().focused, 1);
  EXPECT_EQ(keyed.State().highlighted, -1);
  const Region k = keyed.State().regions[1];
  const QImage framed = keyed.grab().toImage();
  // Black dashes down the frame's left side, where the picture had none.
  auto black_down = [&](const QImage& image) {
    int n = 0;
    for (int y = k.top + 6; y <= k.bottom - 6; ++y) n += image.pixelColor(k.left + 6, y) == QColor(Qt::black);
    return n;
  };
  // The frame is dashed, so a third of the line is asked for and not all of it: a region 77 high
  // has 66 rows looked at and needs more than 21 black ones. The picture alone may have up to 3.
  EXPECT_GT(black_down(framed), (k.bottom - k.top - 12) / 3);
  EXPECT_LT(black_down(before), 4);
  EXPECT_EQ(framed.pixelColor(k.left, k.top + 20), before.pixelColor(k.left, k.top + 20))
      << "the region's own edge is left to the highlight";
  // Saves the two pictures for viewing when the variable names a folder; the checks do not depend
  // on it.
  if (const QString folder = qEnvironmentVariable("PELFIN_SCREENSHOT_DIR"); !folder.isEmpty()) {
    framed.save(folder + "/type_select_focus.png");
    shown.save(folder + "/type_select_highlight.png");
  }
}

// The paint events the watched widgets receive, in order.
class PaintOrder : public QObject {
 public:
  explicit PaintOrder(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) w->installEventFilter(this);
  }
  int FirstOf(const QObject* w) const {
    for (std::size_t i = 0; i < painted.size(); ++i)
      if (painted[i] == w) return static_cast<int>(i);
    return -1;
  }
  // The pointers serve for comparison and are not followed, so widgets need no object names here.
  std::vector<const QObject*> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted.push_back(watched);
    return false;
  }
};

TEST(CTypeSelectDlg, AtStartUpThePictureIsDrawnBeforeTheFrameBehindIt) {
  FakeHost host;
  QWidget frame;
  frame.resize(850, 690);
  frame.show();  // shown, not yet on the screen, as at start-up
  if (frame.windowHandle()->isExposed()) GTEST_SKIP() << "this platform puts a window on the screen at once";
  CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host, &frame);
  PaintOrder order{&frame, &dialog};
  // Escape once the frame has been drawn too (or after five seconds).
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    // Run blocks in its own event loop, so the key that ends it has to come from a timer. Ticks
    // are counted while the frame is unpainted; at 10 ms each, the limit of 500 keeps a failure
    // from hanging the test.
    if (order.FirstOf(&frame) >= 0 || ++waited > 500) QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  poll.start(10);
  EXPECT_EQ(dialog.Run(), -1);
  ASSERT_GE(order.FirstOf(&dialog), 0);
  // Both indexes must be real before they are compared, as -1 for the dialog would pass the next
  // check.
  ASSERT_GE(order.FirstOf(&frame), 0) << "the frame behind was never drawn";
  EXPECT_LT(order.FirstOf(&dialog), order.FirstOf(&frame));
  EXPECT_TRUE(frame.updatesEnabled());
}

TEST(CTypeSelectDlg, EscapeQuits) {
  FakeHost host;
  CTypeSelectDlg dialog(1, ProgramDataFolder(), {}, host);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  // Escape gives the same -1 as the quit region, replacing the 1 install mode starts with.
  EXPECT_EQ(dialog.State().result, -1);
}

TEST(CTypeSelectDlg, AMissingPictureSaysSoAndQuits) {
  TempDir dir;
  FakeHost host;
  CTypeSelectDlg dialog(0, dir.path(), {}, host);
  // Run returns although no key or click is sent: without a picture it reports the error and does
  // not wait for the user.
  EXPECT_EQ(dialog.Run(), -1);
  EXPECT_EQ(host.messages, std::vector<int>{msg::kCannotReadMenuPicture});
}

TEST(CTypeSelectDlg, TheInstallButtonStartsTheInstallerBesideTheProgramFolder) {
  TempDir dir;
  fs::create_directories(dir / "bin");
  fs::copy_file(ProgramDataFolder() / "Pelfin_menu.bmp", dir / "bin" / "Pelfin_menu.bmp");
  const fs::path installer = dir / "install" / "Setup.exe";
  {
    // With no answer queued the question counts as accepted, so the start is tried and fails. The
    // button is then disabled while the dialog stays open for a stand type.
    FakeHost host;  // installer missing
    CTypeSelectDlg dialog(1, dir / "bin", installer, host);
    dialog.show();
    auto* install = dialog.findChild<QPushButton*>("installButton");
    ASSERT_TRUE(install->isEnabled());
    QTest::mouseClick(install, Qt::LeftButton);
    EXPECT_EQ(host.messages, (std::vector<int>{msg::kAskInstall, msg::kCannotInstall}));
    EXPECT_FALSE(install->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
  }
  fs::create_directories(dir / "install");
  // A small shell script plays the installer and leaves a file named ran beside itself. The
  // unnamed stream closes at the end of the statement, before the file is made executable and
  // started.
  std::ofstream(dir / "install" / "Setup.exe") << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
  chmod((dir / "install" / "Setup.exe").c_str(), 0755);
  {
    FakeHost host;
    // Just one No is queued: the first click uses it up and the second is accepted again.
    host.answers.push_back(MessageAnswer::no);
    CTypeSelectDlg dialog(1, dir / "bin", installer, host);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("installButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "No: nothing happens";
    QTest::mouseClick(dialog.findChild<QPushButton*>("installButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Starting the installer ends the dialog like a quit, so the program does not go on to open a
    // stand.
    EXPECT_EQ(dialog.State().result, -1);
  }
  // The installer is a process of its own and may still be running when the dialog closes, so its
  // mark is awaited for up to 100 x 20 ms, two seconds.
  for (int i = 0; i < 100 && !fs::exists(dir / "install" / "ran"); ++i) QTest::qWait(20);
  EXPECT_TRUE(fs::exists(dir / "install" / "ran"));
}

TEST(CTypeSelectDlg, AnInstalledProgramHasNoInstallerAndItsButtonIsDisabled) {
  FakeHost host;
  // Install mode shows the button, and the empty installer path disables it: the two conditions
  // are separate.
  CTypeSelectDlg dialog(1, ProgramDataFolder(), {}, host);
  dialog.show();
  auto* install = dialog.findChild<QPushButton*>("installButton");
  ASSERT_NE(install, nullptr);
  EXPECT_TRUE(install->isVisible());
  EXPECT_FALSE(install->isEnabled());
  QTest::mouseClick(install, Qt::LeftButton);
  // A disabled button ignores the click, so not even the question is asked.
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
