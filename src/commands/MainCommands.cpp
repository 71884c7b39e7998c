#include "commands/MainCommands.h"

#include <QAction>

#include "editor/Main.h"
#include "model/Editing.h"
#include "model/ModelUndo.h"
#include "platform/WindowMessages.h"

namespace {

int StepMainList(UndoList& list) {
  if (MainForm) MainForm->StoreWorkingVertices();
  // Stepping through an edit changes what a save would write, so a close
  // must ask; a selection step alone does not, as the selection commands
  // do not.
  if (const BaseUndoNode* step = list.Head(); step && !dynamic_cast<const SelectUndoNode*>(step)) ModelModified = 1;
  list.Step();
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  if (ReferenceShown) ReferenceShown->SetDisplayFrame(CurrentFrame, -1);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  // A step may have put back other counts (Subdivide, Weld, Delete) or
  // another selection: the counters show the model as it now is.
  if (MainForm) MainForm->UpdateSelectionCounts();
  brv::PostMessage(MainForm, brv::UM_REDRAW);
  return 1;
}

}  // namespace

int UndoCommand() { return StepMainList(MainUndoList); }

int RedoCommand() { return StepMainList(MainRedoList); }

int CopyCommand() {
  if (!MainForm) return 1;
  MainForm->StoreWorkingVertices();
  ClipboardModel.Assign(MainModel);
  ClipboardSelectionMode = SelectionMode;
  MainForm->PasteSelected->setEnabled(true);
  MainForm->PasteSelectedtoRange->setEnabled(true);
  return 1;
}

void TMainForm::UndoMenuItemClick(QObject*) { UndoCommand(); }

void TMainForm::RedoMenuItemClick(QObject*) { RedoCommand(); }

void TMainForm::CopySelectedClick(QObject*) { CopyCommand(); }
