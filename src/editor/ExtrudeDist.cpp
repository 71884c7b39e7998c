/*
 * Builds a small modal dialog around one text field, which keeps its text between runs, with two
 * buttons that end the run as mrOk or mrCancel.
 */
#include "editor/ExtrudeDist.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TExtrudeDistForm::TExtrudeDistForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("ExtrudeDistForm");
  Label1 = new QLabel("Extrude Distance:", this);
  DistEdit = new QLineEdit("10", this);
  Button1 = new QPushButton("Ok", this);
  Button2 = new QPushButton("Cancel", this);
  connect(Button1, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrOk); });
  connect(Button2, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(DistEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  // Holds the dialog at its layout's preferred size, so the user can't resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setFocusProxy(DistEdit);
}
