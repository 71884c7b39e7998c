#pragma once
// The core's host on the platform layer: the core's messages and file dialogs
// go to the same message box and file dialog functions as the GUI's, and the
// base folder is the editor's BasePath, handed in through SetBasePath or read
// at each call from a source that SetBasePathSource installs.
#include <functional>
#include <utility>
#include <string>

#include "model/Host.h"

namespace brv {

class PlatformHost : public Host {
 public:
  // Installs itself as the core's host; the previous one returns on destruction.
  PlatformHost();
  ~PlatformHost() override;
  PlatformHost(const PlatformHost&) = delete;
  PlatformHost& operator=(const PlatformHost&) = delete;

  int Message(const std::string& text, const std::string& caption, int buttons) override;
  std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
  std::string BasePath() override { return source_ ? source_() : basePath_; }

  // A fixed base folder (ending in '/'); drops a source set before.
  void SetBasePath(const std::string& path) {
    basePath_ = path;
    source_ = nullptr;
  }
  // The base folder read anew at each call, so later changes of the editor's
  // own variable (preferences, settings window) reach the core.
  void SetBasePathSource(std::function<std::string()> source) { source_ = std::move(source); }

 private:
  Host* previous_;
  std::string basePath_;
  std::function<std::string()> source_;
};

}  // namespace brv
