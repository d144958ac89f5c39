// Key reads, waits and the clock. Every read and every wait first shows
// the picture if it changed, so drawing itself never costs a present.
#include <algorithm>
#include <cmath>

#include "device.h"
#include "input_state.h"
#include "screen_state.h"

namespace gomoku::platform {

namespace {

// Longest WaitSecondsOrKey served: a day.
constexpr double longestWait_s = 86400.0;

}  // namespace

std::string ReadKeyNoWait() {
  PresentIfChanged();
  DeviceInputRead(InputRead::ReadKeyNoWait);
  const int first = TakeKeyByte();
  if (first < 0) return {};
  std::string key(1, static_cast<char>(first));
  if (first == 0) {
    const int scanCode = TakeKeyByte();
    if (scanCode >= 0) key += static_cast<char>(scanCode);
  }
  return key;
}

void WaitSecondsOrKey(double seconds) {
  PresentIfChanged();
  // NaN and negative waits end at once, after one look at the keyboard.
  const double wait_s = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, longestWait_s);
  const double deadline_s = DeviceMonotonicSeconds() + wait_s;
  for (;;) {
    DeviceInputRead(InputRead::WaitSecondsOrKey);
    if (KeyWaiting() || DeviceMonotonicSeconds() >= deadline_s) return;
    DeviceWaitUntil(deadline_s, true);
  }
}

float SecondsSinceMidnight() { return static_cast<float>(DeviceTimeOfDay()); }

void WaitBriefly() {
  PresentIfChanged();
  DeviceWaitBriefly();
}

void EndProgram() { DeviceEndProgram(0); }

}  // namespace gomoku::platform
