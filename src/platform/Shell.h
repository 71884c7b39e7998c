#pragma once
// The shell's services: files dropped on a window, opening a web page, a mail
// link or a file with the desktop's program for it, and the program's fonts.
#include <QFont>
#include <string>
#include <vector>

class QMimeData;

namespace brv {

// The local files of a drop, in the order dropped (other URLs are left out).
std::vector<std::string> DroppedFilePaths(const QMimeData* data);
// True when a drag carries at least one local file (to accept it on enter).
bool HasDroppedFiles(const QMimeData* data);

// The shell's "open": a URL ("https:", "mailto:") or a local path, opened
// with the desktop's program for it. False when nothing could open it.
bool ShellOpen(const std::string& target);

// A font of the forms: Arial and MS Sans Serif fall back to the system's
// sans-serif font where they are not installed.
QFont FormFont(const std::string& family, int pointSize, bool bold = false, bool italic = false);

}  // namespace brv
