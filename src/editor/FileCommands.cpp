// Bringing a model into the editor: File > New, File > Open, the recent
// files, a dropped file, the command-line file, File > Merge and the
// reference model; and the save prompt they share with the close sequence.
#include "editor/FileCommands.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <cstring>

#include "editor/Forms.h"
#include "model/Editing.h"
#include "platform/Cursors.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

namespace {

constexpr const char* kModelFilter = "Quake Models (*.MD2, *.BRM, *.MDL)|*.MD2;*.BRM;*.MDL";

void ClearUndoLists() {
  for (UndoList* list :
       {&MainUndoList, &MainRedoList, &SkinUndoList, &SkinRedoList, &PaintUndoList, &PaintRedoList})
    list->Clear();
}

// Reads the file into the target by its extension; 0 when the reader refused
// it or the extension names no model file.
int ReadModelFile(TCompleteModel& target, const std::string& path, bool merge) {
  brv::ModelFileKind kind = brv::ModelFileKindOf(path);
  if (kind == brv::ModelFileKind::Unknown) return 0;
  if (merge) return target.MergeFile(path, brv::MergeTypeOf(kind));
  switch (kind) {
    case brv::ModelFileKind::BRM:
      return target.LoadBRM(path);
    case brv::ModelFileKind::MD2:
      return target.LoadMD2(path);
    case brv::ModelFileKind::MDL:
      return target.LoadMDL(path);
    case brv::ModelFileKind::Unknown:
      break;
  }
  return 0;
}

void ReportLoadFailure(const std::string& path) {
  brv::MessageBox("Error Loading file: " + path, "Error", brv::MB_OK);
}

// Only a native file is what Save writes back; after any other file the
// model has no file of its own, so Save asks for a name instead of writing
// over the native file that was open before.
void TakeFileName(const std::string& path) {
  CurrentFileName = brv::ModelFileKindOf(path) == brv::ModelFileKind::BRM ? path : "Untitled";
}

// The working vertices take frame `frame`'s positions, every one deselected.
void PoseDeselected(TCompleteModel& model, int frame) {
  if (frame < 0 || frame >= model.header.num_frames || !model.frames[frame] || !model.display) return;
  for (int i = 0; i < model.header.num_xyz; ++i) {
    ModelVertex& d = model.display[i];
    const ModelVertex& f = model.frames[frame][i];
    d.x = f.x;
    d.y = f.y;
    d.z = f.z;
    d.selected = 0;
  }
}

// File > Open's loader.
void LoadModelFile(const std::string& path, TCompleteModel& target) {
  brv::ScopedHourglass hourglass;
  brv::SendMessage(MainForm, brv::UM_STOPCAMERA);
  if (!ReadModelFile(target, path, false)) {
    ReportLoadFailure(path);
    return;
  }
  CurrentFrame = 0;
  ClearUndoLists();
  brv::SendMessage(MainForm, brv::UM_MODELCHANGED);
  target.SetDisplayFrame(0, -1);
  RecomputeFaceNormals(target, CurrentFrame, ReferenceShown);
  brv::SendMessage(MainForm, brv::UM_SELECTIONCHANGED);
  TakeFileName(path);
  MainForm->setWindowTitle(QString::fromStdString("Bravik - " + CurrentFileName));
  MainForm->AddRecentFile(path);
  ModelModified = 0;
  brv::SendMessage(SkinEditForm, brv::UM_SKINSCHANGED);
  ViewBitmaps[3].SetTextureSize(target.header.skinwidth, target.header.skinheight);
  // The painter shows the model through the 3D camera too.
  brv::PostMessage(SkinPainterForm, brv::UM_REDRAW);
}

}  // namespace

namespace brv {

std::optional<std::string> ShowFileDialogFromBase(FileDialogRequest& dialog) {
  dialog.initialDir = BasePath;
  std::optional<std::string> path = ShowFileDialog(dialog);
  if (path) dialog.fileName = *path;
  return path;
}

std::vector<std::string> ShowFileDialogFromBase(FileDialogOptions& dialog) {
  dialog.initialDir = BasePath;
  std::vector<std::string> paths = ShowFileDialog(dialog);
  if (!paths.empty()) dialog.fileName = paths.front();
  return paths;
}

void MakeEmptyModel(TCompleteModel& model, int skinWidth, int skinHeight) {
  model.Clear();
  ModelHeader& h = model.header;
  model.frame_names = new ModelFrameName[1]();
  std::strcpy(model.frame_names[0].name, "Frame 1");
  h.num_frames = 1;
  h.num_skins = 1;
  h.skinwidth = skinWidth;
  h.skinheight = skinHeight;
  model.skins[0] = new uint8_t[static_cast<size_t>(skinWidth) * static_cast<size_t>(skinHeight)]();
  model.empty = 0;
  h.ident = kIdentIDPO;
  h.version = 6;
  h.num_xyz = 0;
  h.num_st = 1;
  model.skin_verts = new SkinVertex[1]();
  model.tris = nullptr;
  h.num_tris = 0;
}

}  // namespace brv

// ---- The commands ----

int FileNewCommand() {
  if (!MainForm->SaveChangesPrompt()) return 0;
  brv::MakeEmptyModel(MainModel, 320, 200);
  ViewBitmaps[3].SetTextureSize(320, 200);
  brv::SendMessage(SkinEditForm, brv::UM_SKINSCHANGED);
  ClearUndoLists();
  // The counters show the empty model, not the one it replaced.
  MainForm->UpdateSelectionCounts();
  CurrentFrame = 0;
  brv::SendMessage(MainForm, brv::UM_FRAMECHANGED);
  CurrentFileName = "Untitled";
  brv::PostMessage(MainForm, brv::UM_FILENAMECHANGED);
  brv::PostMessage(SkinEditForm, brv::UM_REDRAW);
  brv::PostMessage(MainForm, brv::UM_REDRAW);
  brv::PostMessage(SkinPainterForm, brv::UM_REDRAW);
  return 1;
}

int FileOpenCommand() {
  if (!MainForm->SaveChangesPrompt()) return 0;
  brv::FileDialogRequest dialog;
  dialog.initialDir = BasePath;
  dialog.defaultExt = "MD2";
  dialog.filter = kModelFilter;
  dialog.title = "Open File for Editing...";
  if (std::optional<std::string> path = brv::ShowFileDialog(dialog)) {
    ReferenceModel.Assign(MainModel);
    ReferenceShown = nullptr;
    LoadModelFile(*path, MainModel);
  }
  brv::PostMessage(MainForm, brv::UM_FILENAMECHANGED);
  brv::SendMessage(MainForm, brv::UM_FRAMECOUNTCHANGED);
  brv::SendMessage(MainForm, brv::UM_MODELCHANGED);
  brv::SendMessage(MainForm, brv::UM_FRAMECHANGED);
  brv::SendMessage(SkinEditForm, brv::UM_SKINSCHANGED);
  MainForm->FitBut->click();
  brv::PostMessage(SkinEditForm, brv::UM_REDRAW);
  brv::PostMessage(MainForm, brv::UM_REDRAW);
  return 1;
}

bool TMainForm::SaveChangesPrompt() {
  if (!ModelModified) return true;
  int answer = brv::MessageBox("Do you wish to save your changes?", "Save Changes", brv::MB_YESNOCANCEL);
  if (answer == brv::IDCANCEL) return false;
  // Yes goes on only once the model is safe: a cancelled or failed Save As
  // stops the operation as Cancel does, so the work is never lost.
  if (answer == brv::IDYES) return SaveAsClick(this);
  return true;
}

void TMainForm::NewClick(QObject*) { FileNewCommand(); }

void TMainForm::OpenClick(QObject*) { FileOpenCommand(); }

bool TMainForm::OpenModelFile(const std::string& path, bool merge) {
  brv::ScopedHourglass hourglass;
  brv::SendMessage(this, brv::UM_STOPCAMERA);
  // A merge renumbers nothing but resets the current frame: the edits on the
  // screen go into their frame first.
  if (merge) StoreWorkingVertices();
  if (!ReadModelFile(MainModel, path, merge)) {
    ReportLoadFailure(path);
    return false;
  }
  CurrentFrame = 0;
  UpdateFrameRangeControls();
  if (!merge) {
    ClearUndoLists();
    MD2ExportDlg.fileName = path;
  }
  PoseDeselected(MainModel, CurrentFrame);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  if (!merge) TakeFileName(path);
  setWindowTitle(QString::fromStdString("Bravik - " + CurrentFileName));
  AddRecentFile(path);
  // A merge changes the model that is being edited; an open starts afresh.
  ModelModified = merge ? 1 : 0;
  if (SkinEditForm) SkinEditForm->LoadSkinImage();
  ViewBitmaps[3].SetTextureSize(MainModel.header.skinwidth, MainModel.header.skinheight);
  SelectionChanged();
  return true;
}

void TMainForm::ShowOpenedModel(bool resetPlayRange) {
  setWindowTitle(QString::fromStdString("Bravik - " + CurrentFileName));
  CalcViewLayout();
  if (resetPlayRange) {
    UpdateFrameRangeControls();
    brv::SendMessage(this, brv::UM_FRAMECOUNTCHANGED);
    UpdateFrameRangeControls();
  }
  NextBut->setEnabled(true);
  PrevBut->setEnabled(true);
  brv::SendMessage(this, brv::UM_FRAMECHANGED);
  FitButtonClick(this);
  if (SkinEditForm) SkinEditForm->FormPaint(this);
  FormPaint(this);
}

void TMainForm::MRUItemAnyClick(QObject* Sender) {
  // The clicked item's file is taken before the prompt: a Save As there puts
  // its own file at the front and moves the others down the list.
  std::string path;
  for (int i = 0; i < brv::kRecentFiles; ++i)
    if (FRecentItems[i] == Sender) path = FRecentFiles[i];
  if (!SaveChangesPrompt()) return;
  if (!path.empty()) {
    ReferenceModel.Assign(MainModel);
    ReferenceShown = nullptr;
    OpenModelFile(path, false);
  }
  ShowOpenedModel(true);
}

void TMainForm::OpenDroppedFile(const std::string& path) {
  if (!SaveChangesPrompt()) return;
  ReferenceModel.Assign(MainModel);
  ReferenceShown = nullptr;
  OpenModelFile(path, false);
  ShowOpenedModel(false);
}

void TMainForm::MergeClick(QObject*) {
  std::optional<std::string> path = brv::ShowFileDialogFromBase(OpenModelDlg);
  if (!path) return;
  OpenModelFile(*path, true);
  ShowOpenedModel(false);
}

// ---- The reference model ----

bool TMainForm::OpenReferenceModelFile(const std::string& path, bool merge, TCompleteModel& target) {
  brv::ScopedHourglass hourglass;
  brv::SendMessage(this, brv::UM_STOPCAMERA);
  if (!ReadModelFile(target, path, merge)) {
    ReportLoadFailure(path);
    return false;
  }
  UpdateFrameRangeControls();
  PoseDeselected(target, 0);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  SelectionChanged();
  return true;
}

void TMainForm::ChooseReferenceModelClick(QObject*) {
  std::optional<std::string> path = brv::ShowFileDialogFromBase(OpenModelDlg);
  if (!path) return;
  OpenReferenceModelFile(*path, false, ReferenceModel);
  ReferenceShown = &ReferenceModel;
  // The current frame stays, with the edits on the screen: only the
  // reference is posed at its first frame.
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  ShowOpenedModel(true);
}

void TMainForm::ClearReferenceModelClick(QObject*) {
  ReferenceShown = nullptr;
  FormPaint(this);
}

void TMainForm::ShowReferenceModelClick(QObject*) {
  // The item is checkable: its trigger has already toggled the tick.
  ReferenceShown = ShowReferenceModel->isChecked() ? &ReferenceModel : nullptr;
  FormPaint(this);
}

// ---- The recent files ----

void TMainForm::AddRecentFile(const std::string& path) {
  brv::PushRecentFile(FRecentFiles, path);
  UpdateRecentMenu();
}

void TMainForm::SetRecentFile(int index, const std::string& path) {
  if (index < 0 || index >= brv::kRecentFiles) return;
  FRecentFiles[index] = path;
  UpdateRecentMenu();
}

int TMainForm::CountRecentFiles() const { return brv::CountLeadingRecentFiles(FRecentFiles); }

void TMainForm::UpdateRecentMenu() {
  QAction* items[brv::kRecentFiles] = {MRUItem1, MRUItem2, MRUItem3, MRUItem4, MRUItem5};
  if (CountRecentFiles() == 0) {
    for (QAction* item : items) item->setVisible(false);
    MRUBreak->setVisible(false);
    return;
  }
  MRUBreak->setVisible(true);
  for (int i = 0; i < brv::kRecentFiles; ++i) {
    // A free entry has no file to open: its item stays out of the menu.
    items[i]->setVisible(!FRecentFiles[i].empty());
    if (!FRecentFiles[i].empty())
      items[i]->setText(QString::fromStdString(brv::RecentItemCaption(i, FRecentFiles[i])));
  }
}

// ---- Wiring ----

void TMainForm::BuildFileCommands() {
  Wire(New, &TMainForm::NewClick);
  Wire(Open, &TMainForm::OpenClick);
  Wire(Save, &TMainForm::SaveClick);
  Wire(SaveAs, &TMainForm::SaveAsClick);
  Wire(Merge, &TMainForm::MergeClick);
  Wire(ExporttoMD2, &TMainForm::ExporttoMD2Click);
  Wire(ExporttoMDL, &TMainForm::ExporttoMDLClick);
  Wire(ExportFrametoASC, &TMainForm::ExportFrametoASCClick);
  Wire(ExportModeltoASC, &TMainForm::ExportModeltoASCClick);
  Wire(ExportFrameto3DS, &TMainForm::ExportFrameto3DSClick);
  Wire(ExportModelto3DS, &TMainForm::ExportModelto3DSClick);
  Wire(ChooseReferenceModel, &TMainForm::ChooseReferenceModelClick);
  Wire(ClearReferenceModel, &TMainForm::ClearReferenceModelClick);
  Wire(ShowReferenceModel, &TMainForm::ShowReferenceModelClick);
  Wire(GenerateHeaderFile, &TMainForm::GenerateHeaderFileClick);
  for (QAction* item : {MRUItem1, MRUItem2, MRUItem3, MRUItem4, MRUItem5}) Wire(item, &TMainForm::MRUItemAnyClick);

  OpenModelDlg.filter = kModelFilter;
  OpenModelDlg.defaultExt = "MD2";
  OpenModelDlg.title = "Open File for Editing...";
  SaveDlg = {true, "Save to BRM File...", "Bravik Models (*.BRM)|*.BRM", "", "BRM", "", true};
  MD2ExportDlg = {true, "Export to MD2 File...", "Quake Model Files (*.MD2)|*.MD2", "", "MD2", "", true};
  MDLExportDlg = {true, "Export to MDL File...", "Quake Model Files (*.MDL)|*.MDL", "", "MDL", "", true};
  ASCExportDlg = {true, "", "Ascii Files (*.ASC)|*.ASC", "", "ASC", "", true};
  ExportDlg3DS = {true, "", "3D Stdio files (*.3DS)|*.3DS", "", "3DS", "", true};
  GenerateHeaderDlg = {true, "", "Header Files (*.h)|*.h", "", "H", "", true};
}
