/*
 * Builds a small modal dialog around one text edit and turns its buttons into modal results. Enter
 * in the edit is caught by the event filter and passed on as a click on Ok, so both end the dialog
 * the same way. The text is not checked here.
 */
#include "editor/GroundPlanePos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TGroundPlaneForm::TGroundPlaneForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Grid Position");
  Label1 = new QLabel("Vertical Position:", this);
  PositionEdit = new QLineEdit(this);
  OkBut = new QPushButton("Ok", this);
  CancelBut = new QPushButton("Cancel", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(PositionEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  layout->addLayout(buttons);
  // Keeps the buttons from becoming the dialog's default by themselves, which leaves Enter to the
  // event filter.
  OkBut->setAutoDefault(false);
  CancelBut->setAutoDefault(false);
  connect(OkBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrOk); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
  PositionEdit->installEventFilter(this);
  setFocusProxy(PositionEdit);
  // Comes last because it writes to PositionEdit, which must exist by then.
  FormCreate(this);
}

void TGroundPlaneForm::FormCreate(QObject*) { PositionEdit->setText("0"); }

void TGroundPlaneForm::PositionEditKeyPress(QObject*, char& Key) {
  if (Key == 13) OkBut->click();
}

bool TGroundPlaneForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PositionEdit && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      char key = 13;
      PositionEditKeyPress(PositionEdit, key);
      // Ends the key press here, so that neither the edit nor the dialog handles Enter as well.
      return true;
    }
  }
  return brv::ModalForm::eventFilter(watched, e);
}
