#include "editor/SettingsHooks.h"

#include "editor/Main.h"

namespace brv {

void SettingsHooks::LoadSettings(TMainForm&) {
  if (PalFileName.empty()) PalFileName = "QUAKE2.PAL";
  if (LightFileName.empty()) LightFileName = "QUAKE2.LIG";
  if (PaintFileName.empty()) PaintFileName = "QUAKE2.PAI";
}

void SettingsHooks::SaveSettings(TMainForm&) {}

std::string SettingsHooks::KeyFileName(TMainForm&) { return "BRV.KEY"; }

void SettingsHooks::SaveKeyFile(TMainForm&, const std::string&) {}

bool SettingsHooks::DispatchKey(TMainForm&, const std::string&, int, bool, bool, bool) { return false; }

namespace {
SettingsHooks gDefaultHooks;
SettingsHooks* gHooks = nullptr;
}  // namespace

SettingsHooks& Settings() { return gHooks ? *gHooks : gDefaultHooks; }

void SetSettingsHooks(SettingsHooks* hooks) { gHooks = hooks; }

}  // namespace brv
