// pelfin-cli cut, run as the real program.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Makes a work with pelfin-cli, has its parts laid out for cutting, and compares the JSON report
// with the SVG or DXF files written. The first test cuts the same work twice, on the default sheet
// and on a smaller one that needs two numbered files. The second goes through bad arguments and a
// sheet too small for the base, each of which must end in a message and no file.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string NewWork(const TempDir& dir, const char* type) {
  const std::string work = (dir / (std::string("w") + type + ".idd")).string();
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // the path.
  EXPECT_EQ(RunProgram("pelfin-cli", {"new", "--type", type, "-o", work}).exit_code, 0);
  return work;
}

TEST(CliCut, WritesOneFileASheetAndReportsWhereEachPartLies) {
  TempDir dir;
  const std::string work = NewWork(dir, "1");
  fs::copy_file(BuiltProgram("Pelfin_sample") / "cat.bmp", dir / "w1_1.bmp");

  ProgramResult one = RunProgram("pelfin-cli", {"cut", work, "-o", (dir / "parts.svg").string()});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  nlohmann::json j = nlohmann::json::parse(one.out);
  EXPECT_EQ(j["sheets"], 1);
  ASSERT_EQ(j["files"].size(), 1u);
  EXPECT_EQ(j["files"][0], (dir / "parts.svg").string());
  const std::string svg = Slurp(dir / "parts.svg");
  // The viewBox has the same numbers as the size in millimetres, so one drawing unit is 1 mm.
  EXPECT_NE(svg.find("width=\"600mm\" height=\"400mm\" viewBox=\"0 0 600 400\""), std::string::npos);
  for (const char* label : {"inkscape:label=\"CUT_INNER\"", "inkscape:label=\"CUT_OUTER\"", "inkscape:label=\"MARK\""})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  EXPECT_EQ(svg.find("<text"), std::string::npos);  // letters are outlines, never a font
  ASSERT_EQ(j["parts"].size(), 3u);
  EXPECT_EQ(j["parts"][0]["name"], "台座");
  EXPECT_EQ(j["parts"][0]["width"], 140.0);

  // A small bed: one file a sheet, numbered.
  ProgramResult two = RunProgram("pelfin-cli", {"cut", work, "-o", (dir / "small.dxf").string(), "--sheet", "300x200",
                                                "--kerf", "0.2", "--drill", "4", "--tolerance", "0"});
  ASSERT_EQ(two.exit_code, 0) << two.err;
  j = nlohmann::json::parse(two.out);
  EXPECT_EQ(j["sheets"], 2);
  ASSERT_EQ(j["files"].size(), 2u);
  EXPECT_EQ(j["files"][0], (dir / "small-1.dxf").string());
  EXPECT_EQ(j["files"][1], (dir / "small-2.dxf").string());
  // With more than one sheet the plain name is not written, only the numbered ones.
  EXPECT_FALSE(fs::exists(dir / "small.dxf"));
  for (const auto& f : j["files"]) {
    const std::string dxf = Slurp(f.get<std::string>());
    // In DXF, $INSUNITS 4 means millimetres; the EOF check below fails for a file cut short.
    EXPECT_NE(dxf.find("$INSUNITS\n70\n4\n"), std::string::npos);
    EXPECT_TRUE(dxf.ends_with("0\nEOF\n"));
  }
  int on_sheet[2] = {0, 0};
  // Sheets are numbered from 1, hence the - 1; the array has room for just the two sheets expected
  // above.
  for (const auto& part : j["parts"]) ++on_sheet[part["sheet"].get<int>() - 1];
  EXPECT_EQ(on_sheet[0] + on_sheet[1], 3);
  // Half of 0.2 is added on each side, so 140 + 2 * 0.1 = 140.2. The comparison is exact, so the
  // report has to give the rounded number.
  EXPECT_EQ(j["parts"][0]["width"], 140.2);  // the base's outline moved out by half the kerf
}

TEST(CliCut, RefusesBadArgumentsAndPartsLargerThanTheSheetWritingNothing) {
  TempDir dir;
  const std::string work = NewWork(dir, "2");
  const std::string out = (dir / "parts.svg").string();
  // The entry with the small sheet must stay last: bad.back() is run again below to check that the
  // message names the part.
  const std::vector<std::vector<std::string>> bad = {
      {"cut", work},
      {"cut", work, "-o", (dir / "parts.png").string()},
      {"cut", work, "-o", out, "--sheet", "600"},
      {"cut", work, "-o", out, "--sheet", "600x10"},
      {"cut", work, "-o", out, "--sheet", "600,5x400"},
      {"cut", work, "-o", out, "--tolerance", "-1"},
      {"cut", work, "-o", out, "--kerf", "wide"},
      {"cut", work, "-o", out, "--drill", "0"},
      {"cut", (dir / "missing.idd").string(), "-o", out},
      {"cut", work, "-o", out, "--sheet", "100x100"},  // the 140 mm base does not fit
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args.back());
    ProgramResult r = RunProgram("pelfin-cli", args);
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.err.find("pelfin-cli: "), std::string::npos);
    EXPECT_FALSE(fs::exists(out));
  }
  ProgramResult big = RunProgram("pelfin-cli", bad.back());
  EXPECT_NE(big.err.find("台座"), std::string::npos) << big.err;
}

}  // namespace
