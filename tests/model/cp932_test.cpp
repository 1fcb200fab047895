#include "model/cp932.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Cp932, RoundTripsJapaneseText) {
  std::string utf8 = "ﾙｸｾﾘｱ作成ﾂｰﾙ 学校①～";
  auto cp = Utf8ToCp932(utf8);
  ASSERT_TRUE(cp);
  EXPECT_EQ(cp->substr(0, 2), "\xD9\xB8");  // half-width kana are one byte each
  EXPECT_EQ(Cp932ToUtf8(*cp), utf8);
}

TEST(Cp932, RefusesTextItCannotHold) {
  EXPECT_FALSE(Utf8ToCp932("smile 😀"));
  EXPECT_FALSE(Utf8ToCp932("Привет ü"));  // ü has no CP932 code
  EXPECT_FALSE(Utf8ToCp932("\xFF\xFE"));   // not UTF-8
}

TEST(Cp932, TruncatesOnWholeCharacters) {
  std::string two_byte = *Utf8ToCp932("学校名");  // 6 bytes
  EXPECT_EQ(TruncateCp932(two_byte, 5).size(), 4u);
  EXPECT_EQ(TruncateCp932(two_byte, 6).size(), 6u);
  EXPECT_EQ(TruncateCp932("ab", 1), "a");
  // a lone lead byte at the end is not a whole character
  EXPECT_EQ(TruncateCp932("a\x8A", 5), "a");
}

TEST(Cp932, StoreFieldKeepsTheTerminatingNul) {
  char field[4];
  std::memset(field, 'x', sizeof field);
  std::string text = *Utf8ToCp932("年組");  // 4 bytes: only the first fits in 3
  EXPECT_FALSE(StoreFieldText(field, sizeof field, text));
  EXPECT_EQ(std::string(FieldText(field, sizeof field)), text.substr(0, 2));
  EXPECT_EQ(field[3], '\0');
  EXPECT_EQ(field[2], '\0');

  char full[4] = {'a', 'b', 'c', 'd'};  // no NUL at all: the field's end stops the text
  EXPECT_EQ(FieldText(full, 4), "abcd");
}

TEST(Cp932, BrokenBytesDecodeToReplacement) {
  EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
}

}  // namespace
