// pelfin-cli new with a catalogue a teacher got wrong: the work it writes opens, renders and
// prints, and stderr names the key that took its default.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "test_support/run_program.h"
#include "test_support/temp_dir.h"

namespace {

// Writes one wrong value at a time into a catalogue, makes a work from it with the real
// pelfin-cli, and takes that work through show, render and print. Both stand types share one
// temporary folder, so each round overwrites the catalogue and the work of the round before. A
// second test prints a type 2 stand made from many wrong values at once, and a third checks that
// acceptable values leave stderr empty.
struct BadValue {
  const char* section;
  const char* key;
  const char* value;
};

TEST(CliBadCatalogue, TheWorkOpensRendersAndPrintsAndTheKeyIsNamed) {
  // 1e40 is above the largest float, about 3.4e38, and 1e-40 is below the smallest normal one,
  // about 1.2e-38, so both ends of that range are tried beside words, nan, zero and negative
  // numbers.
  const BadValue cases[] = {
      {"base", "depth", "abc"},     {"board", "size", "abc"},     {"board", "size", "-14"},
      {"led", "height", "-0.5"},    {"pillar", "size", "0"},      {"shade", "size", "0"},
      {"board", "depth", "nan"},    {"shade_board", "size", "nan"}, {"switch", "width", "1e-40"},
      {"board", "size", "1e-40"},   {"base", "size", "1e40"},     {"board", "pos_z", "1e40"},
      {"switch", "pos_x", "-1e40"}, {"board", "vis_position", "9999"}, {"board", "color", "-1"},
  };
  TempDir dir;
  for (const BadValue& c : cases) {
    const std::string name = std::string("[") + c.section + "] " + c.key;
    for (const char* type : {"1", "2"}) {
      SCOPED_TRACE(name + "=" + c.value + " type " + type);
      // The unnamed stream closes at the end of this statement, so the catalogue is complete
      // before pelfin-cli reads it; opening it also empties out the last round's text.
      std::ofstream(dir / "cat.ini") << "[" << c.section << "]\n" << c.key << "=" << c.value << "\n";
      const std::string work = (dir / "w.idd").string();
      ProgramResult made = RunProgram("pelfin-cli", {"new", "--type", type, "--catalogue", (dir / "cat.ini").string(), "-o", work});
      ASSERT_EQ(made.exit_code, 0) << made.err;
      // A key the stand type does not read is not named.
      const bool read =
          std::string(type) == "1" || (std::string(c.key) != "pos_z" && std::string(c.key) != "vis_position");
      // Fails both ways: when a key that is read goes unnamed, and when one that is not read is
      // named. With type 2, [board] pos_z must be missing from stderr.
      EXPECT_EQ(made.err.find(name) != std::string::npos, read) << made.err;
      if (read) {
        EXPECT_NE(made.err.find("PELFIN_DATA.INI"), std::string::npos) << made.err;
      }

      ProgramResult shown = RunProgram("pelfin-cli", {"show", work});
      ASSERT_EQ(shown.exit_code, 0) << shown.err;
      EXPECT_FALSE(nlohmann::json::parse(shown.out).empty());
      if (std::string(type) == "2") continue;  // the pillar stand's pages: once, below
      ProgramResult rendered = RunProgram("pelfin-cli", {"render", work, "-o", (dir / "r.png").string()});
      EXPECT_EQ(rendered.exit_code, 0) << rendered.err;
      ProgramResult printed =
          RunProgram("pelfin-cli", {"print", work, "--kinds", "7", "--png-dir", (dir / "pages").string()});
      EXPECT_EQ(printed.exit_code, 0) << printed.err;
    }
  }
}

TEST(CliBadCatalogue, APillarStandOfEveryBadValuePrints) {
  TempDir dir;
  std::ofstream(dir / "cat.ini") << "[board]\nsize=abc\ndepth=nan\ncolor=-1\n[base]\nsize=1e40\n[pillar2]\n"
                                    "size=-5\nheight=0\ncorner=1e-40\n[switch]\nwidth=1e-40\n";
  const std::string work = (dir / "w.idd").string();
  ProgramResult made = RunProgram("pelfin-cli", {"new", "--type", "2", "--catalogue", (dir / "cat.ini").string(), "-o", work});
  ASSERT_EQ(made.exit_code, 0) << made.err;
  for (const char* key : {"[board] size", "[board] depth", "[board] color", "[base] size", "[pillar2] size",
                          "[pillar2] height", "[switch] width"})
    EXPECT_NE(made.err.find(key), std::string::npos) << key << ": " << made.err;
  // The same 1e-40 is reported for [switch] width above, so what counts as too small depends on
  // the key.
  EXPECT_EQ(made.err.find("[pillar2] corner"), std::string::npos) << "a tiny corner is a sound length";
  EXPECT_EQ(RunProgram("pelfin-cli", {"render", work, "-o", (dir / "r.png").string()}).exit_code, 0);
  ProgramResult printed = RunProgram("pelfin-cli", {"print", work, "--kinds", "7", "--png-dir", (dir / "pages").string()});
  EXPECT_EQ(printed.exit_code, 0) << printed.err;
}

TEST(CliBadCatalogue, ASoundCatalogueSaysNothing) {
  TempDir dir;
  std::ofstream(dir / "cat.ini") << "[board]\nsize=0.1\nvis_position=0\n[base]\npos_y=-1000\n";
  ProgramResult made = RunProgram("pelfin-cli", {"new", "--type", "1", "--catalogue", (dir / "cat.ini").string(), "-o", (dir / "w.idd").string()});
  EXPECT_EQ(made.exit_code, 0);
  // Compared whole, not searched, so any message fails: 0.1, 0 and -1000 must each be taken
  // without a word.
  EXPECT_EQ(made.err, "");
}

}  // namespace
