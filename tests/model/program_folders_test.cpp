/*
 * Checks where the program looks for its data and where it puts its temporary files. The data
 * folder is worked out from the executable's folder and from whether the catalogue file is there.
 * Temporary folders are built under a base folder that each test makes afresh, so the tests share
 * no state.
 */
#include "model/program_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, IsTheExecutablesFolderWithItsData) {
  auto folder = ProgramFolder(nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder / "PELFIN_DATA.INI")) << folder;
  EXPECT_EQ(DataFolder(folder), folder);
}

// The two layouts the program runs in: the data beside the executable (build tree, the
// kit's disc) and an installed package (<prefix>/bin, <prefix>/share/pelfin).
TEST(DataFolder, BesideTheExecutableWhenTheCatalogueIsThereElseTheSharedFolder) {
  TempDir root;
  fs::create_directories(root / "disc" / "bin");
  std::ofstream(root / "disc" / "bin" / "PELFIN_DATA.INI") << "[x]\n";
  fs::create_directories(root / "usr" / "bin");
  fs::create_directories(root / "usr" / "share" / "pelfin");
  std::ofstream(root / "usr" / "share" / "pelfin" / "PELFIN_DATA.INI") << "[x]\n";
  fs::create_directories(root / "odd" / "bin" / "PELFIN_DATA.INI");  // a folder, not the file

  struct Case {
    fs::path exe;
    fs::path data;
    fs::path installer;
  } cases[] = {
      {root / "disc" / "bin", root / "disc" / "bin", root / "disc" / "install" / "Setup.exe"},
      {root / "usr" / "bin", root / "usr" / "share" / "pelfin", {}},
      {root / "odd" / "bin", root / "odd" / "share" / "pelfin", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder(c.exe), c.data) << c.exe;
    // No Setup.exe is created above, so the path must follow from the layout alone, without the
    // installer having to exist.
    EXPECT_EQ(InstallerPath(c.exe), c.installer) << c.exe;
  }
}

TEST(PrivateTempFolder, CreatedPrivateAndRefusedWhenOpenToOthers) {
  TempDir base;
  auto folder = PrivateTempFolder(base.path());
  ASSERT_TRUE(folder);
  struct stat st;
  ASSERT_EQ(stat(folder->c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: 0700 gives access to the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(PrivateTempFolder(base.path()), folder);  // found again

  // The folder accepted a moment ago must now be refused, so the mode has to be checked on each
  // call and not only at creation.
  chmod(folder->c_str(), 0777);
  EXPECT_FALSE(PrivateTempFolder(base.path()));

  TempDir other;
  std::filesystem::create_directory_symlink(base.path(), other / ("pelfin-" + std::to_string(geteuid())));
  EXPECT_FALSE(PrivateTempFolder(other.path()));  // a planted link is not ours
}

TEST(InstanceFolder, SecondCopyTakesItsOwnFolder) {
  TempDir base;
  auto first = InstanceFolder::Acquire(base.path());
  auto second = InstanceFolder::Acquire(base.path());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->path(), second->path());
  // Copied out before the reset, because first holds no object to ask afterwards.
  std::filesystem::path first_path = first->path();
  first.reset();
  auto third = InstanceFolder::Acquire(base.path());
  ASSERT_TRUE(third);
  EXPECT_EQ(third->path(), first_path);  // a released folder is taken again
}

}  // namespace
