/*
 * Supplies program time and a periodic tick, both of which can be driven by hand.
 * ClockMilliseconds prefers the installed clock, and QTimer timeouts go through the same Tick that
 * callers can use.
 */
#include "platform/Timer.h"

#include <chrono>
#include <utility>

namespace brv {
namespace {

MillisecondClock& InstalledClock() {
  static MillisecondClock clock;
  return clock;
}

int32_t SteadyMilliseconds() {
  static const auto start = std::chrono::steady_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // Keeps the low 32 bits, so after 2147483647 ms (about 24.8 days) the value goes on at
  // -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(ms.count()));
}

}  // namespace

int32_t ClockMilliseconds() {
  if (InstalledClock()) return InstalledClock()();
  return SteadyMilliseconds();
}

MillisecondClock SetMillisecondClock(MillisecondClock clock) {
  return std::exchange(InstalledClock(), std::move(clock));
}

Timer::Timer(QObject* parent, int interval) : QObject(parent) {
  timer_.setInterval(interval);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void Timer::SetEnabled(bool enabled) {
  // Enabling a running timer must not reach start(), which would begin its wait again.
  if (enabled == timer_.isActive()) return;
  if (enabled)
    timer_.start();
  else
    timer_.stop();
}

void Timer::SetInterval(int interval) { timer_.setInterval(interval); }

void Timer::Tick() {
  if (timer_.isActive() && OnTimer) OnTimer();
}

}  // namespace brv
