// pelfin-cli print, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

// Checks printing to PNG preview pages and to a single PDF, starting from works made by the new
// command. The tests take the page count and the PNG paths from the program's JSON answer, then
// open the files themselves: one helper loads the raw bytes and the other decodes the picture size
// from them. The refusal test shares one valid work among its bad command lines.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Needs four bytes from at onwards and does not check for them. The casts through uint8_t stop a
// signed char of 0x80 or more from spreading ones into the higher bits. Bytes 00 00 04 B0 give
// 1200.
uint32_t BigEndian(const std::string& b, std::size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
         (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

TEST(CliPrint, PreviewPagesAsPngAndTheJobAsPdf) {
  TempDir dir;
  for (const char* type : {"1", "2"}) {
    SCOPED_TRACE(type);
    const std::string work = (dir / (std::string("w") + type + ".idd")).string();
    ASSERT_EQ(RunProgram("pelfin-cli", {"new", "--type", type, "-o", work}).exit_code, 0);

    const std::string png_dir = (dir / (std::string("png") + type)).string();
    ProgramResult png = RunProgram("pelfin-cli", {"print", work, "--kinds", "5", "--png-dir", png_dir});
    ASSERT_EQ(png.exit_code, 0) << png.err;
    nlohmann::json j = nlohmann::json::parse(png.out);
    EXPECT_EQ(j["pages"], 3);
    ASSERT_EQ(j["png"].size(), 3u);
    for (const auto& f : j["png"]) {
      std::string bytes = Slurp(f.get<std::string>());
      // A PNG stores its width at byte 16 and its height at bytes 20 to 23, so a shorter file must
      // end the test before they are read.
      ASSERT_GT(bytes.size(), 24u);
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
      EXPECT_EQ(BigEndian(bytes, 16), 1200u);
      EXPECT_EQ(BigEndian(bytes, 20), 1700u);
    }

    const std::string pdf = (dir / (std::string("w") + type + ".pdf")).string();
    ProgramResult out = RunProgram("pelfin-cli", {"print", work, "--kinds", "7", "--pdf", pdf});
    ASSERT_EQ(out.exit_code, 0) << out.err;
    EXPECT_EQ(nlohmann::json::parse(out.out)["pages"], 4);
    EXPECT_EQ(Slurp(pdf).substr(0, 5), "%PDF-");
  }
}

TEST(CliPrint, RefusesBadArguments) {
  TempDir dir;
  const std::string work = (dir / "w.idd").string();
  ASSERT_EQ(RunProgram("pelfin-cli", {"new", "--type", "1", "-o", work}).exit_code, 0);
  // In turn: kinds too low, kinds too high, no output named, two outputs named, and a work that
  // does not exist.
  const std::vector<std::vector<std::string>> bad = {
      {"print", work, "--kinds", "0", "--pdf", (dir / "a.pdf").string()},
      {"print", work, "--kinds", "8", "--pdf", (dir / "a.pdf").string()},
      {"print", work, "--kinds", "1"},
      {"print", work, "--kinds", "1", "--pdf", "a.pdf", "--png-dir", "d"},
      {"print", (dir / "missing.idd").string(), "--kinds", "1", "--pdf", (dir / "a.pdf").string()},
  };
  for (const auto& args : bad) {
    ProgramResult r = RunProgram("pelfin-cli", args);
    // Index 3 is the value after --kinds, so a new row must keep that order.
    EXPECT_NE(r.exit_code, 0) << args[3];
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "a.pdf"));
}

}  // namespace
