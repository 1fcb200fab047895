#include "print/layout_file.h"

#include <gtest/gtest.h>

#include "model/cp932.h"
#include "test_support/scoped_locale.h"

namespace {

struct ListCase {
  const char* value;
  int count;
  bool with_text;
  bool present;
  std::vector<int> numbers;
  const char* text;
};

TEST(LayoutList, ReadsNumbersAndTrailingTextLikeTheProfileReader) {
  const ListCase cases[] = {
      {"60,40", 2, false, true, {60, 40}, ""},
      {" 12 , -7", 2, false, true, {12, -7}, ""},
      {"+5,x9", 2, false, true, {5, 0}, ""},             // no digits after the comma counts 0
      {"12abc,5", 2, false, true, {12, 5}, ""},          // a number stops at the first non-digit
      {"0,120,学校名", 2, true, true, {0, 120}, "学校名"},
      {"10,20,a,b", 2, true, true, {10, 20}, "a,b"},     // further commas belong to the text
      {"10,20,", 2, true, true, {10, 20}, ""},
      {"1,2,3", 4, false, false, {}, ""},                // too few commas: the item is left out
      {"10,20", 2, true, false, {}, ""},                 // no comma before the text
      {"", 2, false, false, {}, ""},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.value);
    auto v = ParseLayoutList(c.value, c.count, c.with_text);
    ASSERT_EQ(v.has_value(), c.present);
    if (!v) continue;
    EXPECT_EQ(v->numbers, c.numbers);
    EXPECT_EQ(v->text, c.text);
  }
}

// Whole numbers as the profile reader takes them whatever the locale: no decimal comma, no
// grouping point, no exponent.
TEST(LayoutList, TheSameUnderACommaLocale) {
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  const struct Case { const char* value; std::vector<int> numbers; } cases[] = {
      {"60,40", {60, 40}}, {"1.080,56", {1, 56}}, {"2,5", {2, 5}}, {"1e3,7", {1, 7}}, {" -7 ,+5", {-7, 5}},
  };
  for (const Case& c : cases) {
    auto v = ParseLayoutList(c.value, 2, false);
    ASSERT_TRUE(v) << c.value;
    EXPECT_EQ(v->numbers, c.numbers) << c.value;
  }
  const IniFile ini = ParseIni("[Font]\nFontSize=34.5,34,56\n[General]\nPenWidth=2.5\n");
  EXPECT_EQ(ReadLayoutList(ini, "Font", "FontSize", 3, false)->numbers, (std::vector<int>{34, 34, 56}));
  EXPECT_EQ(IniInt(ini, "General", "PenWidth", 0), 2);
}

TEST(LayoutValue, ThirtyTwoByteBufferCutsOnWholeCharacters) {
  // 40 bytes of CP932: 31 would end inside a double-byte character; only whole ones stay.
  std::string cp932 = *Utf8ToCp932("0,120,");  // 6 bytes
  for (int i = 0; i < 17; ++i) cp932 += *Utf8ToCp932("学");
  ASSERT_EQ(cp932.size(), 40u);
  EXPECT_EQ(CutLayoutValue(cp932, 32), "0,120,学学学学学学学学学学学学");  // 6 + 24 bytes

  // The same value written in UTF-8 is counted in the bytes CP932 needs for it.
  std::string utf8 = "0,120,";
  for (int i = 0; i < 17; ++i) utf8 += "学";
  EXPECT_EQ(CutLayoutValue(utf8, 32), "0,120,学学学学学学学学学学学学");
  // ASCII: exactly 31 bytes.
  EXPECT_EQ(CutLayoutValue(std::string(40, 'a'), 32), std::string(31, 'a'));
}

TEST(LayoutValue, ReportKeysOtherThanTitlePosReadFiveHundredTwelveBytes) {
  EXPECT_EQ(LayoutBufferSize("Report", "ItemPos1"), 512u);
  EXPECT_EQ(LayoutBufferSize("report", "VIEWPOS"), 512u);
  EXPECT_EQ(LayoutBufferSize("Report", "TitlePos"), 32u);
  EXPECT_EQ(LayoutBufferSize("Title", "School"), 32u);
  IniFile ini = ParseIni("[Report]\nItemPos1=10,20," + std::string(100, 'x') + "\n[Title]\nSchool=0,1," +
                         std::string(100, 'x') + "\n");
  EXPECT_EQ(LayoutValue(ini, "Report", "ItemPos1").size(), 106u);
  EXPECT_EQ(LayoutValue(ini, "Title", "School").size(), 31u);
}

}  // namespace
