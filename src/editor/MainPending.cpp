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
