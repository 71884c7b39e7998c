/*
 * Supplies the fallback host and the switch between hosts. CurrentHost gives the host last passed
 * to SetHost, or the quiet one while that pointer is null, so an installed host must outlive its
 * use.
 */
#include "Host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/Files.h"

namespace brv {
namespace {

class QuietHost : public Host {
 public:
  int Message(const std::string& text, const std::string& caption, int buttons) override {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDNO;
    return IDOK;
  }
  std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::string BasePath() override { return DefaultBasePath(); }
};

QuietHost g_quiet;
Host* g_host = nullptr;

}  // namespace

// BasePath is virtual, so a host that overrides it alone also changes where skins are sought.
std::optional<std::string> Host::FindSkin(const std::string& modelPath, const std::string& skinName) {
  return FindSkinFile(BasePath(), modelPath, skinName);
}

std::string DefaultBasePath() {
  // A root home becomes empty, so the paths below do not start with "//".
  const std::string home = HomeFolder() == "/" ? "" : HomeFolder();
  for (const std::string& folder : {home + "/.yq2/baseq2/", home + "/.q2/baseq2/", home + "/.quake2/baseq2/",
                                    std::string("/usr/share/games/quake2/baseq2/")}) {
    // With an error code, a failed lookup moves on instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return folder;
  }
  return home + "/q2play/baseq2/";
}

Host& CurrentHost() { return g_host ? *g_host : g_quiet; }
void SetHost(Host* host) { g_host = host; }

}  // namespace brv
