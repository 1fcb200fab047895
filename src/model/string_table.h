#pragma once
// The user interface's texts (UTF-8), keyed like the resource string table.

#include <initializer_list>
#include <string>
#include <string_view>

// The text stored under `key` ("57356", "dialog.143", "app.title"); empty when none.
const std::string& ResourceString(std::string_view key);
// `pattern` with %1, %2, ... replaced by the values in one pass (a value that holds "%2"
// itself stays as it is; a mark without a value stays too).
std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values);
// A message box text by its id (57344-57374, 61712-61716), named msg::k... in "res/message_ids.h".
const std::string& MessageText(int id);
// A command's status-bar prompt and its tooltip (the two halves of its string).
std::string CommandPrompt(int id);
std::string CommandTooltip(int id);
// "ﾙｸｾﾘｱ作成ﾂｰﾙ", the caption of every message box.
const std::string& ApplicationTitle();
