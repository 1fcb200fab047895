#pragma once
// What the core asks of the user interface: message boxes by string id, questions, file
// dialogs, the clipboard (the editor's own dialogs are in editor/editor_host.h). The
// application implements it with Qt dialogs; tests with a scripted fake.
// New needs are added as virtual functions with a harmless default, so every host keeps
// compiling.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
  // The message of string `id` with a second line that says more (which file, and why).
  // A host that cannot show it shows the message alone.
  virtual MessageAnswer ShowMessageAbout(int id, const std::string& detail, MessageButtons buttons) {
    (void)detail;
    return ShowMessage(id, buttons);
  }
  // A file dialog; an empty path when the pupil cancels.
  virtual std::filesystem::path AskFile(const FileDialogRequest&) { return {}; }

  // A message box with a text that is not in the string table (questions made from a
  // pattern, notices). The default answers as the safest button would.
  virtual MessageAnswer ShowText(const std::string& text, MessageButtons buttons) {
    switch (buttons) {
      case MessageButtons::ok: return MessageAnswer::ok;
      case MessageButtons::yes_no: return MessageAnswer::no;
      default: return MessageAnswer::cancel;
    }
  }

  // A question with buttons of its own texts (an "&" marks a button's access key); the index
  // of the button chosen, -1 when the box was closed. The default closes it.
  virtual int AskChoice(const std::string& text, const std::vector<std::string>& buttons) {
    (void)text;
    (void)buttons;
    return -1;
  }

  // Puts a packed device-independent picture (40-byte header, then the pixels) on the
  // clipboard, for other programs as an image too. False when the clipboard cannot take it.
  virtual bool PutClipboardPicture(const std::vector<uint8_t>& packed) { return false; }
  // The clipboard's picture, whichever program put it there, as a packed device-independent
  // picture; empty when the clipboard holds no picture.
  virtual std::vector<uint8_t> TakeClipboardPicture() { return {}; }
};
