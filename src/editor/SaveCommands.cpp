// Writing the model: File > Save and Save As (the native file), the MD2 and
// MDL exports with the progress window, and the ASC and 3DS exports of the
// current frame or of every frame.
#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "editor/FileCommands.h"
#include "editor/Forms.h"
#include "formats/Packing.h"
#include "formats/ThreeDS.h"
#include "platform/Cursors.h"
#include "platform/FileDialog.h"
#include "platform/Timer.h"
#include "platform/WindowMessages.h"

namespace {

bool IsUntitled(const std::string& name) {
  static const char kUntitled[] = "untitled";
  if (name.size() != sizeof kUntitled - 1) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kUntitled[i]) return false;
  }
  return true;
}

}  // namespace

void TMainForm::StoreWorkingVertices() {
  if (PlayTimer->Enabled()) return;
  MainModel.StoreDisplayToCurrentFrame(CurrentFrame);
}

// The native file, with the model's edits on the screen. A failed write is
// reported and changes nothing: the old file stays, the model still counts
// as modified, and neither the file name nor the recent files take the path.
bool TMainForm::WriteNativeFile(const std::string& path) {
  brv::SendMessage(this, brv::UM_STOPCAMERA);
  StoreWorkingVertices();
  if (!MainModel.SaveBRM(path)) {
    brv::ReportWriteFailure(path);
    return false;
  }
  CurrentFileName = path;
  setWindowTitle(QString::fromStdString("Bravik - " + CurrentFileName));
  AddRecentFile(path);
  ModelModified = 0;
  return true;
}

bool TMainForm::SaveClick(QObject*) {
  if (IsUntitled(CurrentFileName)) {
    std::optional<std::string> path = brv::ShowFileDialogFromBase(SaveDlg);
    if (!path) return false;
    return WriteNativeFile(*path);
  }
  return WriteNativeFile(CurrentFileName);
}

bool TMainForm::SaveAsClick(QObject*) {
  std::optional<std::string> path = brv::ShowFileDialogFromBase(SaveDlg);
  if (!path) return false;
  return WriteNativeFile(*path);
}

// ---- Whole models ----

void TMainForm::ExportWholeModel(bool mdl) {
  std::optional<std::string> path = brv::ShowFileDialogFromBase(mdl ? MDLExportDlg : MD2ExportDlg);
  if (!path) return;
  brv::ScopedHourglass hourglass;
  StoreWorkingVertices();
  int written = 0;
  {
    brv::SaveProgressRun progress("Save Progress");
    written = mdl ? MainModel.SaveMDL(*path, progress.Bar(), progress.Label())
                  : MainModel.SaveMD2(*path, progress.Bar(), progress.Label());
  }
  // Only a file that exists joins the recent files, so its item opens it.
  if (written) AddRecentFile(*path);
}

void TMainForm::ExporttoMD2Click(QObject*) { ExportWholeModel(false); }

void TMainForm::ExporttoMDLClick(QObject*) { ExportWholeModel(true); }

// ---- One frame, every frame ----

namespace {
// Writes frame i as stored; 1 when the file was written (a failure is
// reported by the writer).
int WriteFrameFile(bool threeDS, const std::string& path, int frame) {
  if (threeDS) return Export3DS(MainModel, path, frame) == 0 ? 1 : 0;
  return MainModel.ExportFrameASC(path, frame);
}
}  // namespace

void TMainForm::ExportFrame(bool threeDS) {
  std::optional<std::string> path = brv::ShowFileDialogFromBase(threeDS ? ExportDlg3DS : ASCExportDlg);
  if (!path) return;
  WriteFrameFile(threeDS, *path, CurrentFrame);
}

void TMainForm::ExportEveryFrame(bool threeDS) {
  if (!ExportTypeForm || ExportTypeForm->ShowModal() != brv::mrOk) return;
  brv::FileDialogRequest& dialog = threeDS ? ExportDlg3DS : ASCExportDlg;
  std::optional<std::string> path = brv::ShowFileDialogFromBase(dialog);
  if (!path) return;
  const bool byNumber = ExportTypeForm->FileNameRadio->isChecked();
  const std::string base = brv::PerFrameExportBase(*path, byNumber);
  dialog.fileName = base;
  const char* extension = threeDS ? ".3DS" : ".ASC";
  const int frames = MainModel.header.num_frames;
  brv::SaveProgressRun progress("Export Progress");
  for (int i = 0; i < frames; ++i) {
    if (brv::CaptionSink* label = progress.Label()) label->SetCaption(MainModel.frame_names[i].name);
    if (brv::ProgressSink* bar = progress.Bar()) bar->SetPosition(i * 100 / frames);
    std::string file = brv::PerFrameExportPath(base, byNumber, i, frames, MainModel.frame_names[i].name, extension);
    // The writer has said why a file could not be written; the same folder
    // would refuse every further frame, so the export ends there.
    if (!WriteFrameFile(threeDS, file, i)) break;
  }
}

void TMainForm::ExportFrametoASCClick(QObject*) { ExportFrame(false); }

void TMainForm::ExportModeltoASCClick(QObject*) { ExportEveryFrame(false); }

void TMainForm::ExportFrameto3DSClick(QObject*) { ExportFrame(true); }

void TMainForm::ExportModelto3DSClick(QObject*) { ExportEveryFrame(true); }
