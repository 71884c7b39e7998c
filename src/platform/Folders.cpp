/*
 * Locates the program's data files on Linux and keeps its settings as the lines of an INI file. A
 * name from the caller has its backslashes turned into slashes and is then looked up in the
 * settings folder, the folder of the executable, or both in that order; writes go to the settings
 * folder unless the name is absolute. A Registry reads its file when constructed, along with a
 * second one that answers for values the first lacks. WriteString changes lines and entries
 * together in memory, and Flush or the destructor puts the lines on disk.
 */
#include "platform/Folders.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/Files.h"

namespace brv {
namespace {

// An empty folder becomes "/", so the result can be followed by a file name in every case.
std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string UnixName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

}  // namespace

std::string ProgramFolder() {
  std::error_code ec;
  // On Linux this link names the running executable. When it cannot be read, the current folder
  // stands in for the program folder.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return WithSlash(std::filesystem::current_path(ec).string());
  return WithSlash(exe.parent_path().string());
}

std::string SettingsFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // XDG says a relative value is to be ignored.
  if (xdg && xdg[0] == '/') return WithSlash(xdg) + "bravik/";
  return WithSlash(HomeFolder()) + ".config/bravik/";
}

bool MakeSettingsFolder() {
  std::error_code ec;
  std::filesystem::create_directories(SettingsFolder(), ec);
  // The folder itself is tested, because create_directories also returns false when there was
  // nothing left to create.
  return std::filesystem::is_directory(SettingsFolder(), ec);
}

namespace {

std::optional<std::string> FindDataFileIn(const std::string& folder, const std::string& name) {
  std::string unixName = UnixName(name);
  if (unixName.empty()) return std::nullopt;
  // The folder plays no part for an absolute name, so FindSettingsFile and FindProgramFile give
  // the same answer for one.
  if (unixName[0] == '/') return FindFileNoCase(unixName);
  return ResolveInFolder(folder, unixName);
}

}  // namespace

std::optional<std::string> FindSettingsFile(const std::string& name) { return FindDataFileIn(SettingsFolder(), name); }

std::optional<std::string> FindProgramFile(const std::string& name) { return FindDataFileIn(ProgramFolder(), name); }

std::optional<std::string> FindDataFile(const std::string& name) {
  if (auto found = FindSettingsFile(name)) return found;
  return FindProgramFile(name);
}

std::string DataFileWritePath(const std::string& name) {
  std::string unixName = UnixName(name);
  // An absolute name is written where it points, under the spelling of the
  // file it was read from, so the file read is the file written.
  if (!unixName.empty() && unixName[0] == '/') return FindFileNoCase(unixName).value_or(unixName);
  if (!MakeSettingsFolder()) return {};
  // Only the settings folder is searched. A file that so far exists just beside the program gets
  // its written copy here, and from then on FindDataFile finds that copy first.
  if (auto existing = ResolveInFolder(SettingsFolder(), unixName)) return *existing;
  return SettingsFolder() + unixName;
}

std::optional<std::vector<uint8_t>> ReadSettingsFileBytes(const std::string& path) {
  if (path.empty() || !IsRegularFile(path)) return std::nullopt;
  std::error_code ec;
  uintmax_t size = std::filesystem::file_size(path, ec);
  // A file of exactly 16777216 bytes (16 << 20) still passes; with one byte more it is refused
  // before it is read.
  if (ec || size > kMaxSettingsFileSize) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
  // It may have grown between the two looks.
  if (bytes && bytes->size() > kMaxSettingsFileSize) return std::nullopt;
  return bytes;
}

Registry::Registry()
    : Registry(FindFileNoCase(SettingsFolder() + "registry.ini").value_or(SettingsFolder() + "registry.ini"),
               FindFileNoCase(ProgramFolder() + "registry.ini").value_or(std::string())) {}

namespace {

std::string Trimmed(const std::string& s) {
  // For "  a b " b is 2 and e is 4, so the three characters "a b" are kept. Blanks alone give an
  // empty string.
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::string IniLine(const std::string& name, const std::string& value) {
  // Blanks at either end, or quotes around, would be lost when read back.
  bool quote = !value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' ||
                                  value.back() == '\t' || (value.front() == '"' && value.back() == '"'));
  // Parse takes off one pair of quotes, so a value that has quotes of its own gets a second pair
  // here and comes back unchanged.
  return name + "=" + (quote ? "\"" + value + "\"" : value);
}

// The file's lines and values; nothing when there is a file that cannot be
// read (or is larger than any registry file), which is then not written over.
std::optional<Registry::IniFile> ReadIni(const std::string& path) {
  std::error_code ec;
  // A missing file counts as an empty one, which lets a later Flush create it.
  if (path.empty() || !std::filesystem::exists(path, ec)) return Registry::IniFile();
  std::optional<std::vector<uint8_t>> bytes = ReadSettingsFileBytes(path);
  if (!bytes) return std::nullopt;
  return Registry::IniFile::Parse(std::string(bytes->begin(), bytes->end()));
}

// A value name as the names are compared, without regard to case.
QString NameKey(const std::string& name) { return QString::fromStdString(name).toCaseFolded(); }

}  // namespace

Registry::IniFile Registry::IniFile::Parse(const std::string& text) {
  IniFile ini;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Flush ends its lines with '\n' alone, so a file with CRLF line ends is written back with
    // plain ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines.push_back(line);
    // After a final line break start equals the size of the text and the loop ends. No empty last
    // line is added, so a file does not grow each time it is rewritten.
    start = end + 1;
  }
  bool general = true;
  // Each name's entry, so that a file of many lines is read in one pass.
  QHash<QString, size_t> index;
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    std::string t = Trimmed(ini.lines[i]);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t[0] == '[') {
      size_t close = t.find(']');
      // A header without its closing bracket also ends the section: the lines under it are kept
      // but give no values.
      general = close != std::string::npos && SameName(t.substr(1, close - 1), "General");
      continue;
    }
    size_t eq = t.find('=');
    if (!general || eq == std::string::npos) continue;
    std::string name = Trimmed(t.substr(0, eq));
    std::string value = Trimmed(t.substr(eq + 1));
    // The size test keeps a lone quote character from being taken for a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (name.empty()) continue;
    // A name given twice: the later line holds.
    const QString key = NameKey(name);
    if (auto it = index.constFind(key); it != index.constEnd()) {
      // The entry moves to the later line but keeps the first spelling of the name. WriteString
      // then changes the line that wins at the next reading.
      ini.entries[*it] = {ini.entries[*it].name, value, i};
    } else {
      index.insert(key, ini.entries.size());
      ini.entries.push_back({name, value, i});
    }
  }
  return ini;
}

const Registry::IniFile::Entry* Registry::IniFile::Find(const std::string& name) const {
  for (const Entry& e : entries)
    if (SameName(e.name, name)) return &e;
  return nullptr;
}

Registry::Registry(const std::string& iniPath, const std::string& fallbackIniPath) : path_(iniPath) {
  std::optional<IniFile> file = ReadIni(iniPath);
  readable_ = file.has_value();
  if (file) file_ = std::move(*file);
  // A fallback that cannot be read counts as empty and does not block writing, since fallback_ is
  // never written.
  if (!fallbackIniPath.empty() && fallbackIniPath != iniPath) fallback_ = ReadIni(fallbackIniPath).value_or(IniFile());
}

Registry::~Registry() {
  if (dirty_) Flush();
}

bool Registry::ValueExists(const std::string& name) const { return file_.Find(name) || fallback_.Find(name); }

std::string Registry::ReadString(const std::string& name, const std::string& defaultValue) const {
  if (const IniFile::Entry* e = file_.Find(name)) return e->value;
  if (const IniFile::Entry* e = fallback_.Find(name)) return e->value;
  return defaultValue;
}

bool Registry::WriteString(const std::string& name, const std::string& value) {
  if (value.find_first_of("\r\n") != std::string::npos || name.empty()) return false;
  for (IniFile::Entry& e : file_.entries) {
    if (!SameName(e.name, name)) continue;
    // The stored name keeps its spelling.
    e.value = value;
    // Flush writes only the lines and ReadString looks only at the entries, so both have to change
    // together.
    file_.lines[e.line] = IniLine(e.name, value);
    dirty_ = true;
    return true;
  }
  // A new value goes after the last one of the section, which is made when
  // the file has none.
  size_t at = 0;
  for (const IniFile::Entry& e : file_.entries) at = std::max(at, e.line + 1);
  if (file_.entries.empty()) {
    auto header = std::find_if(file_.lines.begin(), file_.lines.end(),
                               [](const std::string& l) { return SameName(Trimmed(l), "[General]"); });
    if (header == file_.lines.end()) {
      file_.lines.push_back("[General]");
      at = file_.lines.size();
    } else {
      at = static_cast<size_t>(header - file_.lines.begin()) + 1;
    }
  }
  file_.lines.insert(file_.lines.begin() + static_cast<ptrdiff_t>(at), IniLine(name, value));
  for (IniFile::Entry& e : file_.entries)
    if (e.line >= at) ++e.line;
  file_.entries.push_back({name, value, at});
  dirty_ = true;
  return true;
}

bool Registry::Flush() {
  if (!readable_) return false;
  std::string text;
  for (const std::string& line : file_.lines) text += line + "\n";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (!WriteFileAtomic(path_, text)) return false;
  // After a failed write dirty_ stays as it was, so pending values are tried again by the
  // destructor.
  dirty_ = false;
  return true;
}

}  // namespace brv
