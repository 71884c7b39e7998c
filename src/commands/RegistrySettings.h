#pragma once
// The registry values that name the program's data files, read at the
// start-up together with the preferences file, the command registry and the
// key file, and written back with the preferences file at the close and when
// the settings are confirmed.
#include <string>

class TMainForm;

// The names, the preferences file, the command registry, the key file and
// the shortcuts of the bound menu items; the first step of the start-up.
void LoadSettings(TMainForm& form);
// The names and the preferences file.
void SaveSettings(TMainForm& form);

// The key-file and preferences-file names in use: the settings window's two
// fields, the defaults where they are empty.
std::string KeyFileNameInUse();
std::string PrefFileNameInUse();

namespace brv {
// The registry's value names and their defaults.
inline constexpr const char* kDefaultKeyFile = "BRV.KEY";
inline constexpr const char* kDefaultCfgFile = "BRV.CFG";
}  // namespace brv
