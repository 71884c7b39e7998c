#include "Host.h"

#include <cstdio>
#include <cstdlib>

#include "model/Files.h"

namespace brv {
namespace {

std::string HomeBasePath() {
  const char* home = std::getenv("HOME");
  std::string base = home && *home ? home : ".";
  return base + "/q2play/baseq2/";
}

class QuietHost : public Host {
 public:
  int Message(const std::string& text, const std::string& caption, int buttons) override {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDNO;
    return IDOK;
  }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::string BasePath() override { return HomeBasePath(); }
};

QuietHost g_quiet;
Host* g_host = nullptr;

}  // namespace

std::optional<std::string> Host::FindSkin(const std::string& modelPath, const std::string& skinName) {
  return FindSkinFile(BasePath(), modelPath, skinName);
}

Host& CurrentHost() { return g_host ? *g_host : g_quiet; }
void SetHost(Host* host) { g_host = host; }

}  // namespace brv
