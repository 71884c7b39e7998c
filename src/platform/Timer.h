#pragma once
// The form library's timer on a QTimer, and the clock that the play-back
// measures its time with. A test installs its own clock and fires the ticks
// itself, so no test waits for real time.
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace brv {

// Milliseconds of program time from a steady clock, or from the clock a test
// installed. The value wraps like a 32-bit tick count.
int32_t ClockMilliseconds();
using MillisecondClock = std::function<int32_t()>;
// Installs a clock (empty: the steady clock again); returns the one it replaces.
MillisecondClock SetMillisecondClock(MillisecondClock clock);

// Enabled or not, an interval in milliseconds and an OnTimer handler that may
// be replaced at run time. Changing the interval of a running timer starts
// its wait afresh.
class Timer : public QObject {
 public:
  Timer(QObject* parent, int interval);

  bool Enabled() const { return timer_.isActive(); }
  void SetEnabled(bool enabled);
  int Interval() const { return timer_.interval(); }
  void SetInterval(int interval);

  // One tick as the QTimer gives it: runs OnTimer while the timer is enabled.
  void Tick();

  std::function<void()> OnTimer;

 private:
  QTimer timer_;
};

}  // namespace brv
