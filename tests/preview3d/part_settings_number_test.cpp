#include "preview3d/part_settings_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "test_support/scoped_locale.h"

namespace {

TEST(ParseTypedNumber, IgnoresTheStepsOfANumberBeingTyped) {
  for (const char* text : {"", "-", "2.", "-3.", ".", "-.", " "}) {
    EXPECT_FALSE(ParseTypedNumber(text).has_value()) << '"' << text << '"';
  }
}

TEST(ParseTypedNumber, ReadsPlainDecimals) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"2", 2}, {"2.5", 2.5}, {"-1.25", -1.25}, {".5", 0.5}, {"+3", 3}, {" 7.0 ", 7}, {"007", 7}};
  for (const Case& c : cases) {
    auto v = ParseTypedNumber(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
  }
}

TEST(ParseTypedNumber, RefusesTextThatIsNotAPlainNumber) {
  for (const char* text : {"abc", "1e9", "2cm", "0x10", "1.2.3", "--1", "inf", "nan", "1,5", "- 1"}) {
    EXPECT_FALSE(ParseTypedNumber(text).has_value()) << text;
  }
}

TEST(ParseTypedNumber, FullWidthDigitsFromTheInputMethodCount) {
  EXPECT_EQ(ParseTypedNumber("２．５"), 2.5);
  EXPECT_EQ(ParseTypedNumber("－１"), -1.0);
  EXPECT_EQ(ParseTypedNumber("\u3000３"), 3.0);
  EXPECT_FALSE(ParseTypedNumber("２．").has_value());  // still a number being typed
  EXPECT_FALSE(ParseTypedNumber("２ｃｍ").has_value());
}

TEST(ParseTypedNumber, MinusZeroIsZero) {
  auto v = ParseTypedNumber("-0");
  ASSERT_TRUE(v.has_value());
  EXPECT_FALSE(std::signbit(*v));
  EXPECT_EQ(FormatOneDecimal(*v), "0.0");
}

TEST(ParseTypedNumber, ALongPasteIsAHugeNumberNotACrash) {
  auto v = ParseTypedNumber(std::string(200, '9'));
  ASSERT_TRUE(v.has_value());
  EXPECT_GT(*v, 1e100);
  EXPECT_FALSE(ParseTypedNumber(std::string(400, '9')).has_value());  // beyond a double
}

TEST(FormatOneDecimal, ShowsOneDecimalLikeTheBoxes) {
  EXPECT_EQ(FormatOneDecimal(2.0f), "2.0");
  EXPECT_EQ(FormatOneDecimal(2.25), "2.2");  // round half to even, as printf does
  EXPECT_EQ(FormatOneDecimal(-0.04), "0.0");
  EXPECT_EQ(FormatOneDecimal(-7.0), "-7.0");
}

// The boxes show and read a decimal point whatever the locale (the C library's, the C++
// global one or Qt's default); a comma is never the decimal mark and a point never groups.
TEST(PartSettingsNumbers, TheSameUnderACommaLocale) {
  ScopedLocale german(kCommaLocale);
  SKIP_UNLESS_ACTIVE(german);
  ASSERT_EQ(ScopedLocale::CDecimalPoint(), ",");  // the guard took hold
  const struct Shown { double value; const char* text; } shown[] = {
      {2.5, "2.5"}, {-7.25, "-7.2"}, {1234.5, "1234.5"}, {0.05f, "0.1"}, {-0.04, "0.0"},
  };
  for (const Shown& c : shown) EXPECT_EQ(FormatOneDecimal(c.value), c.text) << c.value;
  const struct Read { const char* text; std::optional<double> value; } read[] = {
      {"2.5", 2.5}, {"-1.25", -1.25}, {"1.234", 1.234}, {"２．５", 2.5}, {"2,5", std::nullopt}, {"1.234,5", std::nullopt},
  };
  for (const Read& c : read) EXPECT_EQ(ParseTypedNumber(c.text), c.value) << c.text;
  for (double v : {0.1, 2.5, -3.7, 12.3})  // what a box shows reads back as the shown value
    EXPECT_EQ(ParseTypedNumber(FormatOneDecimal(v)), v);
}

}  // namespace
