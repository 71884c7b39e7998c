// Members of the main window that the later commands build out (the tool
// pages and their cursors, the play-back ranges). Until then they do the least
// that keeps the start-up, the messages and the close sequence whole.
#include "editor/Main.h"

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
