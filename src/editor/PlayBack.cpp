// The camera play-back in the main window's views: start and stop, the 10 ms
// tick with its clock and frame step, and the picture of a tick.
#include <QAction>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "editor/Main.h"
#include "editor/UpDownEdit.h"
#include "model/Editing.h"
#include "platform/Timer.h"

namespace {

// PlayPhase before the first tick of a run.
constexpr float kNoTickYet = -8192.0f;

int32_t LastFrame() { return std::max(0, MainModel.header.num_frames - 1); }

}  // namespace

// ---- Start and stop ----

void TMainForm::PlayButClick(QObject*) {
  UpdateFrameRangeControls();
  PlayPhase = kNoTickYet;
  PlayTimer->SetEnabled(!PlayTimer->Enabled());
  const bool playing = PlayTimer->Enabled();
  PlayBut->setChecked(playing);
  // While playing the time bar only follows the frame.
  disconnect(FTimeScrollHandler);
  if (!playing)
    FTimeScrollHandler = connect(TimeScroll, &QScrollBar::actionTriggered, this, [this](int action) {
      int position = TimeScroll->sliderPosition();
      TimeScrollScroll(TimeScroll, action, position);
    });
  DisplayBusy = 1;
  if (playing) {
    // The timer already runs, so the guarded store would skip this one.
    MainModel.StoreDisplayToCurrentFrame(CurrentFrame);
    RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
    DisplayBusy = 0;
    PlayStartFrame = CurrentFrame;
    return;
  }
  // The start frame may have been deleted while playing.
  CurrentFrame = std::clamp<int32_t>(PlayStartFrame, 0, LastFrame());
  MainModel.SetDisplayFrame(CurrentFrame, -1);
  RecomputeFaceNormals(MainModel, CurrentFrame, ReferenceShown);
  DisplayBusy = 0;
  FormPaint(this);
}

// ---- The tick ----

void TMainForm::PlayTimerTimer(QObject*) {
  const int32_t now = brv::ClockMilliseconds();
  if (PlayPhase == kNoTickYet) {
    PlayClock[0] = PlayClock[1] = now;
    PlayPhase = 0;
  } else {
    PlayClock[1] = PlayClock[0];
    PlayClock[0] = now;
  }
  // The clock counts like a 32-bit tick count: its difference survives a wrap.
  const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(PlayClock[0]) - static_cast<uint32_t>(PlayClock[1]));
  const long double fps = FrameRateUpDown->Position();
  PlayPhase = static_cast<float>(static_cast<long double>(PlayPhase) + fps * elapsed * 0.001L);

  int32_t first = 0, last = 0;
  PlayRange(first, last);
  if (PlayPhase > 1.0f) {
    const double whole = std::trunc(static_cast<double>(PlayPhase));
    PlayPhase = static_cast<float>(PlayPhase - whole);
    const int64_t span = int64_t(last) - first + 1;
    const int64_t frame = int64_t(CurrentFrame) + static_cast<int64_t>(whole);
    // The remainder takes the sign of the dividend: a frame below the range
    // climbs into it one step at a time, one above it jumps in.
    CurrentFrame = static_cast<int32_t>((frame - first) % span + first);
  }
  if (!DisplayBusy && MainModel.header.num_frames > 0) {
    const int32_t a = std::clamp<int32_t>(CurrentFrame, 0, LastFrame());
    const int32_t b = (a + 1 - first) % (last - first + 1) + first;
    // A whole frame due but not yet stepped (a step needs more) shows the
    // successor itself: a + 1 may lie outside the range.
    const double phase = InterpolationBut->isChecked() ? std::max<double>(PlayPhase, 0.0) : 0.0;
    if (phase >= 1.0)
      RenderPlayFrame(b, -1);
    else if (phase > 0.0)
      RenderPlayFrame(a + phase, b);
    else
      RenderPlayFrame(a, -1);
  }
  TimeScroll->setValue(CurrentFrame);
}

// The items' own trigger has toggled their tick already; the next tick reads it.
void TMainForm::PlayCameraXYClick(QObject*) {}
void TMainForm::PlayCameraZYClick(QObject*) {}
void TMainForm::PlayCameraXZClick(QObject*) {}
