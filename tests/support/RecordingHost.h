#pragma once
// A host for tests: records every message and dialog the core shows and answers
// them from queues (default: OK / No for messages, cancel for dialogs).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/Host.h"

namespace brv::test {

struct RecordedMessage {
  std::string text;
  std::string caption;
  int buttons;
};

class RecordingHost : public Host {
 public:
  // Installs itself as the current host; the previous one returns on destruction.
  RecordingHost();
  ~RecordingHost() override;

  int Message(const std::string& text, const std::string& caption, int buttons) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  std::string BasePath() override { return basePath; }

  std::vector<RecordedMessage> messages;
  std::vector<FileDialogRequest> dialogs;
  std::deque<int> messageAnswers;                       // answers in order; then the default
  std::deque<std::optional<std::string>> dialogAnswers;  // answers in order; then cancel
  std::string basePath = "/nonexistent-base/";

 private:
  Host* previous_;
};

// A progress bar and caption control that remember what they were set to.
class RecordingProgress : public ProgressSink, public CaptionSink {
 public:
  void SetPosition(int percent) override { positions.push_back(percent); }
  void SetCaption(const std::string& text) override { captions.push_back(text); }
  std::vector<int> positions;
  std::vector<std::string> captions;
};

}  // namespace brv::test
