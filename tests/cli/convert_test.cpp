// pelfin-cli convert, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "model/string_table.h"
#include "res/message_ids.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

// Converts a tiny hand-made BMP with the real pelfin-cli and checks the written files down to
// their bytes. The first test goes through kinds and bit depths, converts each result back to a
// BMP to show it can be read, and then looks at the palette and pixels of the 1-bit file. The
// second runs commands that must fail, and checks the message, the empty stdout and that no output
// file is left.
std::vector<uint8_t> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
  // The top byte is widened to uint32_t before the shift, since as an int a value of 0x80 or more
  // would reach the sign bit. The caller must see that four bytes follow at.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// A 3 x 2 24-bit BMP: bottom row black, white, red; top row white, black, white.
void WriteSmallBmp(const std::filesystem::path& p) {
  std::vector<uint8_t> b = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0,
                            1, 0, 24, 0};
  b.resize(54, 0);
  // Each row is 3 pixels of 3 bytes, blue first, and is filled up from 9 to 12 bytes because BMP
  // rows end on a multiple of four.
  const uint8_t rows[24] = {0, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 0,
                            255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0};
  b.insert(b.end(), rows, rows + 24);
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

TEST(CliConvert, WritesTheKindAndDepthAsked) {
  TempDir dir;
  WriteSmallBmp(dir / "in.bmp");
  const struct {
    const char* out;
    const char* bits;  // nullptr: the default
    int bit_count;     // in the written BMP header; 0 for other kinds
    // Rows are padded to four bytes: 24 bits gives 54 + 2 * 12 = 78, 8 bits adds 256 palette
    // entries of 4 bytes for 54 + 1024 + 8 = 1086, and 1 bit adds two entries for 62 + 8 = 70.
    std::size_t size;  // of a written BMP
  } cases[] = {{"a.bmp", nullptr, 24, 54 + 4 * 2 * 3}, {"b.bmp", "8", 8, 54 + 1024 + 4 * 2},
               {"c.bmp", "1", 1, 62 + 4 * 2}, {"d.gif", "8", 0, 0}, {"e.jpg", "24", 0, 0}};
  for (const auto& c : cases) {
    std::vector<std::string> args{"convert", (dir / "in.bmp").string(), (dir / c.out).string()};
    if (c.bits) args.insert(args.end(), {"--bits", c.bits});
    ProgramResult r = RunProgram("pelfin-cli", args);
    ASSERT_EQ(r.exit_code, 0) << c.out << ": " << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["width"], 3);
    EXPECT_EQ(j["height"], 2);
    // Stays 24 when 8 or 1 bits are asked for, so this is not the depth of the written file.
    EXPECT_EQ(j["depth"], 24);
    const std::vector<uint8_t> f = Bytes(dir / c.out);
    if (c.bit_count) {
      EXPECT_EQ(f.size(), c.size) << c.out;
      EXPECT_EQ(f[28], c.bit_count) << c.out;
    }
    // Each written picture reads back at the same size.
    ProgramResult back = RunProgram("pelfin-cli", {"convert", (dir / c.out).string(), (dir / "back.bmp").string()});
    ASSERT_EQ(back.exit_code, 0) << c.out << ": " << back.err;
    EXPECT_EQ(nlohmann::json::parse(back.out)["width"], 3) << c.out;
  }
  // The 1-bit picture keeps black and white where they were; red (nearer black) turns black.
  const std::vector<uint8_t> one = Bytes(dir / "c.bmp");
  EXPECT_EQ(Le32(one, 54), 0u);
  EXPECT_EQ(Le32(one, 58), 0xFFFFFFu);
  // The leftmost pixel is the highest bit, and the palette above makes 0 black and 1 white: 0x40
  // is 0100 0000. The next row starts four bytes on, at 66.
  EXPECT_EQ(one[62], 0x40);  // bottom row: 0 1 0
  EXPECT_EQ(one[66], 0xA0);  // top row: 1 0 1
}

TEST(CliConvert, RefusalsSayWhyAndWriteNothing) {
  TempDir dir;
  WriteSmallBmp(dir / "in.bmp");
  std::ofstream(dir / "bad.bmp") << "BM not really";
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"convert", (dir / "bad.bmp").string(), (dir / "o.bmp").string()}, MessageText(msg::kCannotReadFile)},
      {{"convert", (dir / "none.gif").string(), (dir / "o.bmp").string()}, MessageText(msg::kCannotReadFile)},
      {{"convert", (dir / "in.bmp").string(), (dir / "o.bmp").string(), "--bits", "4"}, "--bits"},
      {{"convert", (dir / "in.bmp").string(), (dir / "o.gif").string(), "--bits", "1"}, "BMP only"},
      {{"convert", (dir / "in.bmp").string(), (dir / "no" / "o.bmp").string()}, MessageText(msg::kCannotSaveFile)},
      {{"convert", (dir / "in.bmp").string()}, "usage"},
  };
  for (const auto& c : cases) {
    ProgramResult r = RunProgram("pelfin-cli", c.args);
    EXPECT_EQ(r.exit_code, 1) << c.args[1];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // Checked once after the loop, which is enough because nothing in between removes a file.
  EXPECT_FALSE(std::filesystem::exists(dir / "o.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "o.gif"));
}

}  // namespace
