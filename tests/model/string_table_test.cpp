/*
 * Looks up messages, command strings and the title, and expects an empty string where an id has no
 * text.
 */
#include "model/string_table.h"

#include <gtest/gtest.h>

#include "res/message_ids.h"

namespace {

TEST(StringTable, MessagesAndCommandStrings) {
  EXPECT_EQ(MessageText(msg::kCannotReadFile), "ﾌｧｲﾙの読込みができません。");
  // The full-width question mark takes three UTF-8 bytes, so the line break must follow it
  // directly.
  EXPECT_EQ(MessageText(msg::kAskAddBackDesign).find('\n'), MessageText(msg::kAskAddBackDesign).find("？") + 3);
  EXPECT_EQ(CommandPrompt(32783), "ﾃﾞｻﾞｲﾝ板のﾃﾞｻﾞｲﾝを編集");
  EXPECT_EQ(CommandTooltip(32783), "ﾃﾞｻﾞｲﾝ編集");
  EXPECT_EQ(CommandTooltip(57616), "");
  EXPECT_EQ(ApplicationTitle(), "ﾙｸｾﾘｱ作成ﾂｰﾙ");
  EXPECT_EQ(MessageText(1), "");
}

}  // namespace
