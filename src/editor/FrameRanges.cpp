// The play range and the effect range, each a From and a To up-down, kept
// inside the model's frames: their bounds, the range a play-back tick reads,
// and the handlers of their edits and up-downs.
#include <QSpinBox>

#include <algorithm>

#include "editor/ChooseFrame.h"
#include "editor/Main.h"
#include "editor/UpDownEdit.h"

namespace {

int32_t LastFrame() { return std::max(0, MainModel.header.num_frames - 1); }

// One range's up-downs: the end within the start ... the last frame, the
// start within 0 ... the end.
void BoundRange(TUpDownEdit* from, TUpDownEdit* to) {
  const int last = LastFrame();
  const int toPosition = to->Position();
  const int fromPosition = from->Position();
  const int lowest = std::min(fromPosition, last);
  to->setRange(lowest, last);
  to->SetPosition(toPosition);
  const int end = to->Position();
  from->setRange(0, end);
  from->SetPosition(fromPosition);
}

// The number an edit holds as the play-back reads it: its text while that is
// a whole number, else the up-down's position.
int TextNumber(const TUpDownEdit* edit) { return TUpDownEdit::WholeNumber(edit->Text()).value_or(edit->value()); }

}  // namespace

void TMainForm::UpdateFrameRangeControls() {
  BoundRange(MinAnimUpDown, MaxAnimUpDown);
  BoundRange(EffectMinUpDown, EffectMaxUpDown);
  MinAnimUpDown->update();
  MaxAnimUpDown->update();
}

void TMainForm::PlayRange(int32_t& first, int32_t& last) const {
  const int32_t lastFrame = LastFrame();
  first = std::clamp<int32_t>(TextNumber(MinAnimEdit), 0, lastFrame);
  last = std::clamp<int32_t>(TextNumber(MaxAnimEdit), first, lastFrame);
}

void TMainForm::FramesBetween(const QSpinBox* from, const QSpinBox* to, int32_t& first, int32_t& last) const {
  const int32_t frames = MainModel.header.num_frames;
  if (frames <= 0) {
    first = 0;
    last = -1;
    return;
  }
  last = std::clamp<int32_t>(to->value(), 0, frames - 1);
  first = std::clamp<int32_t>(from->value(), 0, last);
}

// ---- The range controls ----

void TMainForm::MinAnimUpDownClick(QObject*) { UpdateFrameRangeControls(); }

void TMainForm::MaxAnimUpDownClick(QObject*) { UpdateFrameRangeControls(); }

void TMainForm::ChooseRangeEnd(TUpDownEdit* upDown, Qt::MouseButton button) {
  if (button != Qt::RightButton) return;
  std::optional<int32_t> frame = brv::PickFrame();
  if (!frame) return;
  upDown->SetPosition(*frame);
  UpdateFrameRangeControls();
}

void TMainForm::MinAnimUpDownMouseUp(QObject*, Qt::MouseButton Button) { ChooseRangeEnd(MinAnimUpDown, Button); }
void TMainForm::MaxAnimUpDownMouseUp(QObject*, Qt::MouseButton Button) { ChooseRangeEnd(MaxAnimUpDown, Button); }
void TMainForm::EffectMinUpDownMouseUp(QObject*, Qt::MouseButton Button) { ChooseRangeEnd(EffectMinUpDown, Button); }
void TMainForm::EffectMaxUpDownMouseUp(QObject*, Qt::MouseButton Button) { ChooseRangeEnd(EffectMaxUpDown, Button); }

void TMainForm::ShowZeroWhenEmpty(TUpDownEdit* edit) {
  if (!edit->Text().isEmpty()) return;
  // Selected, so that the next digit replaces it.
  edit->SetText("0");
  edit->selectAll();
}

void TMainForm::MinAnimEditChange(QObject*) { ShowZeroWhenEmpty(MinAnimEdit); }
void TMainForm::MaxAnimEditChange(QObject*) { ShowZeroWhenEmpty(MaxAnimEdit); }
void TMainForm::EffectMinEditChange(QObject*) { ShowZeroWhenEmpty(EffectMinEdit); }
void TMainForm::EffectMaxEditChange(QObject*) { ShowZeroWhenEmpty(EffectMaxEdit); }

void TMainForm::LeaveRangeStart(TUpDownEdit* start, TUpDownEdit* end) {
  if (start->Position() < 0) start->SetPosition(0);
  if (start->Position() > end->Position()) start->SetPosition(end->Position());
}

void TMainForm::LeaveRangeEnd(TUpDownEdit* end, TUpDownEdit* start) {
  if (end->Position() >= MainModel.header.num_frames) end->SetPosition(MainModel.header.num_frames - 1);
  if (end->Position() < start->Position()) end->SetPosition(start->Position());
}

void TMainForm::MinAnimEditExit(QObject*) { LeaveRangeStart(MinAnimEdit, MaxAnimEdit); }
void TMainForm::MaxAnimEditExit(QObject*) { LeaveRangeEnd(MaxAnimEdit, MinAnimEdit); }
void TMainForm::EffectMinEditExit(QObject*) { LeaveRangeStart(EffectMinEdit, EffectMaxEdit); }
void TMainForm::EffectMaxEditExit(QObject*) { LeaveRangeEnd(EffectMaxEdit, EffectMinEdit); }
