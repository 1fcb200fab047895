/*
 * Checks how the paths of a work's companion files are formed, beside the work or in the folder
 * given with it, and which files and state go when the work is forgotten.
 */
#include "files/work_paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "test_support/temp_dir.h"

namespace {

TEST(CompanionStem, CutsTheExtensionOfTheFileNameOnly) {
  struct Case { const char* work; const char* design1; } cases[] = {
      {"/w/a.idd", "/w/a_1.bmp"},
      {"/w/a.b.idd", "/w/a.b_1.bmp"},
      {"/w.d/work", "/w.d/work_1.bmp"},  // a dot in a folder name stays
      {"", "/tmp/p/Pelfin_new_1.bmp"},
  };
  for (const Case& c : cases) {
    WorkFileState w{c.work, false, "/tmp/p"};
    EXPECT_EQ(DesignImagePath(w, 0).string(), c.design1) << c.work;
  }
  WorkFileState w{"/w/a.idd", false, "/tmp/p"};
  // The design index counts from zero and the name from one, so 1 gives a_2.bmp; TextFilePath uses
  // its number unchanged, so 3 gives a_3.txt.
  EXPECT_EQ(DesignImagePath(w, 1).string(), "/w/a_2.bmp");
  EXPECT_EQ(TextFilePath(w, 3).string(), "/w/a_3.txt");
  EXPECT_EQ(TexturePicturePath(w, 1).string(), "/tmp/p/Pelfin_temp_2.bmp");
}

TEST(ForgetWorkFile, DeletesTheNewWorksFirstTwoTexts) {
  TempDir dir;
  // Three are made so that the third shows where the deletion stops.
  for (int n = 1; n <= 3; ++n) std::ofstream(dir / ("Pelfin_new_" + std::to_string(n) + ".txt")) << "x";
  WorkFileState w{"/w/a.idd", true, dir.path()};
  ForgetWorkFile(w);
  EXPECT_TRUE(w.work_file_path.empty());
  EXPECT_FALSE(w.unsaved_changes);
  EXPECT_FALSE(std::filesystem::exists(dir / "Pelfin_new_1.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Pelfin_new_2.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Pelfin_new_3.txt"));
  ForgetWorkFile(w);  // nothing left to delete is no error
}

}  // namespace
