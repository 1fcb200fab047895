#include "preview3d/part_settings_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

TEST(JudgeTypedNumber, TellsAStoredANumberBeingTypedAndARefusedText) {
  const NumberRange range{-7.0f, 7.0f};
  const EntryVerdict stored = EntryVerdict::stored, unfinished = EntryVerdict::unfinished,
                     refused = EntryVerdict::refused;
  struct Case {
    const char* text;
    EntryVerdict verdict;
  } cases[] = {
      {"", unfinished},   {" ", unfinished},    {"-", unfinished},  {"+", unfinished},  {"2.", unfinished},
      {".", unfinished},  {"-.", unfinished},   {"２．", unfinished}, {"-7", stored},    {"7.0", stored},
      {" 3 ", stored},    {"7.01", refused},    {"20", refused},    {"abc", refused},   {"abc.", refused},
      {"2.5.", refused},  {"2..", refused},     {"1e9", refused},   {"--", refused},    {"inf", refused},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeTypedNumber(c.text, range).verdict, c.verdict) << '"' << c.text << '"';
  EXPECT_EQ(JudgeTypedNumber(std::string(200, '9'), range).verdict, refused);  // a paste, not a crash
}

TEST(JudgeTypedNumber, ANumberAHairBeyondAnEndIsThatEnd) {
  const NumberRange range{-7.0f, 1.8f - 1.3f};  // a gap no float holds exactly
  const JudgedNumber half = JudgeTypedNumber("0.5", range);
  EXPECT_EQ(half.verdict, EntryVerdict::stored);
  EXPECT_EQ(half.value, range.max);
  EXPECT_EQ(JudgeTypedNumber("0.502", range).verdict, EntryVerdict::refused);
}

TEST(ShownRange, NamesOnlyValuesOfOneDecimalTheBoxTakes) {
  struct Case {
    NumberRange range;
    const char* min;
    const char* max;
  } cases[] = {
      {{0.0f, 7.0f}, "0.0", "7.0"},
      {{-7.0f, 1.8f - 1.3f}, "-7.0", "0.5"},
      {{0.0f, 2.25f}, "0.0", "2.2"},    // inwards: 2.3 would be refused
      {{-7.05f, -0.15f}, "-7.0", "-0.2"},
  };
  for (const Case& c : cases) {
    std::optional<NumberRange> shown = ShownRange(c.range);
    ASSERT_TRUE(shown.has_value()) << c.min;
    EXPECT_EQ(FormatOneDecimal(shown->min), c.min);
    EXPECT_EQ(FormatOneDecimal(shown->max), c.max);
  }
  EXPECT_FALSE(ShownRange({0.52f, 0.58f}).has_value());
  EXPECT_FALSE(ShownRange({1.0f, -1.0f}).has_value());
}

TEST(TypedTrail, ARefusedTextDropsTheStepsOnTheWayToItAndPutsBackWhatCameBefore) {
  struct Case {
    std::vector<std::pair<const char*, float>> taken;  // after the shown 1.0
    const char* refused;
    float put_back;
  } cases[] = {
      {{{"2", 2.0f}}, "20", 1.0f},                           // the 2 on the way to 20
      {{{"2", 2.0f}, {"2.5", 2.5f}, {"7", 7.0f}}, "7.5", 2.5f},  // a new number over an old
      {{{"2.5", 2.5f}}, "12.5", 2.5f},                       // typed in front: not a step
      {{}, "1.05", 1.0f},                                    // the shown value always stays
      {{{"３", 3.0f}}, "３０", 1.0f},                         // full-width digits alike
  };
  for (const Case& c : cases) {
    TypedTrail trail = TrailFrom(1.0f);
    for (auto [text, value] : c.taken) NoteTaken(trail, text, value);
    EXPECT_EQ(PutBack(trail, c.refused), c.put_back) << c.refused;
    EXPECT_EQ(PutBack(trail, c.refused), c.put_back) << c.refused << " again";
  }
  // A key held down: the trail keeps its first value and its newest ones.
  TypedTrail trail = TrailFrom(0.5f);
  for (int i = 0; i < 1000; ++i) NoteTaken(trail, std::to_string(i % 7), static_cast<float>(i % 7));
  EXPECT_LE(trail.taken.size(), 64u);
  EXPECT_EQ(trail.taken.front().second, 0.5f);
  EXPECT_EQ(PutBack(trail, "x"), static_cast<float>(999 % 7));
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
