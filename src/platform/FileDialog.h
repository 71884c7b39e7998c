#pragma once
// Open and save dialogs. Every file dialog of the program goes through
// brv::ShowFileDialog, so a test can answer it with paths or a cancel.
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "model/Host.h"

namespace brv {

struct FileDialogOptions : FileDialogRequest {
  bool multiSelect = false;  // an open dialog that returns several files
};

// Answers a dialog in place of the user: the chosen paths, none to cancel.
using FileDialogAnswerer = std::function<std::vector<std::string>(const FileDialogOptions&)>;

// Shows the dialog and returns the chosen paths (one unless multiSelect);
// empty when cancelled. A chosen name without an extension gets the default
// extension in lower case (on Windows its case never mattered); a typed
// extension stays as typed.
std::vector<std::string> ShowFileDialog(const FileDialogOptions& options);
// The same for a single file.
std::optional<std::string> ShowFileDialog(const FileDialogRequest& request);

// Installs an answerer in place of the real dialog (an empty one restores the
// real dialog); returns the one it replaces.
FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer);

// One entry of a Windows filter "Text|*.A;*.B|Other|*.C".
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // "*.A", "*.B"
};
std::vector<FileFilter> ParseFileFilter(const std::string& windowsFilter);
// True when the file name (no folder) matches one of the filter's patterns,
// without regard to case; "*.*" matches every name.
bool FilterMatches(const FileFilter& filter, const std::string& fileName);
// The filter in Qt's form, with patterns that match in any case.
QStringList QtNameFilters(const std::string& windowsFilter);

// The folder a dialog opens in: the given one (backslashes taken as
// separators when that is what finds it), or the current folder when it is
// empty or missing.
std::string DialogStartFolder(const std::string& folder);
// path with "." + the extension in lower case appended when its file name
// has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace brv
