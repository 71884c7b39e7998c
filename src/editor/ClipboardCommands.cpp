// The model clipboard's pastes (Copy Selected is CopyCommand): Paste replaces
// the current frame's vertices by the copied ones or appends the copied
// selection to the model, Paste to Range blends the copied positions into a
// range of frames. Neither makes an undo step; both mark the model modified
// when they change it.
#include <QAction>

#include "editor/Main.h"
#include "editor/PasteForm.h"
#include "editor/PasteRange.h"
#include "model/Editing.h"
#include "model/MeshEdits.h"

void TMainForm::PasteSelectedClick(QObject*) {
  if (ClipboardModel.empty) return;
  StoreWorkingVertices();
  if (PasteTypeForm->ShowModal() != brv::mrOk) return;
  if (PasteTypeForm->ItemIndex() == 0) {
    if (brv::PasteReplace(MainModel, ClipboardModel, ClipboardSelectionMode, brv::BlendFactor(PasteTypeForm->BlendUpDown)))
      ModelModified = 1;
  } else {
    const int32_t verts = MainModel.header.num_xyz, tris = MainModel.header.num_tris;
    // A refused paste has said why and changed nothing.
    if (!brv::PasteAppend(MainModel, ClipboardModel, ClipboardSelectionMode, CurrentFrame)) return;
    if (MainModel.header.num_xyz != verts || MainModel.header.num_tris != tris) ModelModified = 1;
  }
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  SelectionChanged();
  Repaint();
}

void TMainForm::PasteSelectedtoRangeClick(QObject*) {
  if (ClipboardModel.empty) return;
  StoreWorkingVertices();
  if (PasteRangeForm->ShowModal() != brv::mrOk) return;
  if (brv::PasteToRange(MainModel, ClipboardModel, ClipboardSelectionMode, brv::BlendFactor(PasteRangeForm->BlendUpDown),
                        PasteRangeForm->FStartFrame, PasteRangeForm->FEndFrame))
    ModelModified = 1;
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  Repaint();
}
