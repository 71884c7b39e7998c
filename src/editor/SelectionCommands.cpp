// The selection commands of the main window: the five Select items of the
// Edit menu and the three buttons of the "Visibility" panel. None of them sets
// ModelModified: the selection and the hiding are no change to the model's
// file.
#include "editor/Main.h"
#include "model/ModelUndo.h"
#include "model/Selection.h"

void TMainForm::RunSelectCommand(void (*change)(TCompleteModel&, TSelectionMode)) {
  if (!isActiveWindow()) return;
  const auto mode = static_cast<TSelectionMode>(SelectionMode);
  const std::vector<uint8_t> before = brv::SelectionFlags(MainModel, mode);
  change(MainModel, mode);
  auto step = std::make_unique<SelectUndoNode>();
  if (step->Init("Select", &MainModel, mode, before.data())) MainUndoList.Push(std::move(step));
  SelectionChanged();
  Repaint();
}

void TMainForm::SelectAllClick(QObject*) {
  RunSelectCommand([](TCompleteModel& m, TSelectionMode mode) { brv::SelectAllVisible(m, mode, true); });
}

void TMainForm::SelectNoneClick(QObject*) {
  RunSelectCommand([](TCompleteModel& m, TSelectionMode mode) { brv::SelectAllVisible(m, mode, false); });
}

void TMainForm::SelectInverseClick(QObject*) { RunSelectCommand(brv::InvertVisibleSelection); }

void TMainForm::SelectConnectedClick(QObject*) { RunSelectCommand(brv::SelectConnectedPieces); }

void TMainForm::SelectTouchingClick(QObject*) { RunSelectCommand(brv::SelectTouching); }

void TMainForm::RunHideCommand(void (*change)(TCompleteModel&, TSelectionMode)) {
  change(MainModel, static_cast<TSelectionMode>(SelectionMode));
  UpdateSelectionCounts();
  Repaint();
}

void TMainForm::HideSelectedButClick(QObject*) { RunHideCommand(brv::HideSelected); }

void TMainForm::HideUnselectedButClick(QObject*) { RunHideCommand(brv::HideUnselected); }

void TMainForm::UnhideAllButClick(QObject*) { RunHideCommand(brv::UnhideAll); }
