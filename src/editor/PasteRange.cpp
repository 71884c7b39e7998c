/*
 * Lets the user pick a first and last frame for a paste, next to the shared blend controls. Each
 * show event runs FormShow, which resets the range to the whole model, while the blend factor is
 * left alone. Both Choose buttons go through ChooseFrame, which runs the shared picker, stores the
 * result in the start or end field and refreshes its labels through ShowFrame.
 */
#include "editor/PasteRange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/ChooseFrame.h"
#include "editor/Main.h"
#include "editor/PasteForm.h"

TPasteRangeForm::TPasteRangeForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Paste to a Range");
  auto* frames = new QGroupBox("Start and End Frames", this);
  auto* grid = new QGridLayout(frames);
  // Takes the pointers by reference, so each call fills in the form's own members for that row.
  auto row = [&](int r, const char* caption, QLabel*& number, QLabel*& name, QToolButton*& choose) {
    grid->addWidget(new QLabel(caption, frames), r, 0);
    number = new QLabel("0", frames);
    name = new QLabel(frames);
    name->setMinimumWidth(100);
    choose = new QToolButton(frames);
    choose->setText("Choose...");
    grid->addWidget(number, r, 1);
    grid->addWidget(name, r, 2);
    grid->addWidget(choose, r, 3);
  };
  row(0, "Starting Frame", StartLabel, StartName, StartChooseBut);
  row(1, "Ending Frame", EndLabel, EndName, EndChooseBut);
  connect(StartChooseBut, &QToolButton::clicked, this, [this] { StartChooseButClick(StartChooseBut); });
  connect(EndChooseBut, &QToolButton::clicked, this, [this] { EndChooseButClick(EndChooseBut); });

  brv::PasteDialogParts parts = brv::BuildPasteDialog(this, frames);
  Label3 = parts.label;
  BlendEdit = parts.edit;
  BlendUpDown = parts.upDown;
  AlignBox = parts.align;
  BitBtn1 = parts.ok;
  BitBtn2 = parts.cancel;
  // layout() is the one BuildPasteDialog installed, so this has to come after that call. The fixed
  // size follows the layout's hint, so the dialog resizes itself when a longer frame name is
  // shown.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TPasteRangeForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

void TPasteRangeForm::FormShow(QObject*) {
  FStartFrame = 0;
  // The end is inclusive: a model of 120 frames gives 0 to 119.
  FEndFrame = MainModel.header.num_frames - 1;
  ShowFrame(FStartFrame, StartLabel, StartName);
  ShowFrame(FEndFrame, EndLabel, EndName);
}

void TPasteRangeForm::ShowFrame(int32_t frame, QLabel* number, QLabel* name) {
  number->setText(QString::number(frame));
  // The index is checked before the name table is read, and the table may be null; without a name
  // the label is cleared.
  const bool named = frame >= 0 && frame < MainModel.header.num_frames && MainModel.frame_names;
  // The length is capped at kFrameNameLength, so a name that fills its field without a terminator
  // is not read past its end.
  name->setText(named ? QString::fromLatin1(MainModel.frame_names[frame].name,
                                            int(qstrnlen(MainModel.frame_names[frame].name, kFrameNameLength)))
                      : QString());
}

// `frame` refers to FStartFrame or FEndFrame itself, so a cancelled picker leaves the range as it
// was.
void TPasteRangeForm::ChooseFrame(int32_t& frame, QLabel* number, QLabel* name) {
  if (!ChooseFrameForm) return;
  // Picker rows count from 1 for frame 0, so frame 4 is preselected as row 5 and converted back
  // below.
  ChooseFrameForm->FChosenRow = frame + 1;
  if (ChooseFrameForm->ShowModal() == brv::mrCancel) return;
  // The picker lists the model's frames: its row names one of them.
  const int32_t last = std::max(MainModel.header.num_frames - 1, 0);
  // With 10 frames, row 11 becomes 9 and row 0 becomes 0. Because `last` is at least 0, the bounds
  // stay in order even for a model with no frames.
  frame = std::clamp<int32_t>(ChooseFrameForm->FChosenRow - 1, 0, last);
  ShowFrame(frame, number, name);
}

void TPasteRangeForm::StartChooseButClick(QObject*) { ChooseFrame(FStartFrame, StartLabel, StartName); }

void TPasteRangeForm::EndChooseButClick(QObject*) { ChooseFrame(FEndFrame, EndLabel, EndName); }
