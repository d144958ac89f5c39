// Every wait of the services, on the backend's one bounded sleep, and the
// pause that keeps a busy input loop from starving the display.
#pragma once

#include "input_state.h"
#include "platform/input_read.h"

namespace gomoku::platform {

// Serves an input read through the backend. A loop that keeps reading and
// finds nothing, with no wait between, is a busy loop waiting for input:
// past busyReadLimit such reads in a row, each read first sleeps
// busyReadPause_s or until input comes, until input is found or a wait runs,
// or the display could never deliver the input the loop waits for.
inline constexpr int busyReadLimit = 200;
inline constexpr double busyReadPause_s = 0.005;
void ServeInputRead(InputRead kind);

// One sleep of the backend: a wait runs, so the reads before it were no
// busy loop.
void SleepOnce(double deadline_s, WakeOn wake);
// Sleeps until the monotonic clock reaches the deadline or, as `wake` says,
// input comes; true when it was the input.
bool WaitUntil(double deadline_s, WakeOn wake);

}  // namespace gomoku::platform
