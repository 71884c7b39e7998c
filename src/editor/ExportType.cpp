/*
 * Builds a modal dialog whose two radio buttons hold the naming choice and whose Ok and Cancel
 * buttons end the run with mrOk or mrCancel.
 */
#include "editor/ExportType.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TExportTypeForm::TExportTypeForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Export To");
  GroupBox1 = new QGroupBox("Export Using : ", this);
  FileNameRadio = new QRadioButton("Filename plus Frame Number", GroupBox1);
  FrameNameRadio = new QRadioButton("Frame Name Only", GroupBox1);
  // One choice is checked from the start, and radio buttons under the same parent exclude each
  // other, so testing either one is enough to know the choice.
  FileNameRadio->setChecked(true);
  auto* choices = new QVBoxLayout(GroupBox1);
  choices->addWidget(FileNameRadio);
  choices->addWidget(FrameNameRadio);
  OKBut = new QPushButton("Ok", this);
  CancelBut = new QPushButton("Cancel", this);
  OKBut->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  layout->addLayout(buttons);
  connect(OKBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrOk); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
}
