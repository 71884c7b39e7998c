#pragma once
// The File menu's commands that bring a model in (New, Open, the recent
// files, a dropped or command-line file, Merge, the reference model) and write
// it out (Save, Save As, the MD2 and MDL exports, the per-frame ASC and 3DS
// exports), and the small rules they share: which reader an extension picks
// (of a model or of a mesh to import),
// the recent-files order and the names of per-frame export files.
#include <optional>
#include <string>
#include <vector>

class TCompleteModel;

namespace brv {

struct FileDialogRequest;
struct FileDialogOptions;

// Shows one of the main window's file dialogs from the base folder; the
// chosen path becomes the dialog's file name, so it is proposed next time.
std::optional<std::string> ShowFileDialogFromBase(FileDialogRequest& dialog);
// The same for an open dialog that may return several files; the first one
// chosen is proposed next time.
std::vector<std::string> ShowFileDialogFromBase(FileDialogOptions& dialog);

// The empty model of a new document: one frame "Frame 1", one skin of zeros
// of the given size, one skin vertex, no vertices, no triangles. The skin
// names and the bones stay.
void MakeEmptyModel(TCompleteModel& model, int skinWidth, int skinHeight);

// The model file kinds that the open and merge commands know.
enum class ModelFileKind { Unknown, BRM, MD2, MDL };

// The extension of the path's file name from its last dot on (".md2"), or
// "" when the file name has no dot.
std::string PathExtension(const std::string& path);
// The reader the extension chooses, without regard to case.
ModelFileKind ModelFileKindOf(const std::string& path);
// The mesh files that the import commands know, chosen the same way.
enum class MeshFileKind { Unknown, ASC, ThreeDS, SQF, LWO };
MeshFileKind MeshFileKindOf(const std::string& path);
// The type number that TCompleteModel::MergeFile takes for a kind (BRM 0,
// MDL 1, MD2 2); -1 for Unknown.
int MergeTypeOf(ModelFileKind kind);

// The recent-files list: five entries, most recent first, "" for a free one.
constexpr int kRecentFiles = 5;
// Moves the path to the front (exact comparison): entries in front of an
// earlier place of it move down one, a new path pushes the last entry out.
void PushRecentFile(std::string (&entries)[kRecentFiles], const std::string& path);
// The number of leading non-empty entries.
int CountLeadingRecentFiles(const std::string (&entries)[kRecentFiles]);
// The caption of recent item i (0-based): "&1  path".
std::string RecentItemCaption(int index, const std::string& path);

// The per-frame exports. Digits of the frame number: 1 below 10 frames, 2
// below 100, 3 below 1000, else 4.
int ExportDigitCount(int numFrames);
// Frame i with exactly `digits` digits (leading zeros).
std::string FrameNumberText(int frame, int digits);
// The base of the per-frame names from the chosen path: folder and file name
// without its extension (file name plus frame number), or the folder alone
// (frame name only).
std::string PerFrameExportBase(const std::string& chosenPath, bool fileNamePlusNumber);
// A frame name (at most 15 characters of a 16-byte field) made safe as a file
// name inside the chosen folder: separators and ".." become "_" and "__", so
// a name never reaches another folder.
std::string SafeFrameFileName(const char (&name)[16]);
// The file of frame i: base + number (or safe frame name) + extension.
std::string PerFrameExportPath(const std::string& base, bool fileNamePlusNumber, int frame, int numFrames,
                               const char (&frameName)[16], const std::string& extension);

}  // namespace brv

// The commands "File New" and "File Open" (also File > New and File > Open):
// 1, or 0 when the user cancelled the save prompt.
int FileNewCommand();
int FileOpenCommand();
