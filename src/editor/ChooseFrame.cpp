/*
 * Lists MainModel's frames in a table and hands back the picked one as a frame number. FChosenRow
 * carries the choice: PickFrame may set it before showing, FormShow refills the table and limits
 * it, moves in the grid update it, and PickFrame reads it after Ok. It counts from 1 while table
 * rows and frames count from 0, so 1 is added or taken off at each crossing.
 */
#include "editor/ChooseFrame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/FrameNames.h"
#include "editor/Main.h"

TChooseFrameForm::TChooseFrameForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Choose a Frame");
  setWindowFlag(Qt::Tool);
  FrameGrid = new QTableWidget(0, 2, this);
  FrameGrid->setObjectName("FrameGrid");
  FrameGrid->setHorizontalHeaderLabels({"Name", "No."});
  FrameGrid->verticalHeader()->hide();
  FrameGrid->verticalHeader()->setDefaultSectionSize(15);
  FrameGrid->verticalHeader()->setMinimumSectionSize(15);
  FrameGrid->horizontalHeader()->setHighlightSections(false);
  FrameGrid->setColumnWidth(0, 102);
  FrameGrid->setColumnWidth(1, 64);
  FrameGrid->setShowGrid(false);
  FrameGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FrameGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FrameGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FrameGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FrameGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  BottomPanel = new QWidget(this);
  OKBut = new QPushButton("Ok", BottomPanel);
  CancelBut = new QPushButton("Cancel", BottomPanel);
  OKBut->setDefault(true);
  auto* buttons = new QHBoxLayout(BottomPanel);
  buttons->setContentsMargins(4, 4, 4, 4);
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FrameGrid, 1);
  layout->addWidget(BottomPanel);
  // Only the height can be changed.
  setMinimumSize(205, 155);
  setMaximumWidth(205);
  resize(205, 239);
  connect(OKBut, &QPushButton::clicked, this, [this] { OKButClick(OKBut); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
  connect(FrameGrid, &QTableWidget::cellDoubleClicked, this, [this] { FrameGridDblClick(FrameGrid); });
  // Only the new row of the signal's four numbers is taken. It is -1 when no cell is current, as
  // in an emptied table, and the last choice then stays.
  connect(FrameGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row >= 0) FChosenRow = row + 1;
  });
}

void TChooseFrameForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

void TChooseFrameForm::FormShow(QObject*) {
  const int frames = std::max(0, MainModel.header.num_frames);
  // Building the rows moves the current cell: the kept row is restored after.
  const int kept = FChosenRow;
  FrameGrid->clearContents();
  FrameGrid->setRowCount(frames);
  for (int i = 0; i < frames; ++i) {
    FrameGrid->setItem(i, 0, new QTableWidgetItem(brv::FrameNameText(MainModel, i)));
    FrameGrid->setItem(i, 1, new QTableWidgetItem(QString::number(i)));
  }
  // With 10 frames a kept row of 14 becomes 10. The inner max keeps the upper bound from falling
  // below 1 when there are no frames, as clamp needs ordered bounds.
  FChosenRow = std::clamp(kept, 1, std::max(1, frames));
  ShowSelection();
}

// The table may still hold the rows of an earlier showing, or none. A row past its end is kept in
// FChosenRow and limited later by FormShow.
void TChooseFrameForm::SelectRow(int row) {
  FChosenRow = std::max(1, row);
  ShowSelection();
}

void TChooseFrameForm::ShowSelection() {
  const int row = FChosenRow - 1;
  // Also covers the empty table, where row 0 has no item to scroll to.
  if (row >= FrameGrid->rowCount()) return;
  FrameGrid->setCurrentCell(row, 0);
  FrameGrid->selectRow(row);
  FrameGrid->scrollToItem(FrameGrid->item(row, 0));
}

void TChooseFrameForm::OKButClick(QObject*) {
  // The top row of the selection (there is one row at most).
  const int row = FrameGrid->currentRow();
  // Without a current row FChosenRow keeps its value, and PickFrame limits it to the model's
  // frames.
  if (row >= 0) FChosenRow = row + 1;
  SetModalResult(brv::mrOk);
}

void TChooseFrameForm::FrameGridDblClick(QObject*) { OKBut->click(); }

std::optional<int32_t> brv::PickFrame(int32_t preselect) {
  if (!ChooseFrameForm) return std::nullopt;
  // Frame 4 is row 5 here. A negative number leaves the row of the last use selected.
  if (preselect >= 0) ChooseFrameForm->SelectRow(preselect + 1);
  if (ChooseFrameForm->ShowModal() != mrOk) return std::nullopt;
  const int32_t frames = MainModel.header.num_frames;
  // Ok on a model without frames counts as no choice; the clamp below would otherwise get an upper
  // bound of -1, under its lower one.
  if (frames <= 0) return std::nullopt;
  return std::clamp<int32_t>(ChooseFrameForm->FChosenRow - 1, 0, frames - 1);
}
