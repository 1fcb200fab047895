// pelfin-cli trace and texture, run as the real program.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "model/stand_record.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

// A size x size 24-bit BMP, white with a one-pixel black square line from (a, a) to (b, b).
void WriteSquareBmp(const std::filesystem::path& p, int size, int a, int b) {
  // BMP rows are padded to a multiple of four bytes: 15 pixels take 45 bytes and are padded to 48,
  // while 16 take 48 and need none.
  const int row = (size * 3 + 3) / 4 * 4;
  // The pixels start after a 14-byte file header and a 40-byte info header, 54 bytes in all.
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
  // The last six header fields are all zero but the second, the size of the pixel data.
  for (int k = 0; k < 6; ++k) le32(k == 1 ? pixels : 0);
  for (int r = 0; r < size; ++r) {
    // A positive height means that rows are stored bottom-up, so the first row written is the
    // lowest one; y is the row counted from the top, as a and b are.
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
  // The black line lies on rows and columns 2 and 13, so the outline runs through the white pixels
  // just inside it, 3 to 12, and repeats its first point to close.
  EXPECT_EQ(j["outlines"][0]["points"],
            nlohmann::json::parse("[[3,12],[3,11],[3,3],[12,3],[12,12],[3,12]]"));
  // Rows count downwards, so the lowest point is the one with the largest y.
  EXPECT_EQ(j["lowest"], 12);

  r = RunProgram("pelfin-cli", {"trace", (dir / "sq.bmp").string(), "--flags", "4", "--widen"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto outside = nlohmann::json::parse(r.out);
  // Flags 4 selects the area outside the line, which has an outer edge and the square as a hole in
  // it.
  ASSERT_EQ(outside["outlines"].size(), 2u);
  EXPECT_EQ(outside["outlines"][0]["is_outer"], 1);
  EXPECT_EQ(outside["outlines"][1]["is_outer"], 0);
}

TEST(CliTrace, NothingFoundGivesAnEmptyListAndThePictureHeight) {
  TempDir dir;
  WriteSquareBmp(dir / "white.bmp", 16, 20, 20);  // no line at all
  ProgramResult r = RunProgram("pelfin-cli", {"trace", (dir / "white.bmp").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // With no outline to measure, lowest falls back to the height, 16, one past the last row.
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
  // The design is found by its name, the work's stem followed by _1, in the work's own directory.
  WriteSquareBmp(dir / "w_1.bmp", 512, 100, 383);  // one shared design: the back follows
  // The directory t does not exist yet; the program has to create it.
  ProgramResult r = RunProgram("pelfin-cli", {"texture", work, "--temp", (dir / "t").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["boards"].size(), 2u);
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(j["boards"][n]["outlines"], 1);
    // This is -129 * 14 / 512: the board size of 14 is spread over 512 rows, and 129 is the
    // picture height less the line's lower row, 512 - 383.
    EXPECT_DOUBLE_EQ(j["boards"][n]["board_pos_y"].get<double>(), -3.52734375);
    EXPECT_EQ(j["boards"][n]["texture"], (dir / "t" / ("Pelfin_temp_" + std::to_string(n + 1) + ".bmp")).string());
    // A row of 512 pixels takes 1536 bytes, already a multiple of four, so the size has no padding
    // in it.
    EXPECT_EQ(std::filesystem::file_size(j["boards"][n]["texture"].get<std::string>()), 54u + 512 * 512 * 3);
  }
}

// The average colour of the 24-bit bottom-up BMP's pixels in the box (x0, y0)-(x1, y1)
// (top-down picture rows, inclusive).
std::array<double, 3> AverageRgb(const std::filesystem::path& p, int x0, int y0, int x1, int y1) {
  std::ifstream in(p, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  // Only the top byte needs the cast: shifted by 24 as an int, a value of 0x80 or more would not
  // fit.
  const auto le32 = [&](size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; };
  const int width = static_cast<int>(le32(18)), height = static_cast<int>(le32(22));
  const size_t offset = le32(10), row = (width * 3 + 3) / 4 * 4;
  std::array<double, 3> sum{};
  // The box must lie inside the picture, as nothing checks it. Row y from the top is stored at
  // height - 1 - y, and 2 - k turns the stored blue, green, red order into red, green, blue.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (int k = 0; k < 3; ++k) sum[k] += b[offset + (height - 1 - y) * row + x * 3 + (2 - k)];
  // Both ends belong to the box, so 110 to 370 counts 261 pixels a side.
  const double n = double(x1 - x0 + 1) * (y1 - y0 + 1);
  return {sum[0] / n, sum[1] / n, sum[2] / n};
}

TEST(CliTexture, OwnDesignsTakeTheirFlagsAndTheShippedGrain) {
  TempDir dir;
  const std::string work = (dir / "w.idd").string();
  ASSERT_EQ(RunProgram("pelfin-cli", {"new", "--type", "1", "-o", work}).exit_code, 0);
  // Reading the record back and changing a few fields keeps the values that new gave to the rest.
  StandParams params;
  ASSERT_TRUE(ReadStandParamsFile(work, params));
  // With two designs the back board takes w_2.bmp instead of following the front; its square has
  // another size and place, so a mix-up would show.
  params.design_count = 2;
  params.board_grain[0] = 2;  // the grain pictures beside the program
  params.board_grain[1] = 0;
  params.board_flags[1] = 4;  // the back board's wood is outside its line
  ASSERT_TRUE(WriteStandParamsFile(work, params));
  WriteSquareBmp(dir / "w_1.bmp", 512, 100, 383);
  WriteSquareBmp(dir / "w_2.bmp", 512, 200, 300);
  ProgramResult r = RunProgram("pelfin-cli", {"texture", work, "--temp", (dir / "t").string()});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;  // the grain picture was found
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["boards"][0]["outlines"], 1);
  EXPECT_DOUBLE_EQ(j["boards"][0]["board_pos_y"].get<double>(), -3.52734375);
  EXPECT_EQ(j["boards"][1]["outlines"], 2);
  // The outside reaches a pixel from the picture's bottom edge.
  EXPECT_DOUBLE_EQ(j["boards"][1]["board_pos_y"].get<double>(), -2.0 * 14 / 512);

  // The front board's wood is grain 2 (about 169, 117, 66), the rest black.
  const auto wood = AverageRgb(j["boards"][0]["texture"].get<std::string>(), 110, 110, 370, 370);
  // The box stays at least ten pixels inside the line, so only wood is averaged, and the margin of
  // 25 leaves room for the grain's variation.
  EXPECT_NEAR(wood[0], 169, 25);
  EXPECT_NEAR(wood[1], 117, 25);
  EXPECT_NEAR(wood[2], 66, 25);
  // Exact comparison works for a box of one flat colour: the sums are whole numbers, and dividing
  // them by the pixel count gives back exactly 0 or 255.
  EXPECT_EQ(AverageRgb(j["boards"][0]["texture"].get<std::string>(), 0, 0, 90, 90), (std::array<double, 3>{}));
  // The back board is plain white outside its square and black inside it.
  const std::string back = j["boards"][1]["texture"].get<std::string>();
  // This box ends at 150, well short of the back square's line at 200, and the next one, 210 to
  // 290, lies wholly within that square.
  EXPECT_EQ(AverageRgb(back, 20, 20, 150, 150), (std::array<double, 3>{255, 255, 255}));
  EXPECT_EQ(AverageRgb(back, 210, 210, 290, 290), (std::array<double, 3>{}));
}

TEST(CliTexture, UnreadableWorkFails) {
  TempDir dir;
  // The file exists and opens, so the failure has to come from its content and not from a missing
  // path.
  std::ofstream(dir / "bad.idd") << "not a work";
  ProgramResult r = RunProgram("pelfin-cli", {"texture", (dir / "bad.idd").string(), "--temp", (dir / "t").string()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace
