// The small boundary between the screen core and a backend (SDL window or
// headless). Each backend library defines these; the core calls them.
#pragma once

#include "platform/input_read.h"
#include "pixel_rect.h"

namespace gomoku::platform {

// Opens the display on first use; a backend that cannot says so and exits.
void DeviceOpen();
// The program is about to read input: serve pending events (or the test's
// script) so the read sees them. Never blocks.
void DeviceInputRead(InputRead kind);
// Shows the changed rectangle of the picture.
void DevicePresent(const PixelRect& changed);
// Serves events until the monotonic clock reaches the deadline, or, when
// endOnKey, until a key is queued (it may also return a little earlier;
// callers loop).
void DeviceWaitUntil(double deadline_s, bool endOnKey);
// The short wait of clock loops: a few milliseconds or until an event.
void DeviceWaitBriefly();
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
