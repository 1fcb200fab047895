// The teacher's command that prints several works into one PDF.
#include <gtest/gtest.h>

#include <fstream>

#include "app/print/class_print_command.h"
#include "model/string_table.h"
#include "res/message_ids.h"
#include "test_support/class_works.h"
#include "test_support/fake_host.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The hooks capture this and read works and pdf only when they are called, so a test can change
// either one after construction and before Run(). The dir member is declared ahead of pdf because
// pdf's initialiser builds its path from it.
struct CommandFixture {
  CommandFixture() {
    fs::create_directories(dir / "temp");
    fs::create_directories(dir / "class");
    works = WriteClassWorks(dir / "class", 3);
    command.pick_works = [this](QWidget*, const fs::path& folder) {
      asked_folders.push_back(folder);
      return works;
    };
    command.pick_pdf = [this](QWidget*, const fs::path& folder) {
      asked_folders.push_back(folder);
      return pdf;
    };
  }
  ClassJobResult Run() {
    return RunClassPrintCommand(command, nullptr, ctx, program_folder, dir / "temp", dir / "start", host);
  }
  TempDir dir;
  // Linux's /proc link gives the running test program, and its folder serves as the program
  // folder, so the result does not depend on the current directory.
  fs::path program_folder = fs::read_symlink("/proc/self/exe").parent_path();
  std::vector<fs::path> works;
  fs::path pdf = dir / "class.pdf";
  ClassPrintCommand command;
  std::vector<fs::path> asked_folders;
  PrintContext ctx;
  FakeHost host;
};

TEST(ClassPrintCommand, PrintsEveryKindWithTheOverviewAndNamesTheSkippedWorks) {
  CommandFixture f;
  std::ofstream(f.dir / "class" / "broken.idd") << "not a work";
  // Put second of four, so the job has to get past the unreadable work and still print the two
  // after it.
  f.works.insert(f.works.begin() + 1, f.dir / "class" / "broken.idd");
  // The open work's textures lie in the temporary folder: the job must leave them alone.
  std::ofstream(f.dir / "temp" / "Pelfin_temp_1.bmp") << "the open work's texture";

  ClassJobResult r = f.Run();
  // The works dialog opens at the start folder, the PDF dialog at the folder the works came from.
  EXPECT_EQ(f.asked_folders, (std::vector<fs::path>{f.dir / "start", f.dir / "class"}));
  EXPECT_TRUE(r.device_ok);
  EXPECT_EQ(r.overview_pages, 1);
  // One overview page and four pages for each of the three good works make 13; the broken one adds
  // none.
  EXPECT_EQ(r.pages, 1 + 3 * 4);
  EXPECT_TRUE(fs::exists(f.pdf));
  ASSERT_EQ(f.host.texts.size(), 1u);
  EXPECT_EQ(f.host.texts[0], ResourceString("print.class.skipped") + "\nbroken.idd");
  std::ifstream texture(f.dir / "temp" / "Pelfin_temp_1.bmp");
  std::string kept((std::istreambuf_iterator<char>(texture)), {});
  EXPECT_EQ(kept, "the open work's texture");
  // The job's own folder is gone afterwards.
  std::vector<fs::path> left;
  // The whole folder is listed, so a leftover of any name makes the comparison fail.
  for (const auto& e : fs::directory_iterator(f.dir / "temp")) left.push_back(e.path().filename());
  EXPECT_EQ(left, (std::vector<fs::path>{"Pelfin_temp_1.bmp"}));
}

TEST(ClassPrintCommand, CancelledDialogsOrAStopPrintNothingMore) {
  {
    CommandFixture f;
    f.works.clear();
    EXPECT_EQ(f.Run().pages, 0);
    EXPECT_EQ(f.asked_folders.size(), 1u) << "no PDF is asked for without works";
  }
  {
    CommandFixture f;
    f.pdf.clear();
    EXPECT_EQ(f.Run().pages, 0);
    EXPECT_FALSE(fs::exists(f.dir / "class.pdf"));
  }
  {
    CommandFixture f;
    int asked = 0;
    // The count passes 4 at the fifth question: three go to the overview, the fourth lets the
    // first work print, and the fifth stops the job before the second.
    f.command.stop_requested = [&] { return ++asked > 4; };  // three overview steps, one work
    ClassJobResult r = f.Run();
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.works_printed, 1);
    EXPECT_TRUE(f.host.texts.empty());
    EXPECT_TRUE(f.host.messages.empty());
  }
}

TEST(ClassPrintCommand, APdfThatCannotBeWrittenIsReported) {
  CommandFixture f;
  f.pdf = f.dir / "no-such-folder" / "class.pdf";
  EXPECT_FALSE(f.Run().device_ok);
  // An unwritable PDF is told by message number, whereas skipped works are told as text.
  EXPECT_EQ(f.host.messages, (std::vector<int>{msg::kCannotSaveFile}));
}

}  // namespace
