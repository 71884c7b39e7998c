/*
 * Bridges the forms to desktop services through Qt: dropped URLs become local paths, targets
 * become URLs to open, and font names become usable fonts.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QMimeData>
#include <QUrl>

namespace brv {

std::vector<std::string> DroppedFilePaths(const QMimeData* data) {
  std::vector<std::string> paths;
  if (!data || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths.push_back(url.toLocalFile().toStdString());
  return paths;
}

bool HasDroppedFiles(const QMimeData* data) { return !DroppedFilePaths(data).empty(); }

bool ShellOpen(const std::string& target) {
  if (target.empty()) return false;
  QString text = QString::fromStdString(target);
  // A leading slash makes a file URL; other text needs a scheme of its own. So "/docs/a.txt" is
  // opened, while "docs/a.txt" has no scheme and gives false below.
  QUrl url = text.startsWith('/') ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::TolerantMode);
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

QFont FormFont(const std::string& family, int pointSize, bool bold, bool italic) {
  QString name = QString::fromStdString(family);
  bool windowsSans = name.compare("Arial", Qt::CaseInsensitive) == 0 ||
                     name.compare("MS Sans Serif", Qt::CaseInsensitive) == 0;
  // Only a missing family is replaced; an installed Arial is kept. Other families pass unchanged,
  // leaving any substitution to Qt.
  if (windowsSans && !QFontDatabase::hasFamily(name))
    name = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  QFont font(name, pointSize);
  if (windowsSans) font.setStyleHint(QFont::SansSerif);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace brv
