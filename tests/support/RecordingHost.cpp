/*
 * Takes over as the core's current host from construction to destruction, logging each request
 * before answering it from the front of its queue.
 */
#include "RecordingHost.h"

namespace brv::test {

RecordingHost::RecordingHost() : previous_(&CurrentHost()) { SetHost(this); }

// Putting this object back would leave the host pointer dangling, so null is set instead.
RecordingHost::~RecordingHost() { SetHost(previous_ == this ? nullptr : previous_); }

int RecordingHost::Message(const std::string& text, const std::string& caption, int buttons) {
  messages.push_back({text, caption, buttons});
  if (!messageAnswers.empty()) {
    int a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
  }
  return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDNO : IDOK;
}

std::optional<std::string> RecordingHost::FileDialog(const FileDialogRequest& request) {
  dialogs.push_back(request);
  if (dialogAnswers.empty()) return std::nullopt;
  auto a = dialogAnswers.front();
  dialogAnswers.pop_front();
  return a;
}

}  // namespace brv::test
