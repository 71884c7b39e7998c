#pragma once
// Temporary: the few platform services the main window needs, until the
// platform layer provides them.
#include <QEvent>
#include <QImage>

#include <string>
#include <vector>

class QKeyEvent;
class QObject;
class TDIBitmap8;

namespace brv {

enum : int {
  UM_SKINSCHANGED = 0x2341,
  UM_FRAMECHANGED = 0x2342,
  UM_FILENAMECHANGED = 0x2343,
  UM_REDRAW = 0x2344,
  UM_STOPCAMERA = 0x2345,
  UM_SELECTIONCHANGED = 0x2347,
  UM_MODELCHANGED = 0x2348,
  UM_FRAMECOUNTCHANGED = 0x234B,
  UM_PALETTELOADED = 0x234D,
};
void SendMessage(QObject* receiver, int message);
void PostMessage(QObject* receiver, int message);

// Windows virtual-key code of a key event; 0 for an unknown key.
int VirtualKeyFromQt(const QKeyEvent& e);

std::string HomeFolder();
std::string ProgramFolder();
std::string SettingsFolder();
// A data file: the settings folder first, then the program folder, any case.
// Unfound: the program folder's path of the name.
std::string FindDataFile(const std::string& name);
// Where a data file is written (the settings folder, created on demand).
std::string SettingsFilePath(const std::string& name);

// The program's start arguments (element 0 the program).
const std::vector<std::string>& CommandLine();
void SetCommandLine(int argc, char** argv);

// Copies a bitmap into an image at (x, y) through its colour table.
void DrawDib(const TDIBitmap8& bitmap, QImage& target, int x, int y);

}  // namespace brv
