// The main window's frame commands: stepping through the frames (buttons
// with repeat, keys, the time bar, the frame labels), Goto Frame, and the
// Edit menu's frame editing (rename, add, delete, move), none of which makes
// an undo step; and Tools > Save Camera Animation...
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <new>

#include "editor/AddFrame.h"
#include "editor/ChooseFrame.h"
#include "editor/DeleteFrames.h"
#include "editor/FrameNames.h"
#include "editor/Main.h"
#include "editor/MoveFrame.h"
#include "editor/RenameFrame.h"
#include "editor/SaveCamera.h"
#include "editor/UpDownEdit.h"
#include "model/Editing.h"
#include "model/FrameEditing.h"
#include "platform/MessageBox.h"
#include "platform/Timer.h"

// Meant to run once: the connect calls add to what is there, so a second run would make each
// action and the time bar run their handlers twice.
void TMainForm::ConnectFrameControls() {
  // The frame buttons and labels take their presses through the window's
  // event filter (FrameControlMouse); their clicks run nothing.
  TimeScroll->setEnabled(true);
  // Qt emits actionTriggered when sliderPosition() already holds the new place but value() still
  // the old one, hence the read of sliderPosition(). A setValue() from the program does not emit
  // it, so moving the bar by code steps no frame.
  FTimeScrollHandler = connect(TimeScroll, &QScrollBar::actionTriggered, this, [this](int action) {
    int position = TimeScroll->sliderPosition();
    TimeScrollScroll(TimeScroll, action, position);
  });
  // The action and the handler are captured by value, since the connections outlive this local
  // helper. The action is handed on as the handler's sender.
  auto on = [this](QAction* a, void (TMainForm::*handler)(QObject*)) {
    connect(a, &QAction::triggered, this, [this, a, handler] { (this->*handler)(a); });
  };
  on(GotoFrame, &TMainForm::GotoFrameClick);
  on(ChangeFrameName, &TMainForm::ChangeFrameNameClick);
  on(AddNewFrame, &TMainForm::AddNewFrameClick);
  on(DeleteCurrentFrame, &TMainForm::DeleteCurrentFrameClick);
  on(DeleteFrames, &TMainForm::DeleteFramesClick);
  on(MoveFrames, &TMainForm::MoveFramesClick);
  on(SaveCameraAnimation1, &TMainForm::SaveCameraAnimation1Click);
  on(PlayCameraXY, &TMainForm::PlayCameraXYClick);
  on(PlayCameraZY, &TMainForm::PlayCameraZYClick);
  on(PlayCameraXZ, &TMainForm::PlayCameraXZClick);
  connect(PlayBut, &QToolButton::clicked, this, [this] { PlayButClick(PlayBut); });
  PlayTimer->OnTimer = [this] { PlayTimerTimer(PlayTimer); };

  // Both ranges share one handler for each end, because a click bounds the two ranges anew
  // together.
  MinAnimUpDown->OnClick = [this] { MinAnimUpDownClick(MinAnimUpDown); };
  EffectMinUpDown->OnClick = [this] { MinAnimUpDownClick(EffectMinUpDown); };
  MaxAnimUpDown->OnClick = [this] { MaxAnimUpDownClick(MaxAnimUpDown); };
  EffectMaxUpDown->OnClick = [this] { MaxAnimUpDownClick(EffectMaxUpDown); };
  // These need a handler each: a right click picks a frame for the very up-down that was clicked.
  MinAnimUpDown->OnMouseUp = [this](Qt::MouseButton b) { MinAnimUpDownMouseUp(MinAnimUpDown, b); };
  MaxAnimUpDown->OnMouseUp = [this](Qt::MouseButton b) { MaxAnimUpDownMouseUp(MaxAnimUpDown, b); };
  EffectMinUpDown->OnMouseUp = [this](Qt::MouseButton b) { EffectMinUpDownMouseUp(EffectMinUpDown, b); };
  EffectMaxUpDown->OnMouseUp = [this](Qt::MouseButton b) { EffectMaxUpDownMouseUp(EffectMaxUpDown, b); };
  // OnChange puts a 0 in an edit that has been emptied, while typing; the order of From and To is
  // enforced only on leaving the edit, in OnExit.
  MinAnimEdit->OnChange = [this] { MinAnimEditChange(MinAnimEdit); };
  MaxAnimEdit->OnChange = [this] { MaxAnimEditChange(MaxAnimEdit); };
  EffectMinEdit->OnChange = [this] { EffectMinEditChange(EffectMinEdit); };
  EffectMaxEdit->OnChange = [this] { EffectMaxEditChange(EffectMaxEdit); };
  MinAnimEdit->OnExit = [this] { MinAnimEditExit(MinAnimEdit); };
  MaxAnimEdit->OnExit = [this] { MaxAnimEditExit(MaxAnimEdit); };
  EffectMinEdit->OnExit = [this] { EffectMinEditExit(EffectMinEdit); };
  EffectMaxEdit->OnExit = [this] { EffectMaxEditExit(EffectMaxEdit); };
  for (TUpDownEdit* e : {MinAnimEdit, MaxAnimEdit, EffectMinEdit, EffectMaxEdit, FrameRateEdit}) HookNumberEdit(e);
}

void TMainForm::FrameControlMouse(QObject* watched, QEvent* e) {
  const QEvent::Type type = e->type();
  // Qt delivers the second press of a quick pair as a double click, so without it every other fast
  // click on a button would be lost.
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (!press && type != QEvent::MouseButtonRelease) return;
  if (watched != NextBut && watched != PrevBut && watched != FrameLabel && watched != NameLabel) return;
  // An event filter sees the mouse events of a disabled widget too, so the test has to be made
  // here.
  if (!static_cast<QWidget*>(watched)->isEnabled()) return;
  auto* m = static_cast<QMouseEvent*>(e);
  // For a press, buttons() already includes the button going down; the label handlers rely on this
  // to see the right button.
  const brv::ShiftState shift = brv::ShiftStateFrom(m->modifiers(), m->buttons());
  if (watched == NextBut)
    press ? NextButMouseDown(NextBut, m->button(), shift) : NextButMouseUp(NextBut, m->button(), shift);
  else if (watched == PrevBut)
    press ? PrevButMouseDown(PrevBut, m->button(), shift) : PrevButMouseUp(PrevBut, m->button(), shift);
  else if (press && watched == FrameLabel)
    FrameLabelMouseDown(FrameLabel, m->button(), shift);
  else if (press && watched == NameLabel)
    NameLabelMouseDown(NameLabel, m->button(), shift);
}

// ---- Showing a frame ----

void TMainForm::ShowFrameLabels() {
  // repaint() draws the labels at once instead of queueing an update, so the number and name keep
  // up while a button is held or the time bar is dragged.
  FrameLabel->setText(QString::number(CurrentFrame));
  NameLabel->setText(brv::FrameNameText(MainModel, CurrentFrame));
  FrameLabel->repaint();
  NameLabel->repaint();
}

// Takes the vertices on show from CurrentFrame, so an edit on the screen must have been stored
// before. The reference model, if shown, goes to the same frame number; commands that must leave
// it alone make these calls themselves.
void TMainForm::ShowCurrentFrame() {
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  if (ReferenceShown) ReferenceShown->SetDisplayFrame(CurrentFrame, -1);
  ShowFrameLabels();
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  Repaint();
}

// The one way the buttons and the time bar change frame. Storing comes first, while CurrentFrame
// still names the frame being left.
void TMainForm::StepToFrame(int32_t frame) {
  StoreWorkingVertices();
  // The inner max keeps the upper bound from falling to -1 in a model without frames, as
  // std::clamp needs bounds in order; the result is then 0.
  CurrentFrame = std::clamp<int32_t>(frame, 0, std::max(0, MainModel.header.num_frames - 1));
  ShowCurrentFrame();
}

// ---- Stepping ----

void TMainForm::NextFrameStep() {
  // Wraps round at the end: with 10 frames, 9 gives 10, which becomes 0.
  const int32_t next = CurrentFrame + 1;
  StepToFrame(next >= MainModel.header.num_frames ? 0 : next);
  // The first repeat of a held button comes after 500 ms, the others after 200.
  ButTimer->SetInterval(200);
}

void TMainForm::PrevFrameStep() {
  // Wraps from 0 to the last frame. Without frames that would be -1, which StepToFrame turns into
  // 0.
  const int32_t previous = CurrentFrame - 1;
  StepToFrame(previous < 0 ? MainModel.header.num_frames - 1 : previous);
  ButTimer->SetInterval(200);
}

// A right press jumps to the last frame and starts no repeat. Other buttons step at once and then
// repeat until the release.
void TMainForm::NextButMouseDown(QObject*, Qt::MouseButton Button, const brv::ShiftState&) {
  if (Button == Qt::RightButton) {
    StepToFrame(MainModel.header.num_frames - 1);
    return;
  }
  NextFrameStep();
  // Both buttons share ButTimer, so each press sets its own step before starting it.
  ButTimer->OnTimer = [this] { NextFrameStep(); };
  // Must follow NextFrameStep(), which sets the interval to 200 itself and would undo the longer
  // first wait.
  ButTimer->SetInterval(500);
  ButTimer->SetEnabled(true);
}

// The mirror of NextButMouseDown, with the same order of calls; a right press goes to frame 0.
void TMainForm::PrevButMouseDown(QObject*, Qt::MouseButton Button, const brv::ShiftState&) {
  if (Button == Qt::RightButton) {
    StepToFrame(0);
    return;
  }
  PrevFrameStep();
  ButTimer->OnTimer = [this] { PrevFrameStep(); };
  ButTimer->SetInterval(500);
  ButTimer->SetEnabled(true);
}

// The release of any button ends the repeat.
void TMainForm::NextButMouseUp(QObject*, Qt::MouseButton, const brv::ShiftState&) { ButTimer->SetEnabled(false); }

void TMainForm::PrevButMouseUp(QObject*, Qt::MouseButton, const brv::ShiftState&) { ButTimer->SetEnabled(false); }

// Tests the buttons held down, not the one just pressed. Going through the action makes the label
// and the menu take the same path.
void TMainForm::FrameLabelMouseDown(QObject*, Qt::MouseButton, const brv::ShiftState& Shift) {
  if (Shift.right) GotoFrame->trigger();
}

void TMainForm::NameLabelMouseDown(QObject*, Qt::MouseButton, const brv::ShiftState& Shift) {
  if (Shift.right) GotoFrame->trigger();
}

void TMainForm::TimeScrollScroll(QObject*, int, int& ScrollPos) { StepToFrame(ScrollPos); }

void TMainForm::GotoFrameClick(QObject*) {
  std::optional<int32_t> frame = brv::PickFrame();
  // No frame chosen: nothing has been stored or changed yet.
  if (!frame) return;
  // While playing, the working vertices hold an in-between pose: they are
  // stored only when they are the frame's own.
  StoreWorkingVertices();
  CurrentFrame = *frame;
  // The reference model keeps its frame.
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  ShowFrameLabels();
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  Repaint();
}

// ---- Frame editing ----

void TMainForm::ChangeFrameNameClick(QObject*) {
  TRenameFrameForm& form = *RenameFrameForm;
  const QString name = brv::FrameNameText(MainModel, CurrentFrame);
  form.FrameLabel->setText(QString::number(CurrentFrame));
  form.OldName->setText(name);
  form.NewName->setText(name);
  // FrameNameText gives an empty text for an index that is no frame, so the dialog can still be
  // shown, but a name is written only to a real entry of the name table.
  const bool isFrame = CurrentFrame >= 0 && CurrentFrame < MainModel.header.num_frames && MainModel.frame_names;
  if (form.ShowModal() == brv::mrOk && isFrame) {
    const std::string bytes = brv::FrameNameBytes(form.NewName->text());
    ModelFrameName& target = MainModel.frame_names[CurrentFrame];
    // Clearing the whole field removes the tail of a longer old name, and copying one byte less
    // than its size leaves a zero at the end.
    std::memset(target.name, 0, sizeof target.name);
    std::memcpy(target.name, bytes.data(), std::min(bytes.size(), sizeof target.name - 1));
    ModelModified = 1;
  }
  NameLabel->setText(brv::FrameNameText(MainModel, CurrentFrame));
}

void TMainForm::AddNewFrameClick(QObject*) {
  if (MainModel.header.num_frames >= kMaxFrames) {
    brv::MessageBox("The model already has the most frames it can hold.", "Error", brv::MB_OK);
    return;
  }
  TAddFrameForm& form = *AddFrameForm;
  if (form.ShowModal() != brv::mrOk) return;
  const int32_t frames = MainModel.header.num_frames;
  // The index the copy will have. The radio buttons for first and last override the number taken
  // from the dialog.
  int32_t at = form.FNewFrame;
  if (form.BeforeFirstRadio->isChecked())
    at = 0;
  else if (form.AfterFinalRadio->isChecked())
    at = frames;
  // The upper bound is the frame count itself, not the last index: with 10 frames, 10 appends the
  // copy after frame 9.
  at = std::clamp<int32_t>(at, 0, frames);
  // The copy is of the frame as it is on the screen.
  StoreWorkingVertices();
  try {
    if (!brv::InsertFrameCopy(MainModel, at, CurrentFrame, brv::FrameNameBytes(form.NewName->text()))) return;
  } catch (const std::bad_alloc&) {
    brv::MessageBox("Not enough memory to add a frame.", "Error", brv::MB_OK);
    return;
  }
  // Keeps the same frame current. With frame 4 current, a copy put in at 4 pushes it to 5, while
  // one put in at 5 leaves it at 4.
  if (at <= CurrentFrame) ++CurrentFrame;
  ModelModified = 1;
  UpdateFrameRangeControls();
  ShowFrameLabels();
  // The time bar takes the new frame count.
  Repaint();
}

void TMainForm::DeleteCurrentFrameClick(QObject*) {
  // Checked before the question, so that the last frame can't be deleted.
  if (MainModel.header.num_frames <= 1) {
    brv::MessageBox("You must have at least one frame", "Error", brv::MB_OK);
    return;
  }
  if (brv::MessageBox("Are you sure you wish to delete this frame?", "Are you Sure",
                      brv::MB_OKCANCEL | brv::MB_ICONQUESTION) != brv::IDOK)
    return;
  // The range includes both ends, so the same index twice means one frame.
  if (!brv::DeleteFrameRange(MainModel, CurrentFrame, CurrentFrame)) return;
  ModelModified = 1;
  // With 5 frames, deleting frame 4 makes 3 current; deleting frame 2 keeps index 2, now held by
  // the frame that followed.
  CurrentFrame = std::min(CurrentFrame, MainModel.header.num_frames - 1);
  // The working vertices still belong to the deleted frame; unless they are replaced, a later
  // store could write them over the frame that took its place.
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  ShowFrameLabels();
  UpdateFrameRangeControls();
  Repaint();
}

void TMainForm::DeleteFramesClick(QObject*) {
  // The current frame is shown from its stored vertices afterwards (also
  // when nothing was deleted): the edits on the screen go there first.
  StoreWorkingVertices();
  if (DeleteFramesForm->ShowModal() != brv::mrOk) return;
  // The dialog may have shortened the model, so the index is brought back inside before it is
  // used.
  CurrentFrame = std::min(CurrentFrame, MainModel.header.num_frames - 1);
  ShowCurrentFrame();
  UpdateFrameRangeControls();
}

void TMainForm::MoveFramesClick(QObject*) {
  TMoveFrameForm& form = *MoveFrameForm;
  if (form.ShowModal() != brv::mrOk) return;
  StoreWorkingVertices();
  const int32_t first = form.FSrcBegin, last = form.FSrcEnd;
  // The block goes in front of index target: with FTarget 5, before gives 5 and after gives 6.
  const int32_t target = form.FTarget + (form.FBefore ? 0 : 1);
  if (!brv::FrameBlockFits(MainModel, first, last, target)) {
    brv::MessageBox("The frames to move do not fit after the target.", "Error", brv::MB_OK);
    return;
  }
  // The model is marked only if the move reports a change; the frame is shown again either way.
  if (brv::MoveFrameBlock(MainModel, first, last, target)) ModelModified = 1;
  // The current frame keeps its index, which may now hold another frame.
  ShowCurrentFrame();
}

void TMainForm::SaveCameraAnimation1Click(QObject*) { SaveCameraForm->ShowModal(); }
