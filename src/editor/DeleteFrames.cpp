/*
 * Takes an inclusive range of frames and deletes it from MainModel on Ok. The two number controls
 * hold the range, and OkButClick reads nothing else; the name fields are only for display. The
 * limits are set again at each showing, since the frame count can differ from the last time.
 * Cancel sets only the modal result.
 */
#include "editor/DeleteFrames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/ChooseFrame.h"
#include "editor/FrameNames.h"
#include "editor/Main.h"
#include "editor/UpDownEdit.h"
#include "model/FrameEditing.h"
#include "platform/MessageBox.h"

namespace {

// A line edit that serves as a label: it can't be typed in or focused, and takes the button colour
// as its ground to blend into the dialog.
QLineEdit* NameEdit(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setReadOnly(true);
  e->setFrame(false);
  e->setFocusPolicy(Qt::NoFocus);
  QPalette p = e->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  e->setPalette(p);
  return e;
}

}  // namespace

TDeleteFramesForm::TDeleteFramesForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("Delete Frames");
  GroupBox1 = new QGroupBox("Delete Frames : ", this);
  FromNameEdit = NameEdit(GroupBox1);
  ToNameEdit = NameEdit(GroupBox1);
  FromNumEdit = FromUpDown = TUpDownEdit::DigitsEdit(GroupBox1, 0, 0, 0);
  ToNumEdit = ToUpDown = TUpDownEdit::DigitsEdit(GroupBox1, 0, 0, 0);
  ChooseFromBut = new QPushButton("Choose...", GroupBox1);
  ChooseToBut = new QPushButton("Choose...", GroupBox1);
  auto* grid = new QGridLayout(GroupBox1);
  grid->addWidget(new QLabel("From : ", GroupBox1), 0, 0);
  grid->addWidget(FromNameEdit, 0, 1);
  grid->addWidget(FromNumEdit, 0, 2);
  grid->addWidget(ChooseFromBut, 0, 3);
  grid->addWidget(new QLabel("To : ", GroupBox1), 1, 0);
  grid->addWidget(ToNameEdit, 1, 1);
  grid->addWidget(ToNumEdit, 1, 2);
  grid->addWidget(ChooseToBut, 1, 3);
  OkBut = new QPushButton("Ok", this);
  CancelBut = new QPushButton("Cancel", this);
  OkBut->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addLayout(ButtonRow(OkBut, CancelBut));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(ChooseFromBut, &QPushButton::clicked, this, [this] { ChooseFromButClick(ChooseFromBut); });
  connect(ChooseToBut, &QPushButton::clicked, this, [this] { ChooseToButClick(ChooseToBut); });
  connect(OkBut, &QPushButton::clicked, this, [this] { OkButClick(OkBut); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
}

void TDeleteFramesForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

void TDeleteFramesForm::FormShow(QObject*) {
  // With 10 frames the last is 9; a model without frames gives 0 instead of -1.
  const int last = std::max(0, MainModel.header.num_frames - 1);
  for (TUpDownEdit* e : {FromUpDown, ToUpDown}) e->SetMaximumKeeping(last);
}

void TDeleteFramesForm::OkButClick(QObject*) {
  const int32_t from = FromUpDown->Position();
  const int32_t to = ToUpDown->Position();
  const int32_t frames = MainModel.header.num_frames;
  // With 10 frames, 2 to 4 is a range, and so is 3 to 3 for a single frame. A reversed one such as
  // 4 to 2 deletes nothing.
  if (0 <= from && from <= to && to < frames) {
    // 0 to 9 of 10 frames would empty the model, so it is refused with a message and the model
    // stays as it was.
    if (from == 0 && to == frames - 1)
      brv::MessageBox("You must have at least one frame", "Error", brv::MB_OK);
    else if (brv::DeleteFrameRange(MainModel, from, to))
      ModelModified = 1;
  }
  // The result is Ok for refused and reversed ranges too, so a caller can't take it as a sign that
  // frames were deleted.
  SetModalResult(brv::mrOk);
}

void TDeleteFramesForm::ChooseFromButClick(QObject*) {
  // No frame is preselected, so the shared picker opens on the row it last held, which may come
  // from another dialog. A cancelled pick leaves both number and name alone.
  if (std::optional<int32_t> frame = brv::PickFrame()) {
    FromUpDown->SetPosition(*frame);
    FromNameEdit->setText(brv::FrameNameText(MainModel, *frame));
  }
}

void TDeleteFramesForm::ChooseToButClick(QObject*) {
  if (std::optional<int32_t> frame = brv::PickFrame()) {
    ToUpDown->SetPosition(*frame);
    ToNameEdit->setText(brv::FrameNameText(MainModel, *frame));
  }
}
