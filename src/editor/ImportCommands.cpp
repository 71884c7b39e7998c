// File > Import: Import Append Verts, Import Append Frames and Frame Names from
// Text. None of them can be undone.
#include "editor/ImportCommands.h"

#include <QAction>
#include <QSpinBox>

#include <algorithm>
#include <cstring>

#include "editor/FileCommands.h"
#include "editor/Forms.h"
#include "formats/Lwo.h"
#include "formats/MeshImport.h"
#include "formats/ThreeDS.h"
#include "model/Editing.h"
#include "model/Files.h"
#include "platform/Cursors.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

namespace brv {

// Turns a reader's code into the reason shown after the file's path. The same code can need other
// words for SQF, whose reader also uses it for a file of the wrong format.
std::string ImportCodeText(MeshFileKind kind, int code) {
  switch (code) {
    case kImportCannotOpen:
      return kind == MeshFileKind::SQF ? "the file could not be read, or it is not an SQF file"
                                       : "the file could not be read";
    case kImportNoLength: return "the length of the file could not be found";
    case kImportNoTriMesh: return "an object has no tri-mesh after it";
    case kImportMissingData: return "a count, vertex, face or number is missing or cut short";
    case kImportTooLarge: return "the model would hold more vertices or frames than it can";
    case kImportBadIndex: return kTextBadIndex;
    case kImportCountsDiffer: return "its numbers of vertices and faces differ from the model's";
    // An unlisted code keeps its number, so that the message still tells failures apart.
    default: return "the reader refused it (" + std::to_string(code) + ")";
  }
}

namespace {

// Tab (9) and line breaks (10, 13) separate names, but a space (32) belongs to one. As a signed
// byte, 0x80 and above is negative, so it separates too: 0xE9 becomes -23.
bool IsNameSeparator(uint8_t byte) { return static_cast<int8_t>(byte) < 32; }

}  // namespace

// An empty result means success. The ASC and SQF readers return a code that is put into words
// here; the 3DS and LWO readers write their text into result themselves.
std::string ImportMeshFile(TCompleteModel& model, const std::string& path, ImportMode mode, int32_t currentFrame) {
  std::string result;
  const MeshFileKind kind = MeshFileKindOf(path);
  switch (kind) {
    case MeshFileKind::ASC:
      if (int code = model.ImportASC(path, mode, currentFrame); code != kImportOk) result = ImportCodeText(kind, code);
      break;
    case MeshFileKind::ThreeDS:
      Import3DS(result, model, path, mode, currentFrame);
      break;
    case MeshFileKind::SQF:
      if (int code = model.ImportSQF(path, mode, currentFrame); code != kImportOk) result = ImportCodeText(kind, code);
      break;
    case MeshFileKind::LWO:
      ImportLWO(result, model, path, mode);
      break;
    case MeshFileKind::Unknown:
      result = "not a mesh file";
      break;
  }
  return result;
}

// Gives one line for each failure under a heading in the singular or plural, and an empty text
// when there are none.
std::string NotImportedText(const std::vector<ImportFailure>& failures) {
  if (failures.empty()) return {};
  std::string text = failures.size() == 1 ? "This file was not imported:" : "These files were not imported:";
  for (const ImportFailure& f : failures) text += "\n" + f.first + ": " + f.second;
  return text;
}

// Gives the names in the text to the frames in order, from frame 0, and returns how many were
// named. Surplus names are ignored, and frames beyond the last name keep theirs. For "run1", CR,
// LF, "run2", the names start at bytes 0 and 6 and the result is 2.
int NameFramesFromText(TCompleteModel& model, const uint8_t* data, size_t size) {
  // Without a name table the count is 0, so the loop never touches it.
  const int frames = model.frame_names ? std::clamp(model.header.num_frames, 0, kMaxFrames) : 0;
  int named = 0;
  size_t i = 0;
  while (named < frames) {
    while (i < size && IsNameSeparator(data[i])) ++i;
    // Only separators were left: stopping here keeps trailing line breaks from giving a frame an
    // empty name.
    if (i == size) break;
    const size_t start = i;
    while (i < size && !IsNameSeparator(data[i])) ++i;
    // The last name of a file without a final line break counts like any other.
    ModelFrameName& name = model.frame_names[named++];
    std::memset(name.name, 0, sizeof name.name);
    // Cuts a long name to leave room for the terminator. The index is already past the whole name,
    // so the cut part does not become the next one.
    std::memcpy(name.name, data + start, std::min<size_t>(i - start, kFrameNameLength - 1));
  }
  return named;
}

}  // namespace brv

namespace {

void ReportNotImported(const std::vector<brv::ImportFailure>& failures) {
  if (!failures.empty()) brv::MessageBox(brv::NotImportedText(failures), "Error", brv::MB_OK);
}

}  // namespace

void TMainForm::ImportAppendVertsClick(QObject*) {
  std::vector<std::string> paths = brv::ShowFileDialogFromBase(ImportDialog);
  if (paths.empty()) return;
  // The dialog is shared with Import Append Frames and allows several files; this command takes
  // the first.
  const std::string& path = paths.front();
  // The readers that append to every frame rebuild the working vertices from
  // the current frame: the edits on the screen go into it first.
  StoreWorkingVertices();
  std::vector<brv::ImportFailure> failures;
  if (std::string why = brv::ImportMeshFile(MainModel, path, ImportMode{0}, CurrentFrame); !why.empty())
    failures.emplace_back(path, why);
  ReportNotImported(failures);
  ModelModified = 1;
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  // The vertex and face counts have grown (an SQF mesh arrives selected).
  UpdateSelectionCounts();
  FitButtonClick(this);
  FormPaint(this);
}

// Reads the chosen files in order. One that fails is noted with its reason and the rest are still
// read, so there is one message at the end.
void TMainForm::ImportAppendFramesClick(QObject*) {
  std::vector<std::string> paths = brv::ShowFileDialogFromBase(ImportDialog);
  if (paths.empty()) return;
  std::vector<brv::ImportFailure> failures;
  {
    // The block ends the hourglass and the progress display before any message box opens.
    brv::ScopedHourglass hourglass;
    brv::SaveProgressRun progress("Import Progress", "-");
    const int n = static_cast<int>(paths.size());
    for (int i = 0; i < n; ++i) {
      // The label and the bar can each be null, so both are tested for every file.
      if (brv::CaptionSink* label = progress.Label()) label->SetCaption(paths[i]);
      // Set before the file is read, so it counts finished files: with 4 files it shows 0, 25, 50
      // and 75.
      if (brv::ProgressSink* bar = progress.Bar()) bar->SetPosition(i * 100 / n);
      if (std::string why = brv::ImportMeshFile(MainModel, paths[i], ImportMode{1}, CurrentFrame); !why.empty())
        failures.emplace_back(paths[i], why);
    }
  }
  // The frame count may have grown, and the bounds of the play and effect ranges depend on it.
  UpdateFrameRangeControls();
  for (QSpinBox* range : {MinAnimUpDown, MaxAnimUpDown})
    range->setValue(std::clamp(range->value(), range->minimum(), range->maximum()));
  ReportNotImported(failures);
  ModelModified = 1;
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  FitButtonClick(this);
  FormPaint(this);
}

void TMainForm::FrameNamesfromTextClick(QObject*) {
  std::vector<std::string> paths = brv::ShowFileDialog(ImportFrameNamesDlg);
  if (paths.empty()) return;
  // Remembers the choice in the dialog's own record, even if reading the file then fails.
  ImportFrameNamesDlg.fileName = paths.front();
  // Only a regular file is read: a folder or a device names no frames.
  std::optional<std::vector<uint8_t>> bytes = brv::ReadFileBytes(paths.front());
  if (!bytes) {
    brv::MessageBox("Could not open File. Aborting Import.", "Error", brv::MB_OK);
    return;
  }
  // Without a single name nothing in the model has changed, so it is not marked modified.
  if (brv::NameFramesFromText(MainModel, bytes->data(), bytes->size()) == 0) return;
  // The names are part of the saved model, and the current one is on show.
  ModelModified = 1;
  brv::SendMessage(this, brv::UM_FRAMECHANGED);
}

// Connects the import actions and fills in both dialogs' settings, which the handlers rely on when
// they show them.
void TMainForm::BuildImportCommands() {
  Wire(ImportAppendVerts, &TMainForm::ImportAppendVertsClick);
  Wire(ImportAppendFrames, &TMainForm::ImportAppendFramesClick);
  Wire(FrameNamesfromText, &TMainForm::FrameNamesfromTextClick);

  ImportDialog.defaultExt = "ASC";
  // The last entry matches every file, as its title says.
  ImportDialog.filter =
      "All File Types (*.ASC  *.3DS *.SQF *.LWO)|*.ASC;*.3DS;*.SQF;*.LWO|ASCII Meshes (*.ASC)|*.ASC|"
      "3DS Files (*.3DS)|*.3DS|Simple Quake Frames (*.SQF)|*.SQF|Lightwave Object (*.LWO)|*.LWO|"
      "All Files (*.*)|*.*";
  ImportDialog.title = "Import File for Editing...";
  // Lets Import Append Frames take a whole series of files in one go.
  ImportDialog.multiSelect = true;
  ImportFrameNamesDlg.defaultExt = "TXT";
  ImportFrameNamesDlg.filter = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
}
