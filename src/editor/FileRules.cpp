// The rules the file commands share: the reader of an extension, the order of
// the recent files and the names of per-frame export files.
#include <cstring>
#include <string>

#include "editor/FileCommands.h"

namespace brv {

std::string PathExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  // A dot counts only after the last slash: in "/a.b/model" the slash is at 4 and the dot at 2, so
  // the result is "".
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < start) return "";
  return path.substr(dot);
}

namespace {
std::string UpperPathExtension(const std::string& path) {
  std::string ext = PathExtension(path);
  // Changes only ASCII letters, so the match doesn't depend on the locale.
  for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return ext;
}
}  // namespace

ModelFileKind ModelFileKindOf(const std::string& path) {
  std::string ext = UpperPathExtension(path);
  if (ext == ".BRM") return ModelFileKind::BRM;
  if (ext == ".MD2") return ModelFileKind::MD2;
  if (ext == ".MDL") return ModelFileKind::MDL;
  return ModelFileKind::Unknown;
}

MeshFileKind MeshFileKindOf(const std::string& path) {
  std::string ext = UpperPathExtension(path);
  if (ext == ".ASC") return MeshFileKind::ASC;
  if (ext == ".3DS") return MeshFileKind::ThreeDS;
  if (ext == ".SQF") return MeshFileKind::SQF;
  if (ext == ".LWO") return MeshFileKind::LWO;
  return MeshFileKind::Unknown;
}

// These numbers don't follow the enum's order (MD2 comes before MDL there), so a cast can't
// replace the switch.
int MergeTypeOf(ModelFileKind kind) {
  switch (kind) {
    case ModelFileKind::BRM:
      return 0;
    case ModelFileKind::MDL:
      return 1;
    case ModelFileKind::MD2:
      return 2;
    case ModelFileKind::Unknown:
      break;
  }
  return -1;
}

void PushRecentFile(std::string (&entries)[kRecentFiles], const std::string& path) {
  int found = kRecentFiles - 1;  // not found: the last entry drops out
  for (int i = 0; i < kRecentFiles; ++i) {
    if (entries[i] == path) {
      found = i;
      break;
    }
  }
  // Shifts from the back so that no entry is overwritten before it is copied: with a, b, c, d, e
  // and path c, found is 2 and the list becomes c, a, b, d, e. The path must not refer to an entry
  // of this array, as the shift may change it before it is stored.
  for (int i = found; i > 0; --i) entries[i] = entries[i - 1];
  entries[0] = path;
}

int CountLeadingRecentFiles(const std::string (&entries)[kRecentFiles]) {
  int n = 0;
  while (n < kRecentFiles && !entries[n].empty()) ++n;
  return n;
}

std::string RecentItemCaption(int index, const std::string& path) {
  return "&" + std::to_string(index + 1) + "  " + path;
}

int ExportDigitCount(int numFrames) {
  if (numFrames < 10) return 1;
  if (numFrames < 100) return 2;
  if (numFrames < 1000) return 3;
  return 4;
}

std::string FrameNumberText(int frame, int digits) {
  std::string text = std::to_string(frame);
  // Each test adds at most one zero, so 7 with 4 digits grows through "07" and "007" to "0007". A
  // number longer than the digits asked for is kept whole.
  if (frame < 1000 && digits >= 4) text = "0" + text;
  if (frame < 100 && digits >= 3) text = "0" + text;
  if (frame < 10 && digits >= 2) text = "0" + text;
  return text;
}

std::string PerFrameExportBase(const std::string& chosenPath, bool fileNamePlusNumber) {
  size_t slash = chosenPath.find_last_of('/');
  size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  // Keeps the trailing slash so a frame name can be appended directly: "/out/walk.asc" gives
  // "/out/", and a bare file name gives "".
  if (!fileNamePlusNumber) return chosenPath.substr(0, nameStart);
  std::string ext = PathExtension(chosenPath);
  return chosenPath.substr(0, chosenPath.size() - ext.size());
}

std::string SafeFrameFileName(const char (&name)[16]) {
  // The length is bounded by the field, so a name that fills all 16 bytes without a terminator is
  // still read correctly.
  std::string safe(name, strnlen(name, sizeof name));
  for (char& c : safe) {
    if (c == '/' || c == '\\') c = '_';
  }
  // The search resumes behind each replaced pair, so "..." becomes "__.".
  for (size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..", at + 2)) safe.replace(at, 2, "__");
  return safe;
}

std::string PerFrameExportPath(const std::string& base, bool fileNamePlusNumber, int frame, int numFrames,
                               const char (&frameName)[16], const std::string& extension) {
  // The extension brings its own dot: base "/out/walk", frame 3 of 12 and ".ASC" give
  // "/out/walk03.ASC".
  if (fileNamePlusNumber) return base + FrameNumberText(frame, ExportDigitCount(numFrames)) + extension;
  return base + SafeFrameFileName(frameName) + extension;
}

}  // namespace brv
