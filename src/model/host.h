#pragma once
// What the core asks of the user interface: message boxes by string id, questions, file
// dialogs. The application implements it with Qt dialogs; tests with a scripted fake.
// New needs are added as virtual functions with a harmless default, so every host keeps
// compiling.

#include <filesystem>
#include <string>

enum class MessageButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class MessageAnswer { ok, cancel, yes, no };

struct FileDialogRequest {
  bool save = false;                 // save dialog (with an overwrite question) or open
  std::string default_extension;     // "idd", "bmp", ...
  std::string filter;                // "ﾙｸｾﾘｱ作成ﾂｰﾙ･ﾃﾞｰﾀ(*.idd)|*.idd||" style
  std::filesystem::path initial;     // folder or file name to start with
};

class Host {
 public:
  virtual ~Host() = default;
  // A message box with the text of string `id` (and the application title as caption).
  virtual MessageAnswer ShowMessage(int id, MessageButtons buttons) = 0;
  // A file dialog; an empty path when the pupil cancels.
  virtual std::filesystem::path AskFile(const FileDialogRequest&) { return {}; }
};
