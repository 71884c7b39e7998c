#include "editor/PlatformStandIn.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "model/Files.h"
#include "render/DIBitmap8.h"

namespace brv {

namespace {
class MessageEvent : public QEvent {
 public:
  explicit MessageEvent(int m) : QEvent(static_cast<QEvent::Type>(m)) {}
};
std::vector<std::string>& Args() {
  static std::vector<std::string> args;
  return args;
}
}  // namespace

void SendMessage(QObject* receiver, int message) {
  MessageEvent e(message);
  QCoreApplication::sendEvent(receiver, &e);
}

void PostMessage(QObject* receiver, int message) { QCoreApplication::postEvent(receiver, new MessageEvent(message)); }

int VirtualKeyFromQt(const QKeyEvent& e) {
  int k = e.key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (k - Qt::Key_0);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 0x70 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    default: return 0;
  }
}

std::string HomeFolder() {
  const char* h = std::getenv("HOME");
  std::string s = h ? h : "";
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string ProgramFolder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string s = ec ? std::string("./") : p.parent_path().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string SettingsFolder() {
  const char* x = std::getenv("XDG_CONFIG_HOME");
  std::string base = (x && *x) ? std::string(x) : HomeFolder() + ".config";
  if (base.back() != '/') base += '/';
  return base + "bravik/";
}

std::string FindDataFile(const std::string& name) {
  if (auto p = FindFileNoCase(SettingsFolder() + name)) return *p;
  if (auto p = FindFileNoCase(ProgramFolder() + name)) return *p;
  return ProgramFolder() + name;
}

std::string SettingsFilePath(const std::string& name) {
  std::error_code ec;
  std::filesystem::create_directories(SettingsFolder(), ec);
  if (auto p = FindFileNoCase(SettingsFolder() + name)) return *p;
  return SettingsFolder() + name;
}

const std::vector<std::string>& CommandLine() { return Args(); }

void SetCommandLine(int argc, char** argv) {
  Args().assign(argv, argv + argc);
}

void DrawDib(const TDIBitmap8& b, QImage& target, int x0, int y0) {
  if (!b.bits || !b.colors) return;
  for (int y = 0; y < b.height; ++y) {
    int ty = y0 + y;
    if (ty < 0 || ty >= target.height()) continue;
    auto* line = reinterpret_cast<QRgb*>(target.scanLine(ty));
    const uint8_t* src = b.PixelAddress(0, y);
    for (int x = 0; x < b.width; ++x) {
      int tx = x0 + x;
      if (tx < 0 || tx >= target.width()) continue;
      const RGBQuad& c = b.colors[src[x]];
      line[tx] = qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
  }
}

}  // namespace brv
