#pragma once
// The core's host on the platform layer: the core's messages and file dialogs
// go to the same message box and file dialog functions as the GUI's, and the
// base folder is the editor's BasePath, handed in through SetBasePath.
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
  std::string BasePath() override { return basePath_; }

  void SetBasePath(const std::string& path) { basePath_ = path; }

 private:
  Host* previous_;
  std::string basePath_;
};

}  // namespace brv
