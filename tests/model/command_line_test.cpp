/*
 * Runs argument lists from one table through ReadCommandLineOptions and checks the two switches
 * and the work path that come back.
 */
#include "model/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadCommandLineOptions, OptionsInAnyCaseAndOrderThenThePath) {
  struct Case {
    std::vector<std::string> args;
    bool small, install;
    std::string path;
  } cases[] = {
      {{}, false, false, ""},
      {{"-S"}, true, false, ""},
      {{"-s", "-i", "C:/w/a.idd"}, true, true, "C:/w/a.idd"},
      {{"-I", "-s"}, true, true, ""},
      {{"-x", "a.idd"}, false, false, "a.idd"},
      {{"\"/home/p/my work.idd\""}, false, false, "/home/p/my work.idd"},
      {{"/home/p/my", "work.idd"}, false, false, "/home/p/my work.idd"},
      {{"\"/unclosed.idd"}, false, false, "\"/unclosed.idd"},  // never shortened
      {{"/a.idd", "-s"}, false, false, "/a.idd -s"},          // options only before the path
  };
  for (const Case& c : cases) {
    CommandLineOptions o = ReadCommandLineOptions(c.args);
    EXPECT_EQ(o.small_screen, c.small) << c.path;
    EXPECT_EQ(o.install_mode, c.install) << c.path;
    // Compared as text, so the case split over two arguments shows that they are joined with one
    // space: "/home/p/my" and "work.idd" give "/home/p/my work.idd".
    EXPECT_EQ(o.work_file.string(), c.path);
  }
}

}  // namespace
