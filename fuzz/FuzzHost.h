#pragma once
// Silent hosts for the fuzz targets: nothing is printed and nothing waits.
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "formats/Packing.h"
#include "model/Files.h"
#include "model/Host.h"

namespace brv::fuzz {

// Answers every message OK and cancels every dialog.
class SilentHost : public Host {
 public:
  int Message(const std::string&, const std::string&, int) override { return IDOK; }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::string BasePath() override { return "/nonexistent/"; }
};

// Answers every question Yes and every skin dialog with a file of an empty
// game folder of its own, made once, so that skins are looked up (and never
// found) without anything written per input. Installs itself.
class FuzzHost : public Host {
 public:
  FuzzHost() {
    char tmpl[] = "/tmp/bravik-fuzz-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) std::abort();
    folder = made;
    SetHost(this);
  }
  ~FuzzHost() override {
    SetHost(nullptr);
    ::rmdir(folder.c_str());
  }
  int Message(const std::string&, const std::string&, int buttons) override {
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
  }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return folder + "/skin.pcx"; }
  std::string BasePath() override { return folder + "/"; }
  // Under the game folder alone: the look-up beside a model climbs as many
  // folders as the skin name has, out of any folder made here, and a name of
  // many folders would cost a climb of file-system calls per input.
  std::optional<std::string> FindSkin(const std::string&, const std::string& skinName) override {
    return FindSkinFile(BasePath(), "", skinName);
  }

  // A model file path in the empty game folder; no file is there.
  std::string ModelPath(const char* leaf) const { return folder + "/" + leaf; }

  std::string folder;
};

// A sink that keeps the bytes a writer hands it.
struct MemorySink {
  std::vector<uint8_t> bytes;
  ByteSink Sink() {
    return [this](const std::vector<uint8_t>& b) {
      bytes = b;
      return true;
    };
  }
};

}  // namespace brv::fuzz
