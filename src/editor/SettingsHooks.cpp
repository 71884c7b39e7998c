#include "editor/SettingsHooks.h"

#include "commands/RegistrySettings.h"
#include "editor/Main.h"

namespace brv {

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

namespace {
SettingsHooks gDefaultHooks;
SettingsHooks* gHooks = nullptr;
}  // namespace

SettingsHooks& Settings() { return gHooks ? *gHooks : gDefaultHooks; }

void SetSettingsHooks(SettingsHooks* hooks) { gHooks = hooks; }

}  // namespace brv
