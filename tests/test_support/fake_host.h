#pragma once
// A scripted host: records every message asked and answers from a queue.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_host.h"

class FakeHost : public EditorHost {
 public:
  std::vector<int> messages;                     // ids in the order they were shown
  std::deque<MessageAnswer> answers;             // next answers; ok/yes when empty
  std::deque<std::filesystem::path> files;       // next file dialog results; cancel when empty
  std::vector<FileDialogRequest> file_requests;
  std::vector<std::string> details;              // the second lines of ShowMessageAbout, in order
  std::vector<std::string> texts;                // ShowText messages in order
  std::deque<int> choices;                       // answers to AskChoice; -1 (closed) when empty
  std::vector<std::string> choice_texts;         // AskChoice questions in order
  std::deque<MessageAnswer> text_answers;        // answers to ShowText; ok/yes when empty

  bool clipboard_works = true;                   // false: the clipboard cannot be opened
  std::vector<uint8_t> clipboard;                // packed picture on the clipboard

  // Scripted dialogs: the function runs in place of the dialog and gives its result.
  std::function<bool(std::string&, bool&, TextLogFont&)> text_input;
  std::function<bool(TextLogFont&, uint32_t&)> font_dialog;
  std::function<bool(MonochromeControl&)> monochrome_dialog;
  int monochrome_runs = 0;

  MessageAnswer ShowMessage(int id, MessageButtons buttons) override {
    messages.push_back(id);
    if (!answers.empty()) {
      MessageAnswer a = answers.front();
      answers.pop_front();
      return a;
    }
    return buttons == MessageButtons::ok || buttons == MessageButtons::ok_cancel ? MessageAnswer::ok
                                                                                 : MessageAnswer::yes;
  }
  MessageAnswer ShowMessageAbout(int id, const std::string& detail, MessageButtons buttons) override {
    details.push_back(detail);
    return ShowMessage(id, buttons);
  }
  int AskChoice(const std::string& text, const std::vector<std::string>&) override {
    choice_texts.push_back(text);
    if (choices.empty()) return -1;
    int c = choices.front();
    choices.pop_front();
    return c;
  }
  MessageAnswer ShowText(const std::string& text, MessageButtons buttons) override {
    texts.push_back(text);
    if (!text_answers.empty()) {
      MessageAnswer a = text_answers.front();
      text_answers.pop_front();
      return a;
    }
    return buttons == MessageButtons::ok || buttons == MessageButtons::ok_cancel ? MessageAnswer::ok
                                                                                 : MessageAnswer::yes;
  }
  bool PutClipboardPicture(const std::vector<uint8_t>& packed) override {
    if (!clipboard_works) return false;
    clipboard = packed;
    return true;
  }
  std::vector<uint8_t> TakeClipboardPicture() override { return clipboard; }
  bool AskTextInput(std::string& text, bool& vertical, TextLogFont& font) override {
    return text_input ? text_input(text, vertical, font) : false;
  }
  bool AskFont(TextLogFont& font, uint32_t& colour) override {
    return font_dialog ? font_dialog(font, colour) : false;
  }
  bool RunMonochromeDialog(MonochromeControl& control) override {
    ++monochrome_runs;
    return monochrome_dialog ? monochrome_dialog(control) : false;
  }
  std::filesystem::path AskFile(const FileDialogRequest& r) override {
    file_requests.push_back(r);
    if (files.empty()) return {};
    auto f = files.front();
    files.pop_front();
    return f;
  }
};
