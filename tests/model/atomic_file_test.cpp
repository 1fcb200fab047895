// Files replaced through a temporary file: permissions, leftovers and the folder's flush.
#include "model/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "test_support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Permission bits of a file, with the file type masked off so the result compares with plain octal
// such as 0644. If stat fails the check is recorded and the zeroed struct gives 0.
mode_t ModeOf(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder holds nothing but `name`: no temporary file was left behind.
void ExpectOnlyFile(const fs::path& folder, const std::string& name) {
  // The iterator leaves out "." and "..", so a count of 1 means the folder has that single entry;
  // a leftover of any name, or an empty folder, fails.
  int count = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    EXPECT_EQ(e.path().filename(), name);
    ++count;
  }
  EXPECT_EQ(count, 1);
}

// Sets the umask for one test and puts the old one back.
class ScopedUmask {
 public:
  // umask returns the previous mask as it sets the new one, so one call both saves and replaces
  // it.
  explicit ScopedUmask(mode_t m) : old_(umask(m)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

TEST(AtomicFile, NewFileGetsThePermissionsTheUmaskGivesAndTheUmaskStays) {
  struct Case {
    // Each expected mode is 0666 without the mask's bits: 0666 with 027 taken away is 0640.
    mode_t mask;
    mode_t mode;
  } cases[] = {{022, 0644}, {027, 0640}, {077, 0600}, {002, 0664}};
  for (const Case& c : cases) {
    TempDir dir;
    ScopedUmask scoped(c.mask);
    ASSERT_TRUE(WriteFileAtomically(dir / "new.bin", "abc"));
    EXPECT_EQ(ModeOf(dir / "new.bin"), c.mode) << std::oct << c.mask;
    // The mask can only be read by setting one. Setting the value expected here changes nothing
    // when the write left the mask alone, and returns what it left.
    const mode_t now = umask(c.mask);
    EXPECT_EQ(now, c.mask);
    EXPECT_EQ(Contents(dir / "new.bin"), "abc");
    ExpectOnlyFile(dir.path(), "new.bin");
  }
}

TEST(AtomicFile, ReplacedFileKeepsItsOwnPermissions) {
  // Under this mask a new file would get 0644. That mode is not in the list below, so a match can
  // only come from the replaced file.
  ScopedUmask scoped(022);
  for (mode_t mode : {0600, 0640, 0664, 0755}) {
    TempDir dir;
    const fs::path target = dir / "old.bin";
    std::ofstream(target) << "old contents";
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(ModeOf(target), mode) << std::oct << mode;
    EXPECT_EQ(Contents(target), "new");
    ExpectOnlyFile(dir.path(), "old.bin");
  }
}

TEST(AtomicFile, AWriterThatFailsLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  const fs::path target = dir / "w.idd";
  std::ofstream(target) << "whole";
  // The writer has already put bytes in the temporary file when it returns false, so this covers
  // the clean-up as well as the skipped rename.
  bool ok = ReplaceFileAtomically(target, [](const fs::path& temp) {
    std::ofstream(temp) << "half";
    return false;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(Contents(target), "whole");
  ExpectOnlyFile(dir.path(), "w.idd");
}

TEST(AtomicFile, AMissingFolderIsAFailedWrite) {
  TempDir dir;
  EXPECT_FALSE(WriteFileAtomically(dir / "no" / "such" / "f.bin", "x"));
}

TEST(SyncFolder, FlushesFoldersAcceptsFileSystemsThatCannotAndReportsTheRest) {
  TempDir dir;
  std::ofstream(dir / "file") << "x";
  struct Case {
    fs::path folder;
    bool ok;
  } cases[] = {
      {dir.path(), true},
      {"/proc", true},  // refuses to flush a folder with EINVAL
      {dir / "file", false},
      {dir / "missing", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SyncFolder(c.folder), c.ok) << c.folder;
}

TEST(AtomicFile, AFolderThatCannotBeFlushedAfterTheRenameIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root opens a folder it may not read";
  TempDir dir;
  // Write and search permission only: the rename works, the folder cannot be opened to flush it.
  fs::create_directory(dir / "wx");
  ASSERT_EQ(chmod((dir / "wx").c_str(), 0300), 0);
  EXPECT_FALSE(WriteFileAtomically(dir / "wx" / "f.bin", "x"));
  // Gives read permission back so that the folder can be listed and emptied again.
  chmod((dir / "wx").c_str(), 0700);
}

}  // namespace
