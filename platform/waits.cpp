/*
 * Counts the reads in a row that found no input and puts a short sleep after them once there are
 * too many; WaitUntil builds its loop on the same read and on SleepOnce, which clears that count.
 */
#include "waits.h"

#include "device.h"

namespace gomoku::platform {

namespace {

int emptyReads = 0;

}  // namespace

void ServeInputRead(InputRead kind) {
  DeviceInputRead(kind);
  if (KeyWaiting() || PointerChangePending()) {
    emptyReads = 0;
  } else if (++emptyReads > busyReadLimit) {
    // The 201st empty read is the first to sleep. Calling SleepOnce here would clear the count and
    // allow another 200 reads without a pause.
    DeviceSleep(DeviceMonotonicSeconds() + busyReadPause_s, WakeOn::Input);
  }
}

void SleepOnce(double deadline_s, WakeOn wake) {
  emptyReads = 0;
  DeviceSleep(deadline_s, wake);
}

bool WaitUntil(double deadline_s, WakeOn wake, std::optional<InputRead> readEachStep) {
  for (;;) {
    if (readEachStep) ServeInputRead(*readEachStep);
    // Looked at before the clock, so input that is already there wins even when the deadline has
    // passed.
    if (WakeConditionHolds(wake)) return true;
    if (DeviceMonotonicSeconds() >= deadline_s) return false;
    SleepOnce(deadline_s, wake);
  }
}

}  // namespace gomoku::platform
