/*
 * Routes the settings, key file and key dispatch calls through one replaceable object. Settings()
 * gives the installed hooks or, while none are installed, the static default ones, whose methods
 * forward to the global functions and to the form's FCommands.
 */
#include "editor/SettingsHooks.h"

#include "commands/RegistrySettings.h"
#include "editor/Main.h"
#include "platform/Keys.h"

namespace brv {

// The leading :: is needed: without it the name would find this member, which would call itself
// without end.
void SettingsHooks::LoadSettings(TMainForm& form) { ::LoadSettings(form); }

void SettingsHooks::SaveSettings(TMainForm& form) { ::SaveSettings(form); }

std::string SettingsHooks::KeyFileName(TMainForm&) { return KeyFileNameInUse(); }

void SettingsHooks::SaveKeyFile(TMainForm& form, const std::string& path) { form.FCommands.SaveToFile(path); }

bool SettingsHooks::DispatchKey(TMainForm& form, const std::string& section, int key, bool ctrl, bool alt,
                                bool shift) {
  // Codes beyond 16 bits name no key.
  if (key <= 0 || key > 0xFFFF) return false;
  return form.FCommands.Dispatch(static_cast<uint16_t>(key), ctrl, alt, shift, section) != 0;
}

bool KeyBoundWithAlt(TMainForm& form, const std::string& section, const QKeyEvent& event) {
  KeyPress k = KeyPressFromEvent(event);
  // The cheap tests on the key come first, so the bindings are searched only for a real key with
  // Alt held.
  return k.alt && k.key != 0 && form.FCommands.FindByKey(k.key, section, k.ctrl, k.alt, k.shift) != nullptr;
}

namespace {
SettingsHooks gDefaultHooks;
SettingsHooks* gHooks = nullptr;
}  // namespace

SettingsHooks& Settings() { return gHooks ? *gHooks : gDefaultHooks; }

void SetSettingsHooks(SettingsHooks* hooks) { gHooks = hooks; }

}  // namespace brv
