/*
 * Drives the dialog that chooses a slot and a name for a new frame. FNewFrame holds the slot for
 * the "After Frame:" choice alone, while the NewFrame label shows the slot of the radio that is
 * checked. Each showing sets FNewFrame again from CurrentFrame and checks "After Frame:". Ok and
 * Cancel only set the modal result; no frame is inserted here.
 */
#include "editor/AddFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/ChooseFrame.h"
#include "editor/FrameNames.h"
#include "editor/Main.h"

TAddFrameForm::TAddFrameForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Add New Frame");
  InsertGroup = new QGroupBox("Insert New Frame at", this);
  BeforeFirstRadio = new QRadioButton("Before First Frame", InsertGroup);
  AfterFinalRadio = new QRadioButton("After Final Frame", InsertGroup);
  AfterFrameRadio = new QRadioButton("After Frame:", InsertGroup);
  FramePanel = new QWidget(InsertGroup);
  AfterFrameNo = new QLabel("0", FramePanel);
  FrameName = new QLabel(FramePanel);
  brv::FitFrameName(FrameName);
  Up = new QToolButton(FramePanel);
  Up->setText("+");
  Down = new QToolButton(FramePanel);
  Down->setText("-");
  Button1 = new QPushButton("Choose...", FramePanel);
  auto* panel = new QGridLayout(FramePanel);
  panel->addWidget(new QLabel("Frame No:", FramePanel), 0, 0);
  panel->addWidget(AfterFrameNo, 0, 1);
  panel->addWidget(Up, 0, 2);
  panel->addWidget(Down, 0, 3);
  panel->addWidget(new QLabel("Frame Name:", FramePanel), 1, 0);
  panel->addWidget(FrameName, 1, 1);
  panel->addWidget(Button1, 1, 2, 1, 2);
  auto* group = new QVBoxLayout(InsertGroup);
  group->addWidget(BeforeFirstRadio);
  group->addWidget(AfterFinalRadio);
  group->addWidget(AfterFrameRadio);
  group->addWidget(FramePanel);

  NewFrame = new QLabel("0", this);
  NewName = new QLineEdit("NewName", this);
  brv::LimitToFrameName(NewName);
  OKBut = new QPushButton("OK", this);
  CancelBut = new QPushButton("Cancel", this);
  OKBut->setDefault(true);
  auto* lower = new QGridLayout;
  lower->addWidget(new QLabel("New Frame Number", this), 0, 0);
  lower->addWidget(NewFrame, 0, 1);
  lower->addWidget(new QLabel("New Name", this), 1, 0);
  lower->addWidget(NewName, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(InsertGroup);
  layout->addLayout(lower);
  layout->addLayout(ButtonRow(OKBut, CancelBut));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BeforeFirstRadio, &QRadioButton::clicked, this, [this] { BeforeFirstRadioClick(BeforeFirstRadio); });
  connect(AfterFinalRadio, &QRadioButton::clicked, this, [this] { AfterFinalRadioClick(AfterFinalRadio); });
  connect(AfterFrameRadio, &QRadioButton::clicked, this, [this] { AfterFrameRadioClick(AfterFrameRadio); });
  connect(Up, &QToolButton::clicked, this, [this] { UpClick(Up); });
  connect(Down, &QToolButton::clicked, this, [this] { DownClick(Down); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
  connect(OKBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrOk); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
  // Must come last: it checks a radio and disables the panel's children, so all of them have to
  // exist.
  FormCreate(this);
}

void TAddFrameForm::FormCreate(QObject*) {
  BeforeFirstRadioClick(this);
  FNewFrame = 0;
}

void TAddFrameForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

// With CurrentFrame at 4 the new slot is 5, shown as after frame 4. The radio handler comes last
// and enables the panel, which the other two radios leave disabled.
void TAddFrameForm::FormShow(QObject*) {
  FNewFrame = CurrentFrame + 1;
  ShowAfterFrame();
  AfterFrameRadioClick(this);
}

// setChecked does not emit clicked, so the radio handlers that call this are not entered again.
void TAddFrameForm::CheckOnly(QRadioButton* radio, bool panelEnabled) {
  for (QRadioButton* r : {BeforeFirstRadio, AfterFinalRadio, AfterFrameRadio}) r->setChecked(r == radio);
  for (QWidget* w : FramePanel->findChildren<QWidget*>()) w->setEnabled(panelEnabled);
}

void TAddFrameForm::BeforeFirstRadioClick(QObject*) {
  CheckOnly(BeforeFirstRadio, false);
  NewFrame->setText("0");
}

// Frames count from 0, so the frame count is the first free slot: 10 frames are 0 to 9 and the new
// one is 10.
void TAddFrameForm::AfterFinalRadioClick(QObject*) {
  CheckOnly(AfterFinalRadio, false);
  NewFrame->setText(QString::number(MainModel.header.num_frames));
}

// FNewFrame is untouched by the other two radios, so coming back here shows the slot set before.
void TAddFrameForm::AfterFrameRadioClick(QObject*) {
  CheckOnly(AfterFrameRadio, true);
  NewFrame->setText(QString::number(FNewFrame));
}

void TAddFrameForm::ShowAfterFrame() {
  NewFrame->setText(QString::number(FNewFrame));
  AfterFrameNo->setText(QString::number(FNewFrame - 1));
  FrameName->setText(brv::FrameNameText(MainModel, FNewFrame - 1));
}

void TAddFrameForm::UpClick(QObject*) {
  // The highest slot equals the frame count, which is after the last frame: with 10 frames it
  // stops at 10, after frame 9.
  if (FNewFrame < MainModel.header.num_frames) ++FNewFrame;
  ShowAfterFrame();
}

void TAddFrameForm::DownClick(QObject*) {
  // Slot 1, after frame 0, is the lowest here, so the frame named in the panel never becomes -1.
  // Slot 0 belongs to "Before First Frame".
  if (FNewFrame > 1) --FNewFrame;
  ShowAfterFrame();
}

void TAddFrameForm::Button1Click(QObject*) {
  // The picker takes and returns the frame to insert after, one less than the slot: picking frame
  // 7 gives slot 8. A cancelled pick keeps the slot.
  if (std::optional<int32_t> frame = brv::PickFrame(FNewFrame - 1)) FNewFrame = *frame + 1;
  ShowAfterFrame();
}
