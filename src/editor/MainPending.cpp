// Members of the main window that the later commands build out (tool pages,
// play-back ranges, opening and saving). Until then they do the least that
// keeps the start-up, the messages and the close sequence whole.
#include <QAction>
#include <QToolButton>

#include "editor/Main.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

void TMainForm::UpdateFrameRangeControls() {}

void TMainForm::UpdateToolCursor(bool, bool, bool) {}

void TMainForm::ToolPageControlChange(QObject*) {
  ToolState = tsIdle;
  Repaint();
}

void TMainForm::SelectVertexButClick(QObject*) {
  SelectionMode = smVertices;
  UpdateSelectionCounts();
  Repaint();
}

void TMainForm::SelectFaceButClick(QObject*) {
  SelectionMode = smFaces;
  UpdateSelectionCounts();
  Repaint();
}

// Nothing can be written before the file commands stand: the save counts as
// failed, so the close sequence keeps the window (and the work) open.
bool TMainForm::SaveAsClick(QObject*) {
  brv::FileDialogRequest r;
  r.save = true;
  r.filter = "Bravik Models (*.BRM)|*.BRM";
  r.defaultExt = "BRM";
  r.initialDir = BasePath;
  r.overwritePrompt = true;
  if (!brv::ShowFileDialog(r)) return false;
  brv::MessageBox("Saving is not available yet.", "Error", brv::MB_OK);
  return false;
}

void TMainForm::OpenDroppedFile(const std::string&) {}

void TMainForm::OpenModelFile(const std::string&, bool) {}
