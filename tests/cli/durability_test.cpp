// Which writes are flushed to disk: the pupil's files are, the scratch textures are not.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the sanitizer's runtime must come first: no preloading
#else
constexpr bool kSanitized = false;
#endif

// Runs pelfin-cli with the spy preloaded; the paths it flushed, in order.
std::vector<std::string> FlushedBy(const TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> env = EnvironmentWithoutLocale();
  const fs::path log = dir / "flushed.log";
  fs::remove(log);
  env.push_back(std::string("LD_PRELOAD=") + PELFIN_FSYNC_SPY);
  env.push_back("FSYNC_SPY_LOG=" + log.string());
  env.push_back("TMPDIR=" + (dir / "tmp").string());
  ProgramResult r = RunProgram("pelfin-cli", args, &env);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The flushes of a file written through a sibling temporary file: the file, then its folder.
std::vector<std::string> SavedAs(const fs::path& file) {
  return {(file.parent_path() / ("." + file.filename().string() + ".")).string(),
          file.parent_path().string()};
}

void ExpectFlushes(const std::vector<std::string>& flushed,
                   const std::vector<std::string>& expected) {
  ASSERT_EQ(flushed.size(), expected.size()) << ::testing::PrintToString(flushed);
  for (std::size_t i = 0; i < flushed.size(); ++i)
    EXPECT_EQ(flushed[i].rfind(expected[i], 0), 0u) << flushed[i] << " is not " << expected[i];
}

TEST(Durability, ASavedWorkAndAnExportedPictureAreFlushedTheScratchTexturesAreNot) {
  if (kSanitized) GTEST_SKIP() << "a sanitized build cannot preload the spy";
  TempDir dir;
  fs::create_directories(dir / "tmp");
  fs::create_directories(dir / "class");
  const fs::path work = dir / "class" / "w.idd";
  ExpectFlushes(FlushedBy(dir, {"new", "--type", "1", "-o", work.string()}), SavedAs(work));
  // A design-board stand: render builds both boards' textures in its temporary folder first.
  const fs::path picture = dir / "class" / "view.bmp";
  ExpectFlushes(FlushedBy(dir, {"render", work.string(), "-o", picture.string()}),
                SavedAs(picture));
  ASSERT_TRUE(fs::exists(picture));
}

}  // namespace
