#pragma once
// The one seam through which the GUI-free core speaks to the user and reads the
// little of the editor's state it needs. The program installs a host built on
// the platform layer; tests install a RecordingHost (tests/support).
#include <optional>
#include <string>

namespace brv {

// Windows button sets and results, as the program's dialogs use them.
enum MessageButtons { MB_OK = 0, MB_OKCANCEL = 1, MB_YESNOCANCEL = 3, MB_YESNO = 4 };
// Added to a button set: the box shows the question icon.
constexpr int MB_ICONQUESTION = 0x20;
// The button set of a set with an icon added.
constexpr int MessageButtonSet(int buttons) { return buttons & 0x0F; }
enum MessageResult { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct FileDialogRequest {
  bool save = false;            // a save dialog; otherwise an open dialog
  std::string title;            // empty: the platform's default
  std::string filter;           // Windows form: "PCX Files (*.PCX)|*.PCX"
  std::string initialDir;
  std::string defaultExt;       // without the dot, e.g. "PCX"
  std::string fileName;         // initial file name
  bool overwritePrompt = false;
};

// A progress bar handed to a long write (0 to 100).
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetPosition(int percent) = 0;
};

// A caption control handed to a long write (the name of the frame being written).
class CaptionSink {
 public:
  virtual ~CaptionSink() = default;
  virtual void SetCaption(const std::string& text) = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  // Shows a message box owned by the application; returns a MessageResult.
  virtual int Message(const std::string& text, const std::string& caption, int buttons = MB_OK) = 0;
  // Shows an open or save dialog; nothing when the user cancels.
  virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
  // The game folder that skin names are relative to, ending in '/'.
  virtual std::string BasePath() = 0;
  // The image file of a skin that the model file at modelPath names (empty
  // when the model comes from no file): by default FindSkinFile under
  // BasePath() and beside the model. Nothing when it cannot be found.
  virtual std::optional<std::string> FindSkin(const std::string& modelPath, const std::string& skinName);
};

// The game folder (ending in '/') when none is stored: the first that exists
// of those the game's Linux ports use, ~/.yq2/baseq2/, ~/.q2/baseq2/,
// ~/.quake2/baseq2/ and /usr/share/games/quake2/baseq2/; else ~/q2play/baseq2/.
std::string DefaultBasePath();

// The host in use. Until one is installed a quiet host answers: messages go to
// standard error and are answered OK / No, dialogs are cancelled.
Host& CurrentHost();
// Installs a host (not owned); null restores the quiet host.
void SetHost(Host* host);

// Shorthands for the core's code.
inline int Message(const std::string& text, const std::string& caption, int buttons = MB_OK) {
  return CurrentHost().Message(text, caption, buttons);
}

}  // namespace brv
