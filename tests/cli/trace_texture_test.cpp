// pelfin-cli trace and texture, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

// A size x size 24-bit BMP, white with a one-pixel black square line from (a, a) to (b, b).
void WriteSquareBmp(const std::filesystem::path& p, int size, int a, int b) {
  const int row = (size * 3 + 3) / 4 * 4;
  const uint32_t pixels = static_cast<uint32_t>(row * size), file = 54 + pixels;
  std::vector<uint8_t> bmp = {'B', 'M'};
  auto le32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) bmp.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  le32(file);
  le32(0);
  le32(54);
  le32(40);
  le32(size);
  le32(size);
  bmp.push_back(1), bmp.push_back(0), bmp.push_back(24), bmp.push_back(0);
  for (int k = 0; k < 6; ++k) le32(k == 1 ? pixels : 0);
  for (int r = 0; r < size; ++r) {
    const int y = size - 1 - r;
    for (int x = 0; x < size; ++x) {
      const bool line = (x >= a && x <= b && (y == a || y == b)) || (y >= a && y <= b && (x == a || x == b));
      for (int k = 0; k < 3; ++k) bmp.push_back(line ? 0 : 255);
    }
    for (int k = size * 3; k < row; ++k) bmp.push_back(0);
  }
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());
}

TEST(CliTrace, PrintsOutlinesInListOrderAndTheLowestPoint) {
  TempDir dir;
  WriteSquareBmp(dir / "sq.bmp", 16, 2, 13);
  ProgramResult r = RunProgram("pelfin-cli", {"trace", (dir / "sq.bmp").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["outlines"].size(), 1u);
  EXPECT_EQ(j["outlines"][0]["is_outer"], 1);
  EXPECT_EQ(j["outlines"][0]["points"],
            nlohmann::json::parse("[[3,12],[3,11],[3,3],[12,3],[12,12],[3,12]]"));
  EXPECT_EQ(j["lowest"], 12);

  r = RunProgram("pelfin-cli", {"trace", (dir / "sq.bmp").string(), "--flags", "4", "--widen"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto outside = nlohmann::json::parse(r.out);
  ASSERT_EQ(outside["outlines"].size(), 2u);
  EXPECT_EQ(outside["outlines"][0]["is_outer"], 1);
  EXPECT_EQ(outside["outlines"][1]["is_outer"], 0);
}

TEST(CliTrace, NothingFoundGivesAnEmptyListAndThePictureHeight) {
  TempDir dir;
  WriteSquareBmp(dir / "white.bmp", 16, 20, 20);  // no line at all
  ProgramResult r = RunProgram("pelfin-cli", {"trace", (dir / "white.bmp").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(R"({"outlines":[],"lowest":16})"));
}

TEST(CliTrace, BadArgumentsFail) {
  TempDir dir;
  WriteSquareBmp(dir / "sq.bmp", 16, 2, 13);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"trace"}, {"trace", (dir / "missing.bmp").string()},
        {"trace", (dir / "sq.bmp").string(), "--flags", "x"},
        {"trace", (dir / "sq.bmp").string(), "--flags", "-1"}}) {
    ProgramResult r = RunProgram("pelfin-cli", args);
    EXPECT_EQ(r.exit_code, 1) << args.back();
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(CliTexture, RebuildsBothBoardsFromTheWorksDesigns) {
  TempDir dir;
  const std::string work = (dir / "w.idd").string();
  ASSERT_EQ(RunProgram("pelfin-cli", {"new", "--type", "1", "-o", work}).exit_code, 0);
  WriteSquareBmp(dir / "w_1.bmp", 512, 100, 383);  // one shared design: the back follows
  ProgramResult r = RunProgram("pelfin-cli", {"texture", work, "--temp", (dir / "t").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["boards"].size(), 2u);
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(j["boards"][n]["outlines"], 1);
    EXPECT_DOUBLE_EQ(j["boards"][n]["board_pos_y"].get<double>(), -3.52734375);
    EXPECT_EQ(j["boards"][n]["texture"], (dir / "t" / ("Pelfin_temp_" + std::to_string(n + 1) + ".bmp")).string());
    EXPECT_EQ(std::filesystem::file_size(j["boards"][n]["texture"].get<std::string>()), 54u + 512 * 512 * 3);
  }
}

TEST(CliTexture, UnreadableWorkFails) {
  TempDir dir;
  std::ofstream(dir / "bad.idd") << "not a work";
  ProgramResult r = RunProgram("pelfin-cli", {"texture", (dir / "bad.idd").string(), "--temp", (dir / "t").string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
