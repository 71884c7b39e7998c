#include "editor/NumericTypeIn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Three edits labelled "X", "Y", "Z" in a group.
void AddXyzEdits(QGroupBox* group, QGridLayout* grid, QLineEdit*& x, QLineEdit*& y, QLineEdit*& z) {
  QLineEdit** edits[3] = {&x, &y, &z};
  const char* names[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(names[i], group), i, 0);
    *edits[i] = new QLineEdit(group);
    grid->addWidget(*edits[i], i, 1);
  }
}

}  // namespace

TTypeInForm::TTypeInForm(QWidget* owner) : brv::ModalForm(owner) {
  setObjectName("TypeInForm");
  setWindowTitle("Numeric Typerinerer");
  // A small tool window that stays above the others.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  auto* rows = new QVBoxLayout(this);
  XFormGroup = new QGroupBox(this);
  auto* values = new QGridLayout(XFormGroup);
  AddXyzEdits(XFormGroup, values, XEdit, YEdit, ZEdit);
  rows->addWidget(XFormGroup);
  OriginGroup = new QGroupBox("Origin of Transformation", this);
  auto* origin = new QGridLayout(OriginGroup);
  AddXyzEdits(OriginGroup, origin, OXEdit, OYEdit, OZEdit);
  SelectionCentreCheck = new QCheckBox("Use Centre of Selection", OriginGroup);
  origin->addWidget(SelectionCentreCheck, 3, 0, 1, 2);
  rows->addWidget(OriginGroup);
  ApplyBut = new QPushButton("Apply", this);
  rows->addWidget(ApplyBut);
  connect(SelectionCentreCheck, &QCheckBox::clicked, this, [this] { SelectionCentreCheckClick(SelectionCentreCheck); });
  FormCreate(this);
}

void TTypeInForm::FormCreate(QObject*) {
  for (QLineEdit* e : {XEdit, YEdit, ZEdit, OXEdit, OYEdit, OZEdit}) e->setText("0");
}

void TTypeInForm::SelectionCentreCheckClick(QObject*) {
  if (SelectionCentreCheck->isChecked())
    DisableOriginEdits();
  else
    EnableOriginEdits();
}

void TTypeInForm::DisableOriginEdits() {
  for (QLineEdit* e : {OXEdit, OYEdit, OZEdit}) e->setEnabled(false);
}

void TTypeInForm::EnableOriginEdits() {
  for (QLineEdit* e : {OXEdit, OYEdit, OZEdit}) e->setEnabled(true);
}

void TTypeInForm::DisableOriginGroup() {
  SelectionCentreCheck->setEnabled(false);
  DisableOriginEdits();
}

void TTypeInForm::EnableOriginGroup() {
  SelectionCentreCheck->setEnabled(true);
  EnableOriginEdits();
}

void TTypeInForm::DisableAll() {
  DisableOriginGroup();
  for (QWidget* w : std::initializer_list<QWidget*>{XEdit, YEdit, ZEdit, ApplyBut}) w->setEnabled(false);
}

void TTypeInForm::EnableAll() {
  EnableOriginGroup();
  for (QWidget* w : std::initializer_list<QWidget*>{XEdit, YEdit, ZEdit, ApplyBut}) w->setEnabled(true);
}
