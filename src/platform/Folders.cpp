#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/Files.h"

namespace brv {
namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string UnixName(const std::string& name) {
  std::string out = name;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

bool EqualNoCase(const QString& a, const std::string& b) {
  return a.compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::string ProgramFolder() {
  std::error_code ec;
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
  return std::filesystem::is_directory(SettingsFolder(), ec);
}

std::optional<std::string> FindDataFile(const std::string& name) {
  std::string unixName = UnixName(name);
  if (unixName.empty()) return std::nullopt;
  if (unixName[0] == '/') return FindFileNoCase(unixName);
  for (const std::string& folder : {SettingsFolder(), ProgramFolder()}) {
    if (auto found = ResolveInFolder(folder, unixName)) return found;
  }
  return std::nullopt;
}

std::string DataFileWritePath(const std::string& name) {
  if (!MakeSettingsFolder()) return {};
  std::string unixName = UnixName(name);
  if (!unixName.empty() && unixName[0] == '/') return unixName;
  if (auto existing = ResolveInFolder(SettingsFolder(), unixName)) return *existing;
  return SettingsFolder() + unixName;
}

Registry::Registry() : Registry(SettingsFolder() + "registry.ini") {}

Registry::Registry(const std::string& iniPath)
    : path_(iniPath),
      settings_(std::make_unique<QSettings>(QString::fromStdString(iniPath), QSettings::IniFormat)) {}

Registry::~Registry() {
  if (settings_->isWritable()) settings_->sync();
}

std::optional<std::string> Registry::StoredName(const std::string& name) const {
  if (settings_->contains(QString::fromStdString(name))) return name;
  for (const QString& key : settings_->allKeys())
    if (EqualNoCase(key, name)) return key.toStdString();
  return std::nullopt;
}

bool Registry::ValueExists(const std::string& name) const { return StoredName(name).has_value(); }

std::string Registry::ReadString(const std::string& name, const std::string& defaultValue) const {
  auto stored = StoredName(name);
  if (!stored) return defaultValue;
  QVariant value = settings_->value(QString::fromStdString(*stored));
  // An unquoted value with commas reads back as a list; it is one string here.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
  return value.toString().toStdString();
}

void Registry::WriteString(const std::string& name, const std::string& value) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  settings_->setValue(QString::fromStdString(StoredName(name).value_or(name)),
                      QString::fromStdString(value));
}

bool Registry::Flush() {
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace brv
