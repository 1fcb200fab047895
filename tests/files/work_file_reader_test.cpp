// Why a work file could not be read, and the line that names it under the message.
#include "files/work_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "model/catalogue.h"
#include "model/stand_record.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Builds a record the reader accepts. The memset comes first so that bytes LoadNewStand leaves
// alone are zero and not leftovers from the stack, and stand_type is set before the call because
// the values are loaded for that type.
StandParams Sound() {
  StandParams p;
  std::memset(&p, 0, sizeof p);
  p.stand_type = 2;
  LoadNewStand(p, ParseIni(""));
  return p;
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(ReadWorkRecord, NamesTheReasonAFileIsNoWorkAndTheLineSaysItWithThePath) {
  TempDir dir;
  const std::string sound = StandParamsBytes(Sound());
  std::string bad_type = sound;
  // Only the byte at offset 4, part of the stand type, changes, so the length stays 344 and the
  // file gets past the size check to be refused for its content.
  bad_type[4] = 9;
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    WorkFileProblem problem;
    std::string line_ends;
  } cases[] = {
      {"missing", [](const fs::path&) {}, WorkFileProblem::missing, ": 見つかりません"},
      {"missing folder on the way", [](const fs::path&) {}, WorkFileProblem::missing,
       ": 見つかりません"},
      {"100 bytes", [&](const fs::path& p) { Write(p, sound.substr(0, 100)); },
       WorkFileProblem::wrong_size, ": 344 バイトではありません（100 バイト）"},
      {"empty", [](const fs::path& p) { Write(p, ""); }, WorkFileProblem::wrong_size,
       ": 344 バイトではありません（0 バイト）"},
      {"345 bytes", [&](const fs::path& p) { Write(p, sound + "x"); }, WorkFileProblem::wrong_size,
       ": 344 バイトではありません（345 バイト）"},
      {"a text file", [](const fs::path& p) { Write(p, "作品の感想\r\nよくできた\n"); },
       WorkFileProblem::text_file, ": 文章のﾌｧｲﾙで、作品のﾌｧｲﾙではありません"},
      {"344 bytes of text", [](const fs::path& p) { Write(p, std::string(343, 'a') + "\n"); },
       WorkFileProblem::text_file, ": 文章のﾌｧｲﾙで、作品のﾌｧｲﾙではありません"},
      {"344 bytes, stand type 9", [&](const fs::path& p) { Write(p, bad_type); },
       WorkFileProblem::not_a_work, ": 作品のﾌｧｲﾙではありません（中身が壊れています）"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, WorkFileProblem::not_a_file,
       ": ﾌｫﾙﾀﾞなどで、ﾌｧｲﾙではありません"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own name, w0.idd, w1.idd and so on, so no case finds a file or folder
    // left by an earlier one.
    fs::path file = dir / ("w" + std::to_string(n++) + ".idd");
    // The folder gone is never created, so the parent is absent as well as the file, and the
    // answer must still be missing.
    if (std::string(c.name) == "missing folder on the way") file = dir / "gone" / "w.idd";
    c.make(file);
    StandParams out = Sound();
    // A marker value: a reader that filled out before it had finished checking the file would
    // overwrite it.
    out.board_size = 7.0f;
    const WorkFileRead r = ReadWorkRecord(file, out);
    EXPECT_EQ(r.problem, c.problem) << c.name;
    EXPECT_EQ(out.board_size, 7.0f) << c.name << ": a refused file changes nothing";
    EXPECT_EQ(WorkFileProblemLine(file, r), file.string() + c.line_ends) << c.name;
  }
}

TEST(ReadWorkRecord, ASoundRecordIsReadWithNoLine) {
  TempDir dir;
  StandParams saved = Sound();
  saved.board_size = 11.5f;
  ASSERT_TRUE(WriteStandParamsFile(dir / "w.idd", saved));
  StandParams out = Sound();
  const WorkFileRead r = ReadWorkRecord(dir / "w.idd", out);
  EXPECT_EQ(r.problem, WorkFileProblem::none);
  EXPECT_EQ(out.board_size, 11.5f);
  EXPECT_EQ(WorkFileProblemLine(dir / "w.idd", r), "");
}

TEST(ReadWorkRecord, AFileThatMayNotBeReadSaysSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file: permissions cannot be checked";
  TempDir dir;
  ASSERT_TRUE(WriteStandParamsFile(dir / "w.idd", Sound()));
  fs::permissions(dir / "w.idd", fs::perms::none);
  fs::create_directory(dir / "closed");
  ASSERT_TRUE(WriteStandParamsFile(dir / "closed" / "w.idd", Sound()));
  // The folder is closed only after its file has been written, since creating an entry needs
  // rights on the folder. This case fails on the way to the file, the other on the file itself.
  fs::permissions(dir / "closed", fs::perms::none);
  for (const fs::path& file : {dir / "w.idd", dir / "closed" / "w.idd"}) {
    StandParams out = Sound();
    const WorkFileRead r = ReadWorkRecord(file, out);
    EXPECT_EQ(r.problem, WorkFileProblem::no_permission) << file;
    EXPECT_EQ(WorkFileProblemLine(file, r), file.string() + ": 読み取りの権限がありません");
  }
  // Rights come back so that the folder's contents can be deleted; w.idd needs no such step, as
  // unlinking depends on its folder.
  fs::permissions(dir / "closed", fs::perms::owner_all);
}

}  // namespace
