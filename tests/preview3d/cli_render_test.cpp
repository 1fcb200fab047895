// pelfin-cli render and mesh, through the real program.
#include <gtest/gtest.h>

#include <QImage>
#include <nlohmann/json.hpp>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

class CliRender : public ::testing::Test {
 protected:
  TempDir dir;
  std::string work = (dir / "stand.idd").string();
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
    QImage picture(QString::fromStdString((dir / c.out).string()));
    ASSERT_FALSE(picture.isNull()) << c.out;
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
    // The stand is in the middle, the background round it.
    EXPECT_NE(picture.pixel(c.width / 2, c.height / 2), picture.pixel(2, 2)) << c.out;
  }
}

TEST_F(CliRender, TurnsChangeThePictureAndPresetsAreDistinct) {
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

TEST_F(CliRender, RefusesBadArguments) {
  const std::string out = (dir / "x.png").string();
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"render", work},
           {"render", work, "-o", out, "--angle", "top"},
           {"render", work, "-o", out, "--shade", "3"},
           {"render", work, "-o", out, "--yaw", "1.5"},
           {"render", (dir / "missing.idd").string(), "-o", out},
           {"render", work, "-o", (dir / "no" / "x.png").string()},
       }) {
    ProgramResult r = RunProgram("pelfin-cli", args);
    EXPECT_NE(r.exit_code, 0) << args.back();
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(out));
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
  EXPECT_EQ(base["faces"][0]["color"], "0xFFA57E59");  // COLORREF 0x597EA5
  EXPECT_TRUE(base["faces"][0]["texture"].is_null());
  EXPECT_EQ(j["frames"][4]["visuals"][0]["faces"].size(), 784u);
  EXPECT_EQ(j["frames"][3]["visuals"].size(), 2u);
  EXPECT_NE(RunProgram("pelfin-cli", {"mesh"}).exit_code, 0);
}

}  // namespace
