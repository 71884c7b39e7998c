// The geometry edits of the Modify page outside the mouse tools: Del.
// Selected, Mirror, Flip and Unify Normals, Subdivide, Extrude and Weld
// Selected. Every one that changes the model marks it modified. Those that
// renumber or add vertices or triangles push a whole-model step, so that the
// older steps, whose masks name the old numbering, meet it again before they
// are undone; the working vertices are stored before that snapshot, so that
// an edit not yet stored is part of it.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "editor/ExtrudeDist.h"
#include "editor/Main.h"
#include "editor/NumberEdits.h"
#include "model/Editing.h"
#include "model/MeshEdits.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "skins/SkinForm.h"

std::unique_ptr<CompleteUndoNode> TMainForm::SnapshotForUndo(const char* caption) {
  StoreWorkingVertices();
  auto step = std::make_unique<CompleteUndoNode>();
  // Without memory for the copy the user has been told; the edit goes ahead.
  if (!step->Init(caption, &MainModel)) return nullptr;
  return step;
}

void TMainForm::DeleteButClick(QObject*) {
  bool removed = false;
  std::unique_ptr<CompleteUndoNode> step;
  if (SelectionMode == smVertices) {
    if (brv::MessageBox("This will delete all the selected vertices and and faces using these. Are you Sure?",
                        "Comfirmation", brv::MB_YESNO) != brv::IDYES)
      return;
    step = SnapshotForUndo("Delete");
    removed = brv::DeleteSelectedVertices(MainModel);
  } else if (SelectionMode == smFaces) {
    if (brv::MessageBox("This will delete all the selected faces. Are you Sure?", "Comfirmation", brv::MB_YESNO) !=
        brv::IDYES)
      return;
    const bool isolated =
        brv::MessageBox("Do you want do delete any Isolated Vertcies?", "Delete Isolated", brv::MB_YESNO) == brv::IDYES;
    step = SnapshotForUndo("Delete");
    removed = brv::DeleteSelectedFaces(MainModel, isolated);
  } else {
    return;
  }
  if (removed) {
    ModelModified = 1;
    if (step) MainUndoList.Push(std::move(step));
  }
  SelectionChanged();
  Repaint();
}

void TMainForm::MirrorButClick(QObject*) {
  const auto mode = static_cast<TSelectionMode>(SelectionMode);
  int32_t first = 0, last = -1;
  if (EffectRangeOn()) EffectRange(first, last);
  // The restrict buttons name the screen axes of the top view: Z mirrors x,
  // X mirrors y, Y mirrors z.
  brv::MirrorAxes axes;
  axes.x = ZBut->isChecked();
  axes.y = XBut->isChecked();
  axes.z = YBut->isChecked();
  if (brv::MirrorSelection(MainModel, mode, GetSelectionCentre(MainModel, mode), axes, first, last)) ModelModified = 1;
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  Repaint();
}

void TMainForm::FlipNormalButClick(QObject*) {
  if (brv::FlipSelectedFaces(MainModel) > 0) ModelModified = 1;
  RecomputeSelectedFaceNormals(MainModel);
  Repaint();
}

void TMainForm::SubDivTriClick(QObject*) {
  if (SelectionMode != smFaces) return;
  std::unique_ptr<CompleteUndoNode> step = SnapshotForUndo("Subdivide");
  // A refused subdivision has said why and changed nothing.
  if (!brv::SubdivideSelectedFaces(MainModel, CurrentFrame)) return;
  ModelModified = 1;
  if (step) MainUndoList.Push(std::move(step));
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  brv::SendMessage(this, brv::UM_SELECTIONCHANGED);
  brv::SendMessage(this, brv::UM_REDRAW);
  brv::SendMessage(SkinEditForm, brv::UM_REDRAW);
}

void TMainForm::ExtrudeButClick(QObject*) {
  ModelModified = 1;
  if (ExtrudeDistForm->ShowModal() != brv::mrOk) return;
  const auto mode = static_cast<TSelectionMode>(SelectionMode);
  if (!AnythingSelected(MainModel, mode)) return;
  float distance = 0;
  if (!brv::ReadFloatEdit(ExtrudeDistForm->DistEdit, distance)) return;
  std::unique_ptr<CompleteUndoNode> step = SnapshotForUndo("Extrude");
  ExtrudeSelectedFaces(MainModel, distance, MakeEditorState());
  for (int32_t i = 0; MainModel.display && i < MainModel.header.num_xyz; ++i) MainModel.display[i].selected = 0;
  if (step) MainUndoList.Push(std::move(step));
  SelectionChanged();
  Repaint();
}

void TMainForm::WeldButClick(QObject*) {
  if (SelectionMode != smVertices || !AnythingSelected(MainModel, smVertices)) return;
  std::unique_ptr<CompleteUndoNode> step = SnapshotForUndo("Weld Vertices");
  if (!brv::WeldSelectedVertices(MainModel)) return;
  ModelModified = 1;
  if (step) MainUndoList.Push(std::move(step));
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  SelectionChanged();
  brv::SendMessage(this, brv::UM_REDRAW);
}

void TMainForm::BuildEditCommands() {
  Wire(SelectAll, &TMainForm::SelectAllClick);
  Wire(SelectNone, &TMainForm::SelectNoneClick);
  Wire(SelectInverse, &TMainForm::SelectInverseClick);
  Wire(SelectConnected, &TMainForm::SelectConnectedClick);
  Wire(SelectTouching, &TMainForm::SelectTouchingClick);
  Wire(CopySelected, &TMainForm::CopySelectedClick);
  Wire(PasteSelected, &TMainForm::PasteSelectedClick);
  Wire(PasteSelectedtoRange, &TMainForm::PasteSelectedtoRangeClick);
  Wire(NumericTypeIn, &TMainForm::NumericTypeInClick);
  // Nothing to paste before the first copy.
  PasteSelected->setEnabled(false);
  PasteSelectedtoRange->setEnabled(false);
  Wire(HideSelectedBut, &TMainForm::HideSelectedButClick);
  Wire(HideUnselectedBut, &TMainForm::HideUnselectedButClick);
  Wire(UnhideAllBut, &TMainForm::UnhideAllButClick);
  Wire(DeleteBut, &TMainForm::DeleteButClick);
  Wire(MirrorBut, &TMainForm::MirrorButClick);
  Wire(FlipNormalBut, &TMainForm::FlipNormalButClick);
  Wire(UnifyNormalsBut, &TMainForm::FlipNormalButClick);
  Wire(SubDivTri, &TMainForm::SubDivTriClick);
  Wire(ExtrudeBut, &TMainForm::ExtrudeButClick);
  Wire(WeldBut, &TMainForm::WeldButClick);
}
