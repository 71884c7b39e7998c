/*
 * Lays out a fixed-size dialog with the frame's number, its old name and an edit for the new one;
 * its buttons only set the modal result, so the name has to be read from NewName afterwards.
 */
#include "editor/RenameFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/FrameNames.h"

TRenameFrameForm::TRenameFrameForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Rename Frame");
  FrameLabel = new QLabel("0", this);
  OldName = new QLabel(this);
  NewName = new QLineEdit(this);
  brv::LimitToFrameName(NewName);
  OKBut = new QPushButton("OK", this);
  BitBtn2 = new QPushButton("Cancel", this);
  OKBut->setDefault(true);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Frame Number", this), 0, 0);
  grid->addWidget(FrameLabel, 0, 1);
  grid->addWidget(new QLabel("Old Frame Name", this), 1, 0);
  grid->addWidget(OldName, 1, 1);
  grid->addWidget(new QLabel("New Frame Name", this), 2, 0);
  grid->addWidget(NewName, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(ButtonRow(OKBut, BitBtn2));
  // The window follows the layout's size hint, so a long old name widens it and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The text is not checked here, so an empty name also closes the dialog with OK.
  connect(OKBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
}
