#include "model/program_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "test_support/temp_dir.h"

namespace {

TEST(ProgramFolder, IsTheExecutablesFolderWithItsData) {
  auto folder = ProgramFolder(nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder / "PELFIN_DATA.INI")) << folder;
}

TEST(PrivateTempFolder, CreatedPrivateAndRefusedWhenOpenToOthers) {
  TempDir base;
  auto folder = PrivateTempFolder(base.path());
  ASSERT_TRUE(folder);
  struct stat st;
  ASSERT_EQ(stat(folder->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(PrivateTempFolder(base.path()), folder);  // found again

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
  std::filesystem::path first_path = first->path();
  first.reset();
  auto third = InstanceFolder::Acquire(base.path());
  ASSERT_TRUE(third);
  EXPECT_EQ(third->path(), first_path);  // a released folder is taken again
}

}  // namespace
