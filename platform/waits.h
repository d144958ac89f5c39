// The one wait loop of the services, on the backend's one bounded sleep, and
// the pause that keeps a busy input loop from starving the display.
#pragma once

#include <optional>

#include "input_state.h"
#include "platform/input_read.h"

namespace gomoku::platform {

// Serves an input read through the backend. A loop that keeps reading and
// finds nothing, with no wait between, is a busy loop waiting for input:
// once more than busyReadLimit reads in a row found nothing, every further
// read that finds nothing sleeps busyReadPause_s afterwards, or until input
// comes, so that the display gets its turn to deliver that input. A read
// that finds input, or a wait, starts the count again.
inline constexpr int busyReadLimit = 200;
inline constexpr double busyReadPause_s = 0.005;
void ServeInputRead(InputRead kind);

// One sleep of the backend: a wait runs, so the reads before it were no
// busy loop.
void SleepOnce(double deadline_s, WakeOn wake);
// Sleeps until the monotonic clock reaches the deadline or, as `wake` says,
// input comes; true when it was the input. With `readEachStep`, a wait that
// is itself a read serves that read before each look at the input, so the
// backend is told of it at the start and after every sleep.
bool WaitUntil(double deadline_s, WakeOn wake, std::optional<InputRead> readEachStep = std::nullopt);

}  // namespace gomoku::platform
