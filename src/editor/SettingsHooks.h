#pragma once
// What the main window's start-up, close and key handler need of the settings,
// the command registry and the key bindings. The defaults are the program's
// own (the registry values, the preferences file, the main window's bindings);
// a test may install hooks that record the calls.
#include <string>

class QKeyEvent;
class TMainForm;

namespace brv {

class SettingsHooks {
 public:
  virtual ~SettingsHooks() = default;
  // Data-file names, preferences file, command registry, key file, shortcuts.
  virtual void LoadSettings(TMainForm& form);
  // Data-file names and preferences file.
  virtual void SaveSettings(TMainForm& form);
  // The name the key bindings were read from (the registry's "KeyFile").
  virtual std::string KeyFileName(TMainForm& form);
  // Writes the key bindings to the path (the close sequence passes the
  // settings folder's file of KeyFileName, so they go back where they came from).
  virtual void SaveKeyFile(TMainForm& form, const std::string& path);
  // Dispatches a key in a section ("Main", "Skin"); true when a command ran.
  virtual bool DispatchKey(TMainForm& form, const std::string& section, int key, bool ctrl, bool alt,
                           bool shift);
};

// Whether a key that holds Alt is bound in the section ("Main", "Skin") of
// the main window's list. Alt with a letter is also the menu bar's way into
// the menu of that letter; a bound key is the binding's, so a window lets
// such a key go on to its key handler instead.
bool KeyBoundWithAlt(TMainForm& form, const std::string& section, const QKeyEvent& event);

// The hooks in use; never null.
SettingsHooks& Settings();
// Installs hooks (not owned); null restores the defaults.
void SetSettingsHooks(SettingsHooks* hooks);

}  // namespace brv
