#pragma once
// What the main window's start-up, close and key handler need of the settings,
// the command registry and the key bindings. The defaults are the program's
// own (the registry values, the preferences file, the main window's bindings);
// a test may install hooks that record the calls.
#include <string>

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

// The hooks in use; never null.
SettingsHooks& Settings();
// Installs hooks (not owned); null restores the defaults.
void SetSettingsHooks(SettingsHooks* hooks);

}  // namespace brv
