// The skin editor's management of the skins: stepping through them, adding,
// deleting and clearing skins, importing a PCX image into the current skin,
// exporting the picture, the skin mesh files, resizing every skin, the unused
// space read-out and the projection of skin vertices from the model. None of
// them records an undo step.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <new>

#include "editor/FileCommands.h"
#include "editor/ImportCommands.h"
#include "editor/Main.h"
#include "editor/NumberEdits.h"
#include "formats/MeshImport.h"
#include "formats/Packing.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "editor/UpDown.h"
#include "skins/Addskin.h"
#include "skins/GetSkinPosition.h"
#include "skins/SkinEdits.h"
#include "skins/SkinForm.h"
#include "skins/SkinPainter.h"
#include "skins/SkinProjection.h"
#include "skins/SkinResize.h"

namespace {

int SkinCount() { return std::clamp(MainModel.header.num_skins, 0, kMaxSkins); }

// Whether CurrentSkin names one of the model's skins: after another model
// was opened it may not, and then there is no current skin to act on.
bool HasCurrentSkin(int current) { return current >= 0 && current < SkinCount() && MainModel.skins[current]; }

}  // namespace

// ---- Stepping through the skins ----

void TSkinEditForm::NextButClick(QObject*) {
  if (SkinCount() == 0) return;
  CurrentSkin = std::min(CurrentSkin + 1, SkinCount() - 1);
  ShowCurrentSkinLabel();
  FormPaint(this);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

void TSkinEditForm::PrevButClick(QObject*) {
  if (SkinCount() == 0) return;
  CurrentSkin = std::max(CurrentSkin - 1, 0);
  ShowCurrentSkinLabel();
  FormPaint(this);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

// ---- Adding, deleting and clearing ----

void TSkinEditForm::AddNewSkinClick(QObject*) {
  const int count = SkinCount();
  if (count >= kMaxSkins) {
    brv::MessageBox("Too many skins. Cannot add another.", "Error", brv::MB_OK);
    return;
  }
  if (count == 0) {
    brv::InsertSkinCopy(MainModel, 0, -1);
    CurrentSkin = 0;
    DeleteCurrentSkin->setEnabled(true);
  } else {
    if (!AddNewSkinForm || AddNewSkinForm->ShowModal() != brv::mrOk) return;
    // The copy is of the current skin as it is before the insertion.
    const int source = CurrentSkin;
    int slot = count;
    if (AddNewSkinForm->BeforeFirstRadio->isChecked()) {
      slot = 0;
    } else if (AddNewSkinForm->InsertAfterRadio->isChecked()) {
      int k = 0;
      if (!brv::ReadIntEdit(AddNewSkinForm->SkinNumberEdit, k)) return;
      // A number typed beyond the skins means the nearest skin there is.
      const int after = std::clamp(k, 0, count - 1);
      slot = after + 1;
      // The current skin keeps showing the same picture.
      if (after < CurrentSkin) ++CurrentSkin;
    }
    brv::InsertSkinCopy(MainModel, slot, source);
    if (SkinCount() >= kMaxSkins) AddNewSkin->setEnabled(false);
  }
  ModelModified = 1;
  ShowCurrentSkinLabel();
  FormPaint(this);
  RedrawMain3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

void TSkinEditForm::DeleteCurrentSkinClick(QObject*) {
  if (SkinCount() == 0 || !HasCurrentSkin(CurrentSkin)) return;
  if (brv::MessageBox("Are you Sure you want to delete the current Skin?", "Confirmation", brv::MB_YESNO) !=
      brv::IDYES)
    return;
  ModelModified = 1;
  brv::RemoveSkin(MainModel, CurrentSkin);
  if (SkinCount() == 0) {
    ShowCurrentSkinLabel();
    DeleteCurrentSkin->setEnabled(false);
    // The old picture goes with the skin.
    ClearPictureArea();
    FormPaint(this);
    RefreshTextured3DView();
    return;
  }
  if (SkinCount() < kMaxSkins) AddNewSkin->setEnabled(true);
  if (CurrentSkin == SkinCount()) --CurrentSkin;
  ShowCurrentSkinLabel();
  FormPaint(this);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

void TSkinEditForm::ClearCurrentSkinClick(QObject*) {
  if (!HasCurrentSkin(CurrentSkin)) return;
  const size_t bytes = size_t(std::max(MainModel.header.skinwidth, 0)) * size_t(std::max(MainModel.header.skinheight, 0));
  std::memset(MainModel.skins[CurrentSkin], 0, bytes);
  ModelModified = 1;
  FormPaint(this);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

// ---- Images ----

void TSkinEditForm::AfterSkinSizeChange(int32_t w, int32_t h) {
  ViewBitmaps[3].SetTextureSize(w, h);
  if (SkinPainterForm) SkinPainterForm->SetViewTextureSize(w, h);
}

void TSkinEditForm::SelectImageClick(QObject*) {
  if (SkinCount() == 0) {
    brv::MessageBox("There are no skins in this model.", "Error", brv::MB_OK);
    return;
  }
  if (!HasCurrentSkin(CurrentSkin)) return;
  ImportDialog.save = false;
  ImportDialog.filter = "PCX Files (*.PCX)|*.PCX";
  ImportDialog.defaultExt = "PCX";
  std::optional<std::string> path = brv::ShowFileDialog(ImportDialog);
  if (!path) return;
  ImportDialog.fileName = *path;
  TDIBitmap8 image;
  if (!image.LoadPCX(*path)) return;
  // The image is taken at the row length of the surface it was read into.
  const int32_t w = image.stride, h = image.height;
  if (w != MainModel.header.skinwidth || h != MainModel.header.skinheight) {
    if (brv::MessageBox("Bitmap's width and height are not the same as the current skin, continue?",
                        "Size difference", brv::MB_OKCANCEL) != brv::IDOK)
      return;
    try {
      brv::CropSkins(MainModel, w, h);
    } catch (const std::bad_alloc&) {
      brv::MessageBox("Not enough memory to resize the skins.", "Error", brv::MB_OK);
      return;
    }
    AfterSkinSizeChange(w, h);
  }
  // The reader keeps the file's rows in memory order, the file's top row
  // first, as the skin keeps its rows.
  uint8_t* skin = MainModel.skins[CurrentSkin];
  for (int32_t r = 0; r < h; ++r) {
    uint8_t* row = skin + size_t(r) * size_t(w);
    std::memcpy(row, image.bits + size_t(r) * size_t(image.stride), size_t(image.width));
    std::memset(row + image.width, 0, size_t(w - image.width));
  }
  ModelModified = 1;
  FBitmap.SetSize(w, h);
  FormPaint(this);
  RedrawMain3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

namespace {

// Writes the picture; a file that could not be written is said so.
void ExportPicture(brv::FileDialogRequest& dialog, const char* filter, const char* extension,
                   int (TDIBitmap8::*save)(const std::string&) const, const TDIBitmap8& bitmap) {
  dialog.save = true;
  dialog.title = "Export Image...";
  dialog.overwritePrompt = true;
  dialog.filter = filter;
  dialog.defaultExt = extension;
  std::optional<std::string> path = brv::ShowFileDialogFromBase(dialog);
  if (!path) return;
  if (!(bitmap.*save)(*path)) brv::ReportWriteFailure(*path);
}

}  // namespace

void TSkinEditForm::ExportBMPClick(QObject*) {
  ExportPicture(ExportImageDialog, "Bitmap Files (*.BMP)|*.BMP", "BMP", &TDIBitmap8::SaveBMP, FBitmap);
}

void TSkinEditForm::ExportPCXClick(QObject*) {
  ExportPicture(ExportImageDialog, "PCX Files (*.PCX)|*.PCX", "PCX", &TDIBitmap8::SavePCX, FBitmap);
}

// ---- Skin mesh files ----

void TSkinEditForm::SkinMeshfromASCClick(QObject*) {
  ImportSkinMeshDlg.save = false;
  ImportSkinMeshDlg.filter = "ASCII files (*.ASC)|*.ASC";
  ImportSkinMeshDlg.defaultExt = "ASC";
  std::optional<std::string> path = brv::ShowFileDialogFromBase(ImportSkinMeshDlg);
  if (!path || brv::MeshFileKindOf(*path) != brv::MeshFileKind::ASC) return;
  if (int code = MainModel.ImportSkinMeshASC(*path); code != brv::kImportOk) {
    brv::MessageBox(brv::NotImportedText({{*path, brv::ImportCodeText(brv::MeshFileKind::ASC, code)}}), "Error",
                    brv::MB_OK);
    return;
  }
  ModelModified = 1;
  // The new layout shows at once.
  FormPaint(this);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

void TSkinEditForm::SkinMeshtoASCClick(QObject*) {
  ExportSkinMeshDlg.save = true;
  ExportSkinMeshDlg.overwritePrompt = true;
  ExportSkinMeshDlg.filter = "ASCII files (*.ASC)|*.ASC";
  ExportSkinMeshDlg.defaultExt = "ASC";
  std::optional<std::string> path = brv::ShowFileDialogFromBase(ExportSkinMeshDlg);
  if (!path) return;
  MainModel.ExportSkinMeshASC(*path);
}

// ---- Resizing and the unused space ----

void TSkinEditForm::ResizeSkinClick(QObject*) {
  if (SkinResizeForm) SkinResizeForm->ShowModal();
  LoadSkinImage();
  FormPaint(this);
  RefreshTextured3DView();
  if (SkinPainterForm) SkinPainterForm->FormPaint(this);
}

void TSkinEditForm::SpaceLabelClick(QObject*) {
  SpaceLabel->setText(QString::number((1 - MainModel.GetSkinUsage()) * 100, 'g', 15));
}

// ---- Projection from the model ----

void TSkinEditForm::GetPositionfromModelClick(QObject*) {
  if (!GetPositionForm || GetPositionForm->ShowModal() == brv::mrCancel) return;
  brv::SkinProjectionState state;
  state.skinSelectionMode = SkinSelectionMode;
  state.currentFrame = CurrentFrame;
  state.reference = ReferenceShown;
  if (!brv::ProjectSkinVertices(MainModel, GetPositionForm->Direction(), GetPositionForm->ToleranceUpDown->Position(),
                                10, 10, 100, 100, GetPositionForm->MirrorCheck->isChecked() ? 1 : 0, state)) {
    brv::MessageBox("Projecting these faces would give the model more than " + std::to_string(kMaxIndexedVerts) +
                        " skin vertices.",
                    "Error", brv::MB_OK);
    return;
  }
  ModelModified = 1;
  if (MainForm) MainForm->FormPaint(this);
  FormPaint(this);
}

void TSkinEditForm::EditClick(QObject*) {
  bool anySelected = false;
  for (int32_t t = 0; MainModel.tris && t < MainModel.header.num_tris && !anySelected; ++t)
    anySelected = MainModel.tris[t].selected != 0;
  GetPositionfromModel->setEnabled(SelectionMode == smFaces && anySelected);
}
