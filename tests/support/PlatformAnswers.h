#pragma once
// Test answerers for the platform layer's seams (header only; for the test
// programs that link the platform layer). Each installs itself for its
// lifetime, records what was asked and answers from a queue.
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalForm.h"

namespace brv::test {

struct RecordedBox {
  std::string text;
  std::string caption;
  int buttons;
};

// Message boxes: answers in order, then OK (IDNO for the Yes/No sets).
class MessageRecorder {
 public:
  MessageRecorder()
      : previous_(SetMessageAnswerer([this](const std::string& text, const std::string& caption,
                                            int buttons) {
          boxes.push_back({text, caption, buttons});
          if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
          }
          return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? int(IDNO) : int(IDOK);
        })) {}
  ~MessageRecorder() { SetMessageAnswerer(std::move(previous_)); }
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  std::vector<RecordedBox> boxes;
  std::deque<int> answers;

 private:
  MessageAnswerer previous_;
};

// File dialogs: answers in order (a list of paths, empty to cancel), then cancel.
class FileDialogRecorder {
 public:
  FileDialogRecorder()
      : previous_(SetFileDialogAnswerer([this](const FileDialogOptions& o) {
          dialogs.push_back(o);
          if (answers.empty()) return std::vector<std::string>{};
          auto a = answers.front();
          answers.pop_front();
          return a;
        })) {}
  ~FileDialogRecorder() { SetFileDialogAnswerer(std::move(previous_)); }
  FileDialogRecorder(const FileDialogRecorder&) = delete;
  FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

  void Answer(const std::string& path) { answers.push_back({path}); }
  void Cancel() { answers.push_back({}); }

  std::vector<FileDialogOptions> dialogs;
  std::deque<std::vector<std::string>> answers;

 private:
  FileDialogAnswerer previous_;
};

// Modal dialogs: the function acts on each shown dialog and returns its result.
class ModalAnswerer {
 public:
  explicit ModalAnswerer(ModalForm::Answerer answer)
      : previous_(ModalForm::SetAnswerer([this, answer = std::move(answer)](ModalForm& f) {
          shown.push_back(&f);
          return answer(f);
        })) {}
  ~ModalAnswerer() { ModalForm::SetAnswerer(std::move(previous_)); }
  ModalAnswerer(const ModalAnswerer&) = delete;
  ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  std::vector<ModalForm*> shown;

 private:
  ModalForm::Answerer previous_;
};

// Points XDG_CONFIG_HOME and HOME at a fresh temporary folder for its
// lifetime, so settings files land there. `root` is that folder.
class ScopedSettingsHome {
 public:
  explicit ScopedSettingsHome(const std::string& root) : root(root) {
    Save("XDG_CONFIG_HOME", xdg_);
    Save("HOME", home_);
    ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    ::setenv("HOME", root.c_str(), 1);
  }
  ~ScopedSettingsHome() {
    Restore("XDG_CONFIG_HOME", xdg_);
    Restore("HOME", home_);
  }
  ScopedSettingsHome(const ScopedSettingsHome&) = delete;
  ScopedSettingsHome& operator=(const ScopedSettingsHome&) = delete;

  const std::string root;

 private:
  using Saved = std::pair<bool, std::string>;
  static void Save(const char* name, Saved& saved) {
    const char* v = std::getenv(name);
    saved = {v != nullptr, v ? v : ""};
  }
  static void Restore(const char* name, const Saved& saved) {
    if (saved.first)
      ::setenv(name, saved.second.c_str(), 1);
    else
      ::unsetenv(name);
  }
  Saved xdg_, home_;
};

}  // namespace brv::test
