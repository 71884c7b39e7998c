/*
 * Carries the data-file names between the registry, the settings window's fields and the palette,
 * light and paint globals. Loading resolves each name to a stored value or a default, then reads
 * the preferences file, builds the command list and applies the key bindings. Saving writes the
 * names back and then the preferences file.
 */
#include "commands/RegistrySettings.h"

#include <QLineEdit>

#include "commands/Actions.h"
#include "commands/KeyBindings.h"
#include "commands/Preferences.h"
#include "commands/Settings.h"
#include "editor/Main.h"
#include "platform/Folders.h"

namespace {

std::string FieldOr(const QLineEdit* field, const char* fallback) {
  std::string name = field ? field->text().toStdString() : std::string();
  return name.empty() ? fallback : name;
}

// An empty string counts as no value, so an empty "PalFile" yields QUAKE2.PAL.
std::string ValueOr(const brv::Registry& registry, const char* name, const char* fallback) {
  std::string value = registry.ReadString(name);
  return value.empty() ? fallback : value;
}

}  // namespace

std::string KeyFileNameInUse() {
  return FieldOr(SettingsForm ? SettingsForm->KeyboardEdit : nullptr, brv::kDefaultKeyFile);
}

std::string PrefFileNameInUse() {
  return FieldOr(SettingsForm ? SettingsForm->PrefEdit : nullptr, brv::kDefaultCfgFile);
}

// The windows must exist before this runs: the preferences reader skips the placement of a window
// whose pointer is still null.
void LoadSettings(TMainForm& form) {
  std::string keyFile, cfgFile;
  {
    brv::Registry registry;
    keyFile = ValueOr(registry, "KeyFile", brv::kDefaultKeyFile);
    cfgFile = ValueOr(registry, "CFGFile", brv::kDefaultCfgFile);
    PalFileName = ValueOr(registry, "PalFile", "QUAKE2.PAL");
    LightFileName = ValueOr(registry, "LightFile", "QUAKE2.LIG");
    PaintFileName = ValueOr(registry, "PaintFile", "QUAKE2.PAI");
  }
  if (SettingsForm) {
    SettingsForm->PrefEdit->setText(QString::fromStdString(cfgFile));
    SettingsForm->KeyboardEdit->setText(QString::fromStdString(keyFile));
  }
  // Both files may be missing: the program then runs with its defaults and
  // no bindings.
  if (std::optional<std::string> path = brv::FindDataFile(cfgFile)) LoadConfigFile(*path);
  // Runs even without a key file, since ApplyAll below is called either way.
  BuildActionList();
  form.FCommands.Registry = &ActionList;
  if (std::optional<std::string> path = brv::FindDataFile(keyFile)) form.FCommands.LoadFromFile(*path);
  form.FCommands.ApplyAll();
}

void SaveSettings(TMainForm&) {
  // The raw field text is stored, so a cleared field is saved empty and ValueOr turns it into the
  // default at the next load.
  std::string prefName = SettingsForm ? SettingsForm->PrefEdit->text().toStdString() : brv::kDefaultCfgFile;
  std::string keyName = SettingsForm ? SettingsForm->KeyboardEdit->text().toStdString() : brv::kDefaultKeyFile;
  {
    brv::Registry registry;
    registry.WriteString("KeyFile", keyName);
    registry.WriteString("CFGFile", prefName);
    registry.WriteString("PalFile", PalFileName);
    registry.WriteString("LightFile", LightFileName);
    registry.WriteString("PaintFile", PaintFileName);
    // A registry that cannot be written is not reported; the preferences
    // are written all the same.
    registry.Flush();
  }
  // Takes the name with its fallback, not prefName: with the field cleared this writes BRV.CFG,
  // the name the next load will arrive at.
  std::string path = brv::DataFileWritePath(PrefFileNameInUse());
  if (!path.empty()) SaveConfigFile(path);
}
