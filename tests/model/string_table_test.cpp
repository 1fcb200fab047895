#include "model/string_table.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, MessagesAndCommandStrings) {
  EXPECT_EQ(MessageText(57356), "ﾌｧｲﾙの読込みができません。");
  EXPECT_EQ(MessageText(57362).find('\n'), MessageText(57362).find("？") + 3);
  EXPECT_EQ(CommandPrompt(32783), "ﾃﾞｻﾞｲﾝ板のﾃﾞｻﾞｲﾝを編集");
  EXPECT_EQ(CommandTooltip(32783), "ﾃﾞｻﾞｲﾝ編集");
  EXPECT_EQ(CommandTooltip(57616), "");
  EXPECT_EQ(ApplicationTitle(), "ﾙｸｾﾘｱ作成ﾂｰﾙ");
  EXPECT_EQ(MessageText(1), "");
}

}  // namespace
