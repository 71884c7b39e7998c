#include "platform/Folders.h"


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

namespace {

std::optional<std::string> FindDataFileIn(const std::string& folder, const std::string& name) {
  std::string unixName = UnixName(name);
  if (unixName.empty()) return std::nullopt;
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
  if (auto existing = ResolveInFolder(SettingsFolder(), unixName)) return *existing;
  return SettingsFolder() + unixName;
}

Registry::Registry()
    : Registry(FindFileNoCase(SettingsFolder() + "registry.ini").value_or(SettingsFolder() + "registry.ini"),
               FindFileNoCase(ProgramFolder() + "registry.ini").value_or(std::string())) {}

Registry::Registry(const std::string& iniPath, const std::string& fallbackIniPath)
    : path_(iniPath),
      settings_(std::make_unique<QSettings>(QString::fromStdString(iniPath), QSettings::IniFormat)) {
  if (!fallbackIniPath.empty() && fallbackIniPath != iniPath)
    fallback_ = std::make_unique<QSettings>(QString::fromStdString(fallbackIniPath), QSettings::IniFormat);
}

Registry::~Registry() {
  if (settings_->isWritable()) settings_->sync();
}

namespace {

// The key under which a value name is stored, matched without regard to case.
std::optional<QString> StoredName(const QSettings* settings, const std::string& name) {
  if (!settings) return std::nullopt;
  QString exact = QString::fromStdString(name);
  if (settings->contains(exact)) return exact;
  for (const QString& key : settings->allKeys())
    if (EqualNoCase(key, name)) return key;
  return std::nullopt;
}

}  // namespace

bool Registry::ValueExists(const std::string& name) const {
  return StoredName(settings_.get(), name) || StoredName(fallback_.get(), name);
}

std::string Registry::ReadString(const std::string& name, const std::string& defaultValue) const {
  const QSettings* from = settings_.get();
  auto stored = StoredName(from, name);
  if (!stored) stored = StoredName(from = fallback_.get(), name);
  if (!stored) return defaultValue;
  QVariant value = from->value(*stored);
  // An unquoted value with commas reads back as a list; it is one string here.
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(',').toStdString();
  return value.toString().toStdString();
}

void Registry::WriteString(const std::string& name, const std::string& value) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  settings_->setValue(StoredName(settings_.get(), name).value_or(QString::fromStdString(name)),
                      QString::fromStdString(value));
}

bool Registry::Flush() {
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

}  // namespace brv
