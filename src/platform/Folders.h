#pragma once
// Where the program's files live: the program folder (beside the executable,
// holding the shipped data), the settings folder (everything the program
// writes), and the registry key "Software\Bravik\" as an INI file there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brv {

// The folder of the running executable, ending in '/'.
std::string ProgramFolder();
// $XDG_CONFIG_HOME/bravik/ or ~/.config/bravik/, ending in '/'. Not created.
std::string SettingsFolder();
// Creates the settings folder when it is missing; false when that fails.
bool MakeSettingsFolder();

// A data or settings file by its Windows name (backslashes are separators,
// case is ignored): first in the settings folder, then in the program folder.
// An absolute name is looked up as it is. Nothing when not found.
std::optional<std::string> FindDataFile(const std::string& name);
// The same in one of the two folders alone.
std::optional<std::string> FindSettingsFile(const std::string& name);
std::optional<std::string> FindProgramFile(const std::string& name);
// Where a data or settings file of that name is written: in the settings
// folder (created if needed), under the spelling of an existing file there
// whose name differs only in case. Empty when the folder cannot be made.
// An absolute name stays where it points, under the spelling of an existing
// file there.
std::string DataFileWritePath(const std::string& name);

// The largest settings file read (key file, preferences file, registry.ini):
// real ones are a few kilobytes.
constexpr uint64_t kMaxSettingsFileSize = 16u << 20;
// A whole settings file; nothing when it cannot be read or is larger than
// kMaxSettingsFileSize (its size is checked before it is read).
std::optional<std::vector<uint8_t>> ReadSettingsFileBytes(const std::string& path);

// The registry key "Software\Bravik\" with its string values, kept as
// registry.ini in the settings folder (or in the given file). A value the
// settings folder's file lacks is read from a registry.ini beside the
// program, as every settings file is; writes go to the settings folder only.
//
// Values are taken as they stand in the file, so that a hand-edited name
// keeps its backslashes and semicolons: everything after the first '=' up
// to the end of the line, blanks around it dropped; a value in double
// quotes keeps its blanks (the quotes are not part of it). Only the section
// [General] (and lines before any section) holds values; lines starting
// with ';' or '#' are comments. Writing keeps the file's other lines. A
// file that cannot be read, or is larger than kMaxSettingsFileSize, gives no
// values and is not written over.
class Registry {
 public:
  Registry();
  explicit Registry(const std::string& iniPath, const std::string& fallbackIniPath = {});
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // Value names are matched without regard to case, as in the registry.
  bool ValueExists(const std::string& name) const;
  std::string ReadString(const std::string& name, const std::string& defaultValue = {}) const;
  // The file is written by Flush or at destruction, creating the settings
  // folder when needed. A value with a line break cannot be kept in the
  // file and is refused (false; the value stays as it was).
  bool WriteString(const std::string& name, const std::string& value);
  // Writes pending values; false when the file could not be written.
  bool Flush();

  const std::string& Path() const { return path_; }

  // The lines of an INI file and its values as this class reads them.
  struct IniFile {
    std::vector<std::string> lines;
    struct Entry {
      std::string name;
      std::string value;
      size_t line;  // index into lines
    };
    std::vector<Entry> entries;
    static IniFile Parse(const std::string& text);
    const Entry* Find(const std::string& name) const;
  };

 private:
  std::string path_;
  IniFile file_;
  IniFile fallback_;
  // False when the settings folder's file is there but could not be read:
  // it is then not written over.
  bool readable_ = true;
  bool dirty_ = false;
};

}  // namespace brv
