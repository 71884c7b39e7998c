/*
 * Asks the user for file names through Qt's dialog, or through an installed answerer that takes
 * its place. Options with a Windows-style filter string go in; RunRealDialog turns the filter into
 * Qt patterns that ignore case and picks an existing start folder. Whichever source answers,
 * ShowFileDialog trims the result to one path unless several are allowed, and adds the default
 * extension. An empty list means that nothing was chosen.
 */
#include "platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <utility>

namespace brv {
namespace {

// Holds the one answerer shared by the whole program; while it is empty, the real dialog is used.
FileDialogAnswerer& Answerer() {
  static FileDialogAnswerer answerer;
  return answerer;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Empty parts are kept, so positions stay meaningful: "a||b" gives three parts, and an empty
// string gives one empty part.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = s.find(sep, start);
    parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// Compares the whole name, ignoring case. With "*.md2" and "a.b.md2", the star first takes
// nothing, then grows by one character at each mismatch: ".b" fails against ".m", and the match
// succeeds once the star holds "a.b".
bool WildcardMatch(const char* pattern, const char* name) {
  // Iterative * and ? matching with backtracking to the last star.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '?' ||
        (*pattern && *pattern != '*' &&
         std::tolower(static_cast<unsigned char>(*pattern)) ==
             std::tolower(static_cast<unsigned char>(*name)))) {
      ++pattern;
      ++name;
    } else if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (star) {
      // Lets the last star take one more character and retries from there. An earlier star never
      // needs another try, because a later one can take up whatever it would have.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// "*.md2" as "*.[mM][dD]2", so Qt's dialog matches it in any case.
QString AnyCasePattern(const std::string& pattern) {
  // In Windows filters "*.*" means any file, but as a plain wildcard it would miss names without a
  // dot. FilterMatches makes the same exception.
  if (pattern == "*.*") return QStringLiteral("*");
  QString out;
  for (char c : pattern) {
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      out += '[';
      out += QChar(std::tolower(u));
      out += QChar(std::toupper(u));
      out += ']';
    } else {
      out += QChar(u);
    }
  }
  return out;
}

std::vector<std::string> RunRealDialog(const FileDialogOptions& o) {
  // Widgets need a QApplication. Without one the result is the same as for a cancelled dialog.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(o.title),
                     QString::fromStdString(DialogStartFolder(o.initialDir)));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Keeps the bracketed patterns that AnyCasePattern makes out of the filter list the user sees.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(o.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (o.save)
    dialog.setFileMode(QFileDialog::AnyFile);
  else
    dialog.setFileMode(o.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (!o.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters = QtNameFilters(o.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!o.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(o.defaultExt).toLower());
  if (!o.fileName.empty()) dialog.selectFile(QString::fromStdString(o.fileName));
  if (dialog.exec() != QDialog::Accepted) return {};
  std::vector<std::string> paths;
  for (const QString& f : dialog.selectedFiles()) paths.push_back(f.toStdString());
  return paths;
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& windowsFilter) {
  std::vector<FileFilter> filters;
  if (windowsFilter.empty()) return filters;
  std::vector<std::string> parts = Split(windowsFilter, '|');
  // Parts come in pairs of description and patterns: "Models|*.md2;*.md3|All|*.*" gives two
  // filters, the first with two patterns. A last description without patterns is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter f;
    f.description = parts[i];
    for (const std::string& p : Split(parts[i + 1], ';')) {
      std::string t = Trim(p);
      if (!t.empty()) f.patterns.push_back(t);
    }
    if (!f.patterns.empty()) filters.push_back(std::move(f));
  }
  return filters;
}

bool FilterMatches(const FileFilter& filter, const std::string& fileName) {
  for (const std::string& p : filter.patterns) {
    if (p == "*.*" || WildcardMatch(p.c_str(), fileName.c_str())) return true;
  }
  return false;
}

QStringList QtNameFilters(const std::string& windowsFilter) {
  QStringList out;
  for (const FileFilter& f : ParseFileFilter(windowsFilter)) {
    QStringList patterns;
    for (const std::string& p : f.patterns) patterns << AnyCasePattern(p);
    out << QString::fromStdString(f.description) + " (" + patterns.join(' ') + ")";
  }
  return out;
}

// Tries the folder as written, then with slashes turned, and falls back to the current directory,
// so the dialog does not start in a folder that is missing.
std::string DialogStartFolder(const std::string& folder) {
  if (folder.empty()) return QDir::currentPath().toStdString();
  if (QFileInfo(QString::fromStdString(folder)).isDir()) return folder;
  // A folder from the settings may be written with Windows separators.
  std::string slashed = folder;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (QFileInfo(QString::fromStdString(slashed)).isDir()) return slashed;
  return QDir::currentPath().toStdString();
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  if (extension.empty() || path.empty()) return path;
  size_t slash = path.find_last_of('/');
  std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the part after the last slash counts: "v1.2/base" with "BSP" becomes "v1.2/base.bsp",
  // while "base.old" stays as it is. The extension is expected without its dot.
  if (leaf.empty() || leaf.find('.') != std::string::npos) return path;
  // The game's Linux ports look names up by their exact case, in lower case.
  std::string lower = extension;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return path + "." + lower;
}

std::vector<std::string> ShowFileDialog(const FileDialogOptions& options) {
  std::vector<std::string> paths = Answerer() ? Answerer()(options) : RunRealDialog(options);
  // An answerer may return more paths than were asked for; the first one wins.
  if (!options.multiSelect && paths.size() > 1) paths.resize(1);
  for (std::string& p : paths) p = WithDefaultExtension(p, options.defaultExt);
  return paths;
}

std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) {
  FileDialogOptions options;
  // Assigns just the request part; the other options keep their defaults.
  static_cast<FileDialogRequest&>(options) = request;
  std::vector<std::string> paths = ShowFileDialog(options);
  if (paths.empty()) return std::nullopt;
  return paths.front();
}

// Returns the previous answerer so that the caller can put it back later.
FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer) {
  return std::exchange(Answerer(), std::move(answerer));
}

}  // namespace brv
