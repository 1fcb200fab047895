// pelfin-cli render and mesh, through the real program.
#include <gtest/gtest.h>

#include <QImage>
#include <nlohmann/json.hpp>

#include "files/bmp_codec.h"
#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

// Gives each test its own folder holding a new type 1 stand, made by the program itself and with
// no design beside it.
class CliRender : public ::testing::Test {
 protected:
  TempDir dir;
  // Uses dir, so it has to stay declared after it: members are initialised in the order of
  // declaration.
  std::string work = (dir / "stand.idd").string();
  // GoogleTest skips the test body when a fatal assertion fails in SetUp, so no test runs without
  // its work file.
  void SetUp() override { ASSERT_EQ(RunProgram("pelfin-cli", {"new", "--type", "1", "-o", work}).exit_code, 0); }
};

TEST_F(CliRender, WritesThePictureOfAWorkWithoutDesigns) {
  struct Case {
    std::vector<std::string> options;
    const char* out;
    int width, height;
  } cases[] = {
      {{}, "front.png", 800, 600},
      {{"--angle", "side", "--shade", "2"}, "side.bmp", 800, 600},
      {{"--angle", "plan", "--small"}, "plan.jpg", 480, 360},
      {{"--yaw", "30", "--pitch", "-20", "--shade", "0"}, "turned.gif", 800, 600},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render", work, "-o", (dir / c.out).string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ProgramResult r = RunProgram("pelfin-cli", args);
    ASSERT_EQ(r.exit_code, 0) << c.out << ": " << r.err;
    // A null image means that the file is absent or does not decode, so each suffix has to yield a
    // real picture.
    QImage picture(QString::fromStdString((dir / c.out).string()));
    ASSERT_FALSE(picture.isNull()) << c.out;
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
    // The stand is in the middle, the background round it.
    EXPECT_NE(picture.pixel(c.width / 2, c.height / 2), picture.pixel(2, 2)) << c.out;
  }
}

TEST_F(CliRender, TurnsChangeThePictureAndPresetsAreDistinct) {
  // Each call overwrites the same p.png. QImage reads the whole file into memory when constructed,
  // so the earlier pictures stay valid for the comparisons.
  auto render = [&](std::vector<std::string> options) {
    std::string out = (dir / "p.png").string();
    std::vector<std::string> args = {"render", work, "-o", out};
    args.insert(args.end(), options.begin(), options.end());
    EXPECT_EQ(RunProgram("pelfin-cli", args).exit_code, 0);
    return QImage(QString::fromStdString(out));
  };
  const QImage front = render({}), side = render({"--angle", "side"}), plan = render({"--angle", "plan"});
  EXPECT_NE(front, side);
  EXPECT_NE(front, plan);
  EXPECT_EQ(render({"--yaw", "0"}), front);
}

// A 1-bit design: a black frame (the board's edge) round white wood, with a round black
// hole left of the middle.
void WriteDesign(const std::filesystem::path& path, bool with_hole) {
  // The pixels are packed as a bitmap file stores them and written without going through the
  // program under test, so the design does not depend on its drawing code.
  const int side = 512;
  const size_t stride = DibStride(side, 1);
  // All bits start at 0, which the colour table below makes black; the loop sets only the white
  // pixels.
  std::vector<uint8_t> px(stride * side, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // The board covers 8 to 503 each way, and its frame is four pixels wide: 8 to 11 and 500 to
      // 503.
      const bool inside = x >= 8 && x < 504 && y >= 8 && y < 504;
      const bool frame = inside && (x < 12 || x >= 500 || y < 12 || y >= 500);
      // A disc about (130, 250) with radius 50. The comparison is strict, so on its middle row it
      // runs from x = 81 to 179.
      const bool hole = with_hole && (x - 130) * (x - 130) + (y - 250) * (y - 250) < 50 * 50;
      const bool white = !inside || !(frame || hole);
      // Rows are stored bottom up, so picture row 0 goes to buffer row 511. The leftmost pixel of
      // a byte is its top bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1 of the row.
      if (white) px[(side - 1 - y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  BitmapInfoHeader info;
  info.width = side;
  info.height = side;
  info.bit_count = 1;
  info.colours_used = 2;
  const std::vector<uint32_t> table = {0x000000, 0xFFFFFF};
  const auto bytes = EncodeBmp(info, table, px);
  FILE* f = fopen(path.c_str(), "wb");
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

TEST_F(CliRender, DesignBesideTheWorkCutsHolesInTheBoards) {
  auto background_in_board = [&](bool with_hole) {
    // The design is found by its name beside the work: stand_1.bmp for stand.idd. The second call
    // replaces the first design.
    WriteDesign(dir / "stand_1.bmp", with_hole);
    const std::string out = (dir / "d.png").string();
    ProgramResult r = RunProgram("pelfin-cli", {"render", work, "-o", out});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    QImage picture(QString::fromStdString(out));
    // A pixel near the corner stands for the background. It is compared exactly, so this relies on
    // the background having one flat colour.
    const QRgb background = picture.pixel(2, 2);
    int n = 0;
    // The left half of the boards (the pillar stands in the middle), below the shade.
    for (int y = 300; y < 420; ++y)
      for (int x = 325; x < 390; ++x) n += picture.pixel(x, y) == background;
    return n;
  };
  // Zero here shows that the stand covers the whole window of 65 x 120 = 7800 pixels, so the
  // background counted in the second run comes through the hole.
  EXPECT_EQ(background_in_board(false), 0);
  EXPECT_GT(background_in_board(true), 500);
}

TEST_F(CliRender, RefusesBadArguments) {
  const std::string out = (dir / "x.png").string();
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"render", work},
           {"render", work, "-o", out, "--angle", "top"},
           {"render", work, "-o", out, "--shade", "3"},
           {"render", work, "-o", out, "--yaw", "1.5"},
           {"render", (dir / "missing.idd").string(), "-o", out},
           {"render", work, "-o", (dir / "no" / "x.png").string()},
           {"render", work, "-o", (dir / "x.txt").string()},
           {"render", work, "-o", (dir / "x").string()},
           {"render", work, "-o", out, "--plain", "extra"},  // --plain takes no value
       }) {
    ProgramResult r = RunProgram("pelfin-cli", args);
    // A refusal must show in the exit code and also say something on the error stream.
    EXPECT_NE(r.exit_code, 0) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
  // The cases share this output path, so one check after the loop covers them: a refused command
  // leaves no picture behind.
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST_F(CliRender, MeshListsEveryPartFrame) {
  ProgramResult r = RunProgram("pelfin-cli", {"mesh", work});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  auto j = nlohmann::json::parse(r.out);
  ASSERT_EQ(j["frames"].size(), 7u);
  EXPECT_EQ(j["frames"][2]["part"], "base");
  EXPECT_EQ(j["frames"][2]["transform"][3][1], -10.0);
  const auto& base = j["frames"][2]["visuals"][0];
  EXPECT_EQ(base["faces"].size(), 6u);
  // A COLORREF keeps red in its low byte, so 0x597EA5 is red A5, green 7E, blue 59. The text puts
  // alpha first, then red, green and blue.
  EXPECT_EQ(base["faces"][0]["color"], "0xFFA57E59");  // COLORREF 0x597EA5
  EXPECT_TRUE(base["faces"][0]["texture"].is_null());
  EXPECT_EQ(j["frames"][4]["visuals"][0]["faces"].size(), 784u);
  EXPECT_EQ(j["frames"][3]["visuals"].size(), 2u);
  EXPECT_NE(RunProgram("pelfin-cli", {"mesh"}).exit_code, 0);
}

// The default look never clips a lit face to pure white; --plain gives the classic picture,
// whose lights add up past full.
TEST_F(CliRender, PlainGivesTheClassicClippedLookAndTheDefaultNeverClips) {
  // Counts the pure white pixels of one render. The mask removes the alpha byte, so only the three
  // colour channels are compared.
  auto white_pixels = [&](std::vector<std::string> options) {
    const std::string out = (dir / "look.bmp").string();
    std::vector<std::string> args = {"render", work, "-o", out};
    args.insert(args.end(), options.begin(), options.end());
    ProgramResult r = RunProgram("pelfin-cli", args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const QImage picture(QString::fromStdString(out));
    EXPECT_EQ(picture.width(), 800);
    int white = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) white += (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    return white;
  };
  for (const char* angle : {"front", "side"}) {
    // The white shade, lit face on: pure white over a large area in the classic look only.
    EXPECT_GT(white_pixels({"--angle", angle, "--plain"}), 5000) << angle;
    // A single white pixel fails this, so a change to the lights or to the default look must keep
    // each channel triple below full.
    EXPECT_EQ(white_pixels({"--angle", angle}), 0) << angle;
  }
}

}  // namespace
