#pragma once
// Generated from res/strings.tsv: the message ids by name (the text's first line beside).

namespace msg {
inline constexpr int kCannotReadFile = 57356;  // ﾌｧｲﾙの読込みができません。
inline constexpr int kAskAddBackDesign = 57362;  // 新しい[前]ﾃﾞｻﾞｲﾝ; C:\\を追加しますか？
inline constexpr int kEnterAtMostCharacters = 61716;  // %1 文字以内で入力してください。
}  // namespace msg
