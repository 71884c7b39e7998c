/*
 * Builds a modal dialog that collects a projection direction, a tolerance and a mirror switch, and
 * translates the checked radio button into a projection constant. Nothing is projected here: the
 * buttons only set the modal result, and the settings stay in the widgets. No code resets them on
 * showing, so the constructor's values are just the starting state.
 */
#include "skins/GetSkinPosition.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/UpDown.h"
#include "skins/SkinProjection.h"

TGetPositionForm::TGetPositionForm(QWidget* owner) : brv::ModalForm(owner) {
  setObjectName("GetPositionForm");
  setWindowTitle("Get Position From Model...");
  GroupBox1 = new QGroupBox("Get Faces from the direction : ", this);
  FrontRadio = new QRadioButton("Front");
  BackRadio = new QRadioButton("Back");
  LeftRadio = new QRadioButton("Left");
  RightRadio = new QRadioButton("Right");
  TopRadio = new QRadioButton("Top");
  BottomRadio = new QRadioButton("Bottom");
  PerspRadio = new QRadioButton("Camera with Perspective");
  PerspUserRadio = new QRadioButton("Camera without Perspective");
  // One button is checked from the start, and auto-exclusive radio buttons cannot all be cleared
  // by clicking, so Direction() has a choice to report.
  FrontRadio->setChecked(true);
  // Both camera choices are shown but cannot be picked; Direction() has no value of its own for
  // them.
  PerspRadio->setEnabled(false);
  PerspUserRadio->setEnabled(false);
  // The radio buttons were created without a parent. Adding them to this layout makes them
  // children of GroupBox1, which gives them an owner and makes them one exclusive set.
  auto* directions = new QGridLayout(GroupBox1);
  directions->addWidget(FrontRadio, 0, 0);
  directions->addWidget(BackRadio, 0, 1);
  directions->addWidget(LeftRadio, 1, 0);
  directions->addWidget(RightRadio, 1, 1);
  directions->addWidget(TopRadio, 2, 0);
  directions->addWidget(BottomRadio, 2, 1);
  directions->addWidget(PerspRadio, 3, 0, 1, 2);
  directions->addWidget(PerspUserRadio, 4, 0, 1, 2);

  Label1 = new QLabel("Tolerance:", this);
  ToleranceEdit = new QLineEdit("90", this);
  ToleranceEdit->setFixedWidth(40);
  ToleranceUpDown = new brv::UpDown(ToleranceEdit, this);
  ToleranceUpDown->SetRange(0, 180);
  // Matches the edit's initial text, so both start at 90 degrees.
  ToleranceUpDown->SetPosition(90);
  Label2 = new QLabel("o", this);
  MirrorCheck = new QCheckBox("Mirror Reverse Side", this);
  OkBut = new QPushButton("Ok", this);
  CancelBut = new QPushButton("Cancel", this);
  OkBut->setDefault(true);

  auto* column = new QVBoxLayout(this);
  column->addWidget(GroupBox1);
  auto* tolerance = new QHBoxLayout;
  tolerance->setSpacing(0);
  tolerance->addWidget(Label1);
  tolerance->addSpacing(6);
  tolerance->addWidget(ToleranceEdit);
  tolerance->addWidget(ToleranceUpDown);
  // Aligned to the top, the small letter o reads as a degree sign after the number.
  tolerance->addWidget(Label2, 0, Qt::AlignTop);
  tolerance->addStretch(1);
  column->addLayout(tolerance);
  column->addWidget(MirrorCheck);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OkBut);
  buttons->addWidget(CancelBut);
  column->addLayout(buttons);
  resize(203, 231);

  connect(OkBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrOk); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
}

// At most one button is checked, so the order of the tests does not matter. Front is the fallback,
// returned when none of the other five is checked.
uint8_t TGetPositionForm::Direction() const {
  if (BottomRadio->isChecked()) return brv::kProjectBottom;
  if (TopRadio->isChecked()) return brv::kProjectTop;
  if (RightRadio->isChecked()) return brv::kProjectRight;
  if (LeftRadio->isChecked()) return brv::kProjectLeft;
  if (BackRadio->isChecked()) return brv::kProjectBack;
  return brv::kProjectFront;
}
