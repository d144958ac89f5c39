// Key reads, waits and the clock. Every read and every wait first shows
// the picture if it changed, so drawing itself never costs a present.
#include <algorithm>
#include <cmath>

#include "device.h"
#include "input_state.h"
#include "screen_state.h"
#include "waits.h"

namespace gomoku::platform {

namespace {

// Longest wait served: a day.
constexpr double longestWait_s = 86400.0;

}  // namespace

std::string ReadKeyNoWait() {
  PresentIfChanged();
  ServeInputRead(InputRead::ReadKeyNoWait);
  const int first = TakeKeyByte();
  if (first < 0) return {};
  std::string key(1, static_cast<char>(first));
  if (first == 0) {
    const int scanCode = TakeKeyByte();
    if (scanCode >= 0) key += static_cast<char>(scanCode);
  }
  return key;
}

namespace {

// NaN and negative waits end at once.
double DeadlineAfter(double seconds) {
  return DeviceMonotonicSeconds() + (std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, longestWait_s));
}

}  // namespace

void WaitSecondsOrKey(double seconds) {
  PresentIfChanged();
  // The keyboard is read at every step of the wait, as the backend's sleep
  // ends on every event, not only on keys.
  WaitUntil(DeadlineAfter(seconds), WakeOn::Key, InputRead::WaitSecondsOrKey);
}

float SecondsSinceMidnight() { return static_cast<float>(DeviceTimeOfDay()); }

bool SleepSeconds(double seconds, bool endOnInput) {
  PresentIfChanged();
  const double deadline_s = DeadlineAfter(seconds);
  return WaitUntil(deadline_s, endOnInput ? WakeOn::Input : WakeOn::Deadline);
}

void EndProgram() { DeviceEndProgram(0); }

}  // namespace gomoku::platform
