#include "app/shell/type_select_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "app/shell/type_select_logic.h"
#include "model/program_folders.h"
#include "res/message_ids.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(TypeSelectRegions, BordersAreOutsideAndTheCornersInside) {
  auto regions = TypeSelectRegions();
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
  EXPECT_EQ(TypeSelectRelease(s), TypeSelectAction::none);
  EXPECT_TRUE(TypeSelectPress(s, 250, 100));
  EXPECT_FALSE(TypeSelectPress(s, 5, 5));
  EXPECT_EQ(s.highlighted, 1);
  EXPECT_EQ(TypeSelectRelease(s), TypeSelectAction::end);
  EXPECT_EQ(s.result, 2);

  struct Case { int x, y; TypeSelectAction action; int result; } cases[] = {
      {100, 100, TypeSelectAction::end, 1},
      {100, 210, TypeSelectAction::open_work_file, 0},
      {250, 210, TypeSelectAction::end, -1},
      {100, 340, TypeSelectAction::end, 5},
      {250, 340, TypeSelectAction::end, 6},
  };
  for (const Case& c : cases) {
    TypeSelectState t;
    TypeSelectPress(t, c.x, c.y);
    EXPECT_EQ(TypeSelectRelease(t), c.action) << c.x << "," << c.y;
    EXPECT_EQ(t.result, c.result) << c.x << "," << c.y;
  }
}

TEST(KeepRegionsOnPicture, RegionsBeyondThePictureChooseNothing) {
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
      EXPECT_EQ(RegionAt(regions, r.left + 1, r.top + 1) == i, c.kept[static_cast<std::size_t>(i)])
          << c.width << "x" << c.height << " region " << i;
    }
  }
}

fs::path ProgramDataFolder() { return ProgramFolder(nullptr); }  // the test runs beside the data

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
  dialog.show();
  EXPECT_FALSE(install->isVisible());
  EXPECT_EQ(dialog.windowTitle(), QString("作成ﾀｲﾌﾟ選択"));
}

TEST(CTypeSelectDlg, FolderIconCancelledKeepsTheDialogOpenWithRegion2Outlined) {
  FakeHost host;  // the file dialog answers cancel
  CTypeSelectDlg dialog(0, ProgramDataFolder(), {}, host);
  dialog.show();
  Click(&dialog, QPoint(100, 210));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.State().highlighted, 2);
  EXPECT_EQ(dialog.State().result, 0);
  ASSERT_EQ(host.file_requests.size(), 1u);
  EXPECT_EQ(host.file_requests[0].default_extension, "idd");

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
  QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 340));
  QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 340));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.State().result, 2);
}

TEST(CTypeSelectDlg, TheBlankBelowThePictureChoosesNothing) {
  FakeHost host;
  CTypeSelectDlg dialog(1, ProgramDataFolder(), {}, host);  // install mode: the dialog reaches below y 409
  dialog.show();
  Click(&dialog, QPoint(100, 340));
  Click(&dialog, QPoint(250, 400));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.State().highlighted, -1);
  EXPECT_EQ(dialog.State().result, 1);
}

TEST(CTypeSelectDlg, EscapeQuits) {
  FakeHost host;
  CTypeSelectDlg dialog(1, ProgramDataFolder(), {}, host);
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.State().result, -1);
}

TEST(CTypeSelectDlg, AMissingPictureSaysSoAndQuits) {
  TempDir dir;
  FakeHost host;
  CTypeSelectDlg dialog(0, dir.path(), {}, host);
  EXPECT_EQ(dialog.Run(), -1);
  EXPECT_EQ(host.messages, std::vector<int>{msg::kCannotReadMenuPicture});
}

TEST(CTypeSelectDlg, TheInstallButtonStartsTheInstallerBesideTheProgramFolder) {
  TempDir dir;
  fs::create_directories(dir / "bin");
  fs::copy_file(ProgramDataFolder() / "Pelfin_menu.bmp", dir / "bin" / "Pelfin_menu.bmp");
  const fs::path installer = dir / "install" / "Setup.exe";
  {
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
  std::ofstream(dir / "install" / "Setup.exe") << "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran\"\n";
  chmod((dir / "install" / "Setup.exe").c_str(), 0755);
  {
    FakeHost host;
    host.answers.push_back(MessageAnswer::no);
    CTypeSelectDlg dialog(1, dir / "bin", installer, host);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("installButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "No: nothing happens";
    QTest::mouseClick(dialog.findChild<QPushButton*>("installButton"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.State().result, -1);
  }
  for (int i = 0; i < 100 && !fs::exists(dir / "install" / "ran"); ++i) QTest::qWait(20);
  EXPECT_TRUE(fs::exists(dir / "install" / "ran"));
}

TEST(CTypeSelectDlg, AnInstalledProgramHasNoInstallerAndItsButtonIsDisabled) {
  FakeHost host;
  CTypeSelectDlg dialog(1, ProgramDataFolder(), {}, host);
  dialog.show();
  auto* install = dialog.findChild<QPushButton*>("installButton");
  ASSERT_NE(install, nullptr);
  EXPECT_TRUE(install->isVisible());
  EXPECT_FALSE(install->isEnabled());
  QTest::mouseClick(install, Qt::LeftButton);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
