// The whole boundary between the screen core and a backend (SDL window, page
// canvas or headless): each backend library defines exactly these, and the
// core calls them. The core owns the picture, the input state and every wait
// loop; a backend shows the picture, delivers input and sleeps once.
#pragma once

#include <string_view>

#include "input_state.h"
#include "pc/pixel_rect.h"
#include "platform/input_read.h"
#include "platform/screen.h"

namespace gomoku::platform {

using pc::PixelRect;
struct ScreenState;

// Opens the display on first use; a backend that cannot says so and exits.
void DeviceOpen();
// The program is about to read input: serve pending events (or the test's
// script) into the input state so the read sees them. Never blocks.
void DeviceInputRead(InputRead kind);
// Shows the changed rectangle of the picture (the one place where colour
// indexes become colours).
void DevicePresent(const ScreenState& picture, const PixelRect& changed);
// One bounded sleep, serving the display's events: returns by the time the
// monotonic clock reaches the deadline, or earlier once an event came (a
// backend may take `wake`, the input the caller's wait ends on, as a hint).
// No polling: a backend blocks until an event or the deadline. The core
// looks at the clock and the input again and loops (waits.h).
void DeviceSleep(double deadline_s, WakeOn wake);
// Seconds on a clock that never jumps back.
double DeviceMonotonicSeconds();
// Local time of day in seconds, 0 <= t < 86400.
double DeviceTimeOfDay();
void DeviceShowPointer(bool visible);
[[noreturn]] void DeviceEndProgram(int exitCode);
// Bytes the program could still allocate, for the input routine's reserve
// check of both its arrays and its texts.
enum class MemoryKind { Arrays, Texts };
long DeviceFreeBytes(MemoryKind kind);
// What Announce and AnnounceScreen (screen.h) tell: the window ignores both,
// the page hands them to its live region and key buttons, the headless
// backend keeps them for the tests.
void DeviceAnnounce(std::string_view text);
void DeviceAnnounceScreen(ScreenUp screen);

}  // namespace gomoku::platform
