// pelfin-cli new and show, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "model/string_table.h"
#include "res/message_ids.h"
#include "test_support/run_program.h"
#include "test_support/scoped_locale.h"
#include "test_support/temp_dir.h"

namespace {

// Checks what a newly made work holds by having one child process write it and a second print it
// as JSON, so that both writing and reading the file are exercised. The helper joins these two
// steps and returns the parsed object, whose fields the tests compare with the catalogue text they
// passed in. Each test keeps its files in its own TempDir, so the fixed file names cannot collide.
// The locale test runs its own sequence because it compares raw output text, and the refusal test
// runs commands that must fail.
nlohmann::json NewAndShow(const TempDir& dir, const std::string& type, const std::string& catalogue) {
  std::vector<std::string> args{"new", "--type", type, "-o", (dir / "w.idd").string()};
  if (!catalogue.empty()) {
    // The stream is a temporary destroyed at the end of the statement, which flushes and closes
    // the file before the child process opens it.
    std::ofstream(dir / "cat.ini") << catalogue;
    args.insert(args.end(), {"--catalogue", (dir / "cat.ini").string()});
  }
  ProgramResult made = RunProgram("pelfin-cli", args);
  // ASSERT needs a function returning void, so a failed step is only recorded here; the parse at
  // the end then throws if the output is not JSON.
  EXPECT_EQ(made.exit_code, 0) << made.err;
  ProgramResult shown = RunProgram("pelfin-cli", {"show", (dir / "w.idd").string()});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  return nlohmann::json::parse(shown.out);
}

TEST(CliNewShow, ShippedCatalogueGivesTheDefaults) {
  TempDir dir;
  nlohmann::json j = NewAndShow(dir, "1", "");
  EXPECT_EQ(j["stand_type"], 1);
  EXPECT_EQ(j["data_mark"], 1);
  EXPECT_EQ(j["board_color"], 0x597EA5);
  EXPECT_EQ(j["pillar_color"], 0xE6FFFF);
  EXPECT_EQ(j["screw_x"], nlohmann::json({{128, 384}, {128, 384}}));
  EXPECT_FLOAT_EQ(j["shade_size"].get<float>(), 21.2f);
  EXPECT_FLOAT_EQ(j["board_size"].get<float>(), 14);
  EXPECT_EQ(j["design_count"], 1);
  EXPECT_EQ(j["school_name"], "");
  EXPECT_EQ(j["view_width"], 800);
  EXPECT_EQ(j["background_color"], 0x808000);
}

TEST(CliNewShow, CatalogueKeysChangeTheirFieldsAndSigns) {
  TempDir dir;
  nlohmann::json j = NewAndShow(dir, "1", "[board]\npos_z=3\ncolor=255\n[switch]\npos_x=4\n");
  // One catalogue value fills a pair with opposite signs, and the order differs by key: pos_z=3
  // gives -3 then 3, but pos_x=4 gives 4 then -4.
  EXPECT_EQ(j["board_pos_z"], nlohmann::json({-3.0, 3.0}));
  EXPECT_EQ(j["switch_pos_x"], nlohmann::json({4.0, -4.0}));
  EXPECT_EQ(j["board_colors"], nlohmann::json({255, 255}));
  EXPECT_EQ(j["base_color"], 255);
  EXPECT_EQ(j["shade_board_color"], 255);
  EXPECT_EQ(j["pillar_color"], 0xE6FFFF);
}

// A work made from a catalogue with fractions, shown and meshed: under a comma locale the
// programs read the catalogue and write their JSON exactly as in the C locale.
TEST(CliNewShow, TheSameUnderACommaLocale) {
  TempDir dir;
  std::ofstream(dir / "cat.ini") << "[board]\nsize=12.5\n[shade]\noffset=-2.25\n";
  // new, show and mesh in the locale now in force; the outputs of show and mesh.
  auto run = [&](const std::string& name) {
    // The name keeps the two runs' works apart in the shared directory.
    const std::string work = (dir / (name + ".idd")).string();
    ProgramResult made = RunProgram("pelfin-cli", {"new", "--type", "1", "--catalogue", (dir / "cat.ini").string(), "-o", work});
    EXPECT_EQ(made.exit_code, 0) << made.err;
    std::vector<std::string> out;
    for (const char* command : {"show", "mesh"}) {
      ProgramResult r = RunProgram("pelfin-cli", {command, work});
      EXPECT_EQ(r.exit_code, 0) << command << ": " << r.err;
      out.push_back(r.out);
    }
    return out;
  };
  std::vector<std::string> in_c;
  {
    ScopedLocale c("C");
    in_c = run("c");
  }
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  const std::vector<std::string> in_german = run("german");
  ASSERT_EQ(in_german.size(), 2u);
  // The comma at the end of the pattern pins the whole number: 12.50 or 12.5001 would not match.
  EXPECT_NE(in_german[0].find("\"board_size\": 12.5,"), std::string::npos) << in_german[0];
  EXPECT_NE(in_german[0].find("\"shade_offset\": -2.25,"), std::string::npos) << in_german[0];
  EXPECT_FLOAT_EQ(nlohmann::json::parse(in_german[0])["board_size"].get<float>(), 12.5f);
  // Equality alone would also pass if both runs misread the fractions alike, hence the fixed
  // values checked before it.
  EXPECT_EQ(in_german[0], in_c[0]);
  EXPECT_EQ(in_german[1], in_c[1]);
}

TEST(CliNewShow, RefusedFilesSayWhy) {
  TempDir dir;
  std::ofstream(dir / "short.idd") << std::string(100, '\1');
  for (const std::string& file : {(dir / "short.idd").string(), (dir / "missing.idd").string()}) {
    ProgramResult r = RunProgram("pelfin-cli", {"show", file});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(MessageText(msg::kCannotReadFile)), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  ProgramResult bad_type = RunProgram("pelfin-cli", {"new", "--type", "x", "-o", (dir / "a.idd").string()});
  EXPECT_EQ(bad_type.exit_code, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.idd"));
}

}  // namespace
