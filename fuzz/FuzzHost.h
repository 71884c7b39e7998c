#pragma once
// A silent host for the fuzz targets: every question is answered Yes, every
// file dialog with a skin file in the target's own temporary folder, which
// also serves as the game folder.
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "model/Host.h"

namespace brv::fuzz {

// Answers every message OK and cancels every dialog, without printing.
class SilentHost : public Host {
 public:
  int Message(const std::string&, const std::string&, int) override { return IDOK; }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::string BasePath() override { return "/nonexistent/"; }
};

class FuzzHost : public Host {
 public:
  FuzzHost() {
    char tmpl[] = "/tmp/bravik-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    folder = made ? made : "/tmp";
    SetHost(this);
  }
  ~FuzzHost() override {
    SetHost(nullptr);
    for (const char* leaf : {"/in.md2", "/out.md2", "/in.mdl", "/out.mdl"}) ::unlink((folder + leaf).c_str());
    ::rmdir(folder.c_str());
  }
  int Message(const std::string&, const std::string&, int buttons) override {
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
  }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return folder + "/skin.pcx"; }
  std::string BasePath() override { return folder + "/"; }

  std::string folder;
};

}  // namespace brv::fuzz
