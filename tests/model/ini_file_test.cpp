/*
 * Parses INI text and checks what the string and integer lookups return for it: which of several
 * equal names wins, how values are trimmed and cut, and when the caller's default comes back.
 */
#include "model/ini_file.h"

#include <gtest/gtest.h>

namespace {

const char* kText =
    "; comment\n"
    "  [Board]  \n"
    "  Size =  14.5  \r\n"
    "size=99\n"
    "quoted=\"a b\"\n"
    "empty=\n"
    "[board]\n"
    "depth=7\n"
    "[nums]\n"
    "a=255\n b = -12xyz\nhex=0x1F\nletters=abc\nspace=  42  \nbig=4294967297\n";

TEST(IniString, NamesWithoutCaseFirstSectionAndKeyWinBlanksTrimmed) {
  IniFile ini = ParseIni(kText);
  EXPECT_EQ(IniString(ini, "BOARD", "SIZE", "d", 260), "14.5");
  EXPECT_EQ(IniString(ini, "board", "quoted", "d", 260), "a b");
  EXPECT_EQ(IniString(ini, "board", "empty", "d", 260), "");
  // a key only in a later section of the same name is not found
  EXPECT_EQ(IniString(ini, "board", "depth", "d", 260), "d");
  EXPECT_EQ(IniString(ini, "none", "size", "fallback", 260), "fallback");
}

TEST(IniString, ValueCutToBufferMinusOne) {
  IniFile ini = ParseIni("[s]\nk=abcdef\n");
  // The last argument counts the terminating NUL, so 4 leaves room for three characters and 1 for
  // none.
  EXPECT_EQ(IniString(ini, "s", "k", "", 4), "abc");
  EXPECT_EQ(IniString(ini, "s", "k", "", 1), "");
}

TEST(IniInt, ReadsLikeTheProfileCall) {
  IniFile ini = ParseIni(kText);
  // 4294967297 is 2^32 + 1, so the 1 expected for "big" is its low 32 bits; "-12xyz" is read up to
  // the first character that is no digit.
  struct Case { const char* key; int32_t want; } cases[] = {
      {"a", 255}, {"b", -12}, {"hex", 31}, {"letters", 0}, {"space", 42},
      {"big", 1}, {"missing", 77},
  };
  for (const Case& c : cases) EXPECT_EQ(IniInt(ini, "nums", c.key, 77), c.want) << c.key;
  EXPECT_EQ(IniInt(ini, "board", "empty", 5), 5);  // empty value gives the default
}

TEST(IniFile, MissingFileIsEmpty) {
  IniFile ini = LoadIni("/nonexistent/PELFIN_DATA.INI");
  EXPECT_TRUE(ini.sections.empty());
  EXPECT_EQ(IniInt(ini, "board", "color", 3), 3);
}

}  // namespace
