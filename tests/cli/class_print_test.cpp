// pelfin-cli print of a class's works into one PDF, run as the real program.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "test_support/class_works.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Prints whole folders and lists of works into one PDF and checks the result from three sides: the
// JSON on stdout, the progress lines on stderr and the PDF itself. The PDF is read back with
// pdfinfo and pdftotext, so the forty-work test is skipped where they are missing, while the test
// with a broken work only leaves out its page count. The other tests cover jobs that must be
// refused without leaving a PDF, and peak memory for two class sizes.
bool HavePoppler() { return std::system("command -v pdfinfo >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0; }

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

int PdfPageCount(const fs::path& pdf) {
  const std::string info = Output("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  // The label is 6 characters long and stoi skips the blanks after it, so "Pages:   82" gives 82.
  // Without the label, as when pdfinfo fails, -1 matches no expected count.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of each page (pdftotext ends every page with a form feed).
std::vector<std::string> PdfPageTexts(const fs::path& pdf) {
  const std::string text = Output("pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null");
  std::vector<std::string> pages;
  std::size_t from = 0;
  // Text after the last form feed is dropped, so "a\fb\f" gives two pages and not a third, empty
  // one.
  for (std::size_t ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
    pages.push_back(text.substr(from, ff - from));
  return pages;
}

bool HasLine(const std::string& text, const std::string& line) {
  // The newline put in front lets the first line match too. Whole lines are compared, so "3/40
  // p03.idd" is not found inside "overview 3/40 p03.idd" or "13/40 p13.idd"; a last line without
  // its newline does not count.
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(ClassPrint, FortyWorksWithTheOverviewFirstAndEveryPageNamed) {
  if (!HavePoppler()) GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
  TempDir dir;
  fs::create_directories(dir / "class");
  WriteClassWorks(dir / "class", 40);
  const fs::path pdf = dir / "class.pdf";
  ProgramResult r = RunProgram("pelfin-cli", {"print", (dir / "class").string(), "--kinds", "3", "--overview",
                                              "--pdf", pdf.string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["overview_pages"], 2);
  EXPECT_EQ(j["works"], 40);
  // Two overview pages, then two pages for each of the 40 works: 82, the count the PDF must also
  // show.
  EXPECT_EQ(j["pages"], 2 + 40 * 2);
  EXPECT_TRUE(j["skipped"].empty());
  EXPECT_TRUE(HasLine(r.err, "3/40 p03.idd")) << r.err;
  EXPECT_TRUE(HasLine(r.err, "40/40 p40.idd"));
  EXPECT_TRUE(HasLine(r.err, "overview 3/40 p03.idd"));

  ASSERT_EQ(PdfPageCount(pdf), 82);
  const std::vector<std::string> pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 82u);
  // The overview holds 20 pupils a page, in the order of the files.
  for (int n = 1; n <= 40; ++n) {
    const std::string& overview = pages[n <= 20 ? 0 : 1];
    EXPECT_NE(overview.find(ClassPupilName(n)), std::string::npos) << n;
    EXPECT_NE(overview.find(std::to_string(n) + "番"), std::string::npos) << n;
  }
  // Then each work's report and 3D view, each with its pupil's name and no other.
  for (int n = 1; n <= 40; ++n)
    for (int k = 0; k < 2; ++k) {
      // Skips the two overview pages: work 1 starts at index 2, and the second page of work 40 is
      // 2 + 78 + 1 = 81, the last.
      const std::string& page = pages[std::size_t(2 + 2 * (n - 1) + k)];
      EXPECT_NE(page.find(ClassPupilName(n)), std::string::npos) << "work " << n << " page " << k;
      // The other name looked for is a neighbour's: pupil 2 for work 1, pupil n - 1 for the rest,
      // which catches a name left over from the work before.
      EXPECT_EQ(page.find(ClassPupilName(n == 1 ? 2 : n - 1)), std::string::npos) << "work " << n;
    }
}

TEST(ClassPrint, WorkThatCannotBeReadIsNamedAndSkipped) {
  TempDir dir;
  std::vector<fs::path> works = WriteClassWorks(dir.path(), 2);
  std::ofstream(dir / "broken.idd") << "not a work";
  const fs::path pdf = dir / "class.pdf";
  ProgramResult r = RunProgram("pelfin-cli", {"print", works[0].string(), (dir / "broken.idd").string(),
                                              works[1].string(), "--kinds", "4", "--pdf", pdf.string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("broken.idd"), std::string::npos) << r.err;
  // The broken work keeps its place in the count, so p02.idd is third of three although only two
  // works are printed.
  EXPECT_TRUE(HasLine(r.err, "3/3 p02.idd")) << r.err;
  nlohmann::json j = nlohmann::json::parse(r.out);
  // Two pages for each of the two readable works; the broken one adds no page, yet it turns the
  // exit code to 1.
  EXPECT_EQ(j["pages"], 4);
  EXPECT_EQ(j["skipped"], nlohmann::json::array({(dir / "broken.idd").string()}));
  ASSERT_TRUE(fs::exists(pdf));
  if (HavePoppler()) {
    EXPECT_EQ(PdfPageCount(pdf), 4);
  }
}

TEST(ClassPrint, RefusesWhatIsNoClassJob) {
  TempDir dir;
  const std::vector<fs::path> works = WriteClassWorks(dir.path(), 2);
  fs::create_directories(dir / "empty");
  std::ofstream(dir / "broken.idd") << "";
  const std::string pdf = (dir / "out.pdf").string();
  const std::vector<std::vector<std::string>> bad = {
      // a class is one PDF, not preview pictures
      {"print", works[0].string(), works[1].string(), "--kinds", "1", "--png-dir", (dir / "png").string()},
      {"print", (dir / "empty").string(), "--kinds", "1", "--pdf", pdf},
      {"print", (dir / "broken.idd").string(), (dir / "missing.idd").string(), "--kinds", "1", "--pdf", pdf},
      {"print", works[0].string(), works[1].string(), "--kinds", "9", "--pdf", pdf},
  };
  for (const auto& args : bad) {
    ProgramResult r = RunProgram("pelfin-cli", args);
    EXPECT_NE(r.exit_code, 0) << args[1];
    EXPECT_FALSE(r.err.empty());
    // The PDF jobs share this one path, so a file left by one of them would also fail the jobs
    // after it.
    EXPECT_FALSE(fs::exists(pdf)) << args[1];
    EXPECT_FALSE(fs::exists(dir / "png"));
  }
}

// Each work is released before the next: a class four times as large needs no more memory
// than a small margin (the PDF writer's list of objects grows by a few bytes a page).
TEST(ClassPrint, PeakMemoryDoesNotGrowWithTheClass) {
  TempDir dir;
  long peak_kb[2] = {};
  const int sizes[2] = {10, 40};
  for (int i = 0; i < 2; ++i) {
    const fs::path folder = dir / ("class" + std::to_string(sizes[i]));
    fs::create_directories(folder);
    WriteClassWorks(folder, sizes[i]);
    ProgramResult r = RunProgram("pelfin-cli", {"print", folder.string(), "--kinds", "7", "--overview", "--pdf",
                                                (folder / "class.pdf").string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // With --kinds 7 a work takes four pages: 10 works give 1 + 40 = 41, and 40 works give 2 + 160
    // = 162.
    EXPECT_EQ(nlohmann::json::parse(r.out)["pages"], (sizes[i] > 20 ? 2 : 1) + sizes[i] * 4);
    peak_kb[i] = r.peak_rss_kb;
  }
  // Thirty more works may add less than 4096 kB to the peak; a smaller second peak gives a
  // negative difference and passes.
  EXPECT_LT(peak_kb[1] - peak_kb[0], 4 * 1024) << "10 works: " << peak_kb[0] << " kB, 40 works: " << peak_kb[1] << " kB";
}

}  // namespace
