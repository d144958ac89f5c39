// The small boundary between the screen core and a backend (SDL window,
// page canvas or headless). Each backend library defines these; the core calls them.
#pragma once

#include "input_state.h"
#include "pc/pixel_rect.h"
#include "platform/input_read.h"

namespace gomoku::platform {

using pc::PixelRect;

// Opens the display on first use; a backend that cannot says so and exits.
void DeviceOpen();
// The program is about to read input: serve pending events (or the test's
// script) so the read sees them. Never blocks.
void DeviceInputRead(InputRead kind);
// Shows the changed rectangle of the picture.
void DevicePresent(const PixelRect& changed);
// Sleeps, serving the display's events, until the monotonic clock reaches
// the deadline or, as `wake` says, input comes (WakeConditionHolds). No
// polling: a backend blocks until an event or the deadline, so a waiting
// program costs one wake-up per deadline. It may return earlier; callers
// look at the clock and the input again and loop.
void DeviceWaitUntil(double deadline_s, WakeOn wake);
// Seconds on a clock that never jumps back.
double DeviceMonotonicSeconds();
// Local time of day in seconds, 0 <= t < 86400.
double DeviceTimeOfDay();
void DeviceShowPointer(bool visible);
[[noreturn]] void DeviceEndProgram(int exitCode);
// Told of every interrupt call once it is served (the headless log).
struct Registers;
void DeviceInterruptServed(int number, const Registers& in, const Registers& out);

}  // namespace gomoku::platform
