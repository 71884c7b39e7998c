/*
 * Lets the user pick a block of frames and a target frame, and hands the choice back through four
 * public fields; no frame is moved here. Each position has one up-down control and a label with
 * the frame's name, and each route that changes a position also rewrites its label. Showing the
 * dialog refits the limits to MainModel, so it can be reused after the frame count changes. The
 * fields are written only on OK, just before the modal result is set.
 */
#include "editor/MoveFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/ChooseFrame.h"
#include "editor/FrameNames.h"
#include "editor/Main.h"
#include "editor/UpDownEdit.h"

namespace {

// Reads the position back from the control, so a caller that changes the position must do so
// before calling this.
void ShowName(QLabel* label, const TUpDownEdit* upDown) {
  label->setText(brv::FrameNameText(MainModel, upDown->Position()));
}

}  // namespace

TMoveFrameForm::TMoveFrameForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Move Frames...");
  SourceGroup = new QGroupBox("Source Range of Frames", this);
  SrcBeginFrameName = new QLabel(SourceGroup);
  // One control is stored under both names. It starts with zero limits because the frame count is
  // only looked up in FormShow.
  SrcBeginEdit = SrcBeginUpDown = TUpDownEdit::DigitsEdit(SourceGroup, 0, 0, 0);
  SrcEndFrameName = new QLabel(SourceGroup);
  SrcEndEdit = SrcEndUpDown = TUpDownEdit::DigitsEdit(SourceGroup, 0, 0, 0);
  ChooseBeginSrcBut = new QPushButton("Choose...", SourceGroup);
  ChooseEndSrcBut = new QPushButton("Choose...", SourceGroup);
  auto* source = new QGridLayout(SourceGroup);
  source->addWidget(SrcBeginFrameName, 0, 0);
  source->addWidget(SrcBeginEdit, 0, 1);
  source->addWidget(ChooseBeginSrcBut, 0, 2);
  source->addWidget(SrcEndFrameName, 1, 0);
  source->addWidget(SrcEndEdit, 1, 1);
  source->addWidget(ChooseEndSrcBut, 1, 2);
  TargetGroup = new QGroupBox("Target", this);
  BeforeFrameRadio = new QRadioButton("Before Frame", TargetGroup);
  AfterFrameRadio = new QRadioButton("After Frame", TargetGroup);
  // Radio buttons with the same parent exclude each other, so checking one here means a side is
  // always chosen. This runs only at construction, so a later showing keeps the user's last
  // choice.
  BeforeFrameRadio->setChecked(true);
  TargFrameName = new QLabel(TargetGroup);
  TargFrameNoEdit = TargFrameUpDown = TUpDownEdit::DigitsEdit(TargetGroup, 0, 0, 0);
  Button1 = new QPushButton("Choose...", TargetGroup);
  auto* target = new QGridLayout(TargetGroup);
  target->addWidget(BeforeFrameRadio, 0, 0);
  target->addWidget(AfterFrameRadio, 0, 1);
  target->addWidget(TargFrameName, 1, 0);
  target->addWidget(TargFrameNoEdit, 1, 1);
  target->addWidget(Button1, 1, 2);
  for (QLabel* name : {SrcBeginFrameName, SrcEndFrameName, TargFrameName}) brv::FitFrameName(name);
  BitBtn1 = new QPushButton("OK", this);
  BitBtn2 = new QPushButton("Cancel", this);
  BitBtn1->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SourceGroup);
  layout->addWidget(TargetGroup);
  layout->addLayout(ButtonRow(BitBtn1, BitBtn2));
  // Holds the dialog at its layout's preferred size, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SrcBeginUpDown->OnClick = [this] { SrcBeginUpDownClick(SrcBeginUpDown); };
  SrcEndUpDown->OnClick = [this] { SrcEndUpDownClick(SrcEndUpDown); };
  TargFrameUpDown->OnClick = [this] { TargFrameUpDownClick(TargFrameUpDown); };
  connect(ChooseBeginSrcBut, &QPushButton::clicked, this, [this] { ChooseBeginSrcButClick(ChooseBeginSrcBut); });
  connect(ChooseEndSrcBut, &QPushButton::clicked, this, [this] { ChooseEndSrcButClick(ChooseEndSrcBut); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(BitBtn1); });
  // Cancel leaves the F fields untouched, so they still hold the values of the last OK or their
  // initial ones.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
}

void TMoveFrameForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

void TMoveFrameForm::FormShow(QObject*) {
  // Frames count from 0, so 10 frames give a last index of 9. An empty model would give -1, which
  // is raised to 0.
  const int last = std::max(0, MainModel.header.num_frames - 1);
  for (TUpDownEdit* e : {SrcBeginUpDown, SrcEndUpDown, TargFrameUpDown}) e->SetMaximumKeeping(last);
  // Labels are written after the new limits are set, so they name the positions that the controls
  // then hold.
  ShowName(SrcBeginFrameName, SrcBeginUpDown);
  ShowName(SrcEndFrameName, SrcEndUpDown);
  ShowName(TargFrameName, TargFrameUpDown);
}

void TMoveFrameForm::SrcBeginUpDownClick(QObject*) { ShowName(SrcBeginFrameName, SrcBeginUpDown); }
void TMoveFrameForm::SrcEndUpDownClick(QObject*) { ShowName(SrcEndFrameName, SrcEndUpDown); }
void TMoveFrameForm::TargFrameUpDownClick(QObject*) { ShowName(TargFrameName, TargFrameUpDown); }

// An empty result from the picker changes neither the control nor the label.
void TMoveFrameForm::ChooseInto(TUpDownEdit* upDown, QLabel* name) {
  if (std::optional<int32_t> frame = brv::PickFrame()) {
    upDown->SetPosition(*frame);
    ShowName(name, upDown);
  }
}

void TMoveFrameForm::ChooseBeginSrcButClick(QObject*) { ChooseInto(SrcBeginUpDown, SrcBeginFrameName); }
void TMoveFrameForm::ChooseEndSrcButClick(QObject*) { ChooseInto(SrcEndUpDown, SrcEndFrameName); }
void TMoveFrameForm::Button1Click(QObject*) { ChooseInto(TargFrameUpDown, TargFrameName); }

void TMoveFrameForm::BitBtn1Click(QObject*) {
  // The fields are filled before the modal result is set, so they are complete once the dialog
  // reports mrOk.
  FSrcBegin = SrcBeginUpDown->Position();
  FSrcEnd = SrcEndUpDown->Position();
  FTarget = TargFrameUpDown->Position();
  FBefore = BeforeFrameRadio->isChecked() ? 1 : 0;
  SetModalResult(brv::mrOk);
}
