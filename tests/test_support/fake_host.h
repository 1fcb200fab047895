#pragma once
// A scripted host: records every message asked and answers from a queue.

#include <deque>
#include <vector>

#include "model/host.h"

class FakeHost : public Host {
 public:
  std::vector<int> messages;                     // ids in the order they were shown
  std::deque<MessageAnswer> answers;             // next answers; ok/yes when empty
  std::deque<std::filesystem::path> files;       // next file dialog results; cancel when empty
  std::vector<FileDialogRequest> file_requests;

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
  std::filesystem::path AskFile(const FileDialogRequest& r) override {
    file_requests.push_back(r);
    if (files.empty()) return {};
    auto f = files.front();
    files.pop_front();
    return f;
  }
};
