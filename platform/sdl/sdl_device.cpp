// The device boundary served by the SDL window: reads serve the window's
// events, waits sleep in the event loop, clocks come from the system.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "device.h"
#include "input_state.h"
#include "sdl_events.h"
#include "sdl_window.h"

namespace gomoku::platform {

namespace {

// A clock loop wakes this often: rare enough to cost well under 1 % of a
// core, often enough that a 0.1 s pause ends within 10 ms of its time.
constexpr int briefWait_ms = 10;
// Input read this many times in a row with nothing found and no wait in
// between is a busy loop waiting for input: later reads pause briefly.
constexpr int busyReadLimit = 200;
constexpr int busyReadPause_ms = 5;
constexpr int longestEventWait_ms = 100;

}  // namespace

void DeviceOpen() {
  if (shown.window != nullptr) return;
  OpenWindow();
  // What the window system sent while the window opened: its size, the pointer.
  ServeQueuedEvents();
}

void DeviceInputRead(InputRead) {
  DeviceOpen();
  ServeQueuedEvents();
  if (KeyWaiting() || PointerChangePending()) {
    shown.emptyReads = 0;
  } else if (++shown.emptyReads > busyReadLimit) {
    WaitForEvents(busyReadPause_ms);
  }
}

void DevicePresent(const PixelRect& changed) {
  DeviceOpen();
  Paint(changed);
}

void DeviceWaitUntil(double deadline_s, bool endOnKey) {
  DeviceOpen();
  shown.emptyReads = 0;
  for (;;) {
    const double left_s = deadline_s - DeviceMonotonicSeconds();
    if (left_s <= 0 || (endOnKey && KeyWaiting())) return;
    WaitForEvents(std::min(static_cast<int>(std::ceil(left_s * 1000)), longestEventWait_ms));
  }
}

void DeviceWaitBriefly() {
  DeviceOpen();
  shown.emptyReads = 0;
  WaitForEvents(briefWait_ms);
}

double DeviceMonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double DeviceTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59) + now.tv_nsec / 1e9;
}

void DeviceShowPointer(bool visible) {
  shown.pointerVisible = visible;
  if (shown.window != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// No window teardown: the display server drops the window with the
// connection, while tearing it down beside a window manager that is closing
// it can draw an X error, and an X error ends the process with exit code 1.
void DeviceEndProgram(int exitCode) { std::exit(exitCode); }

void DeviceInterruptServed(int, const Registers&, const Registers&) {}

// The process has no DOS memory arena: what the system has free stands in.
long FreeArrayBytes() {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? pages * pageSize : 0;
}

long FreeTextBytes() { return FreeArrayBytes(); }

}  // namespace gomoku::platform
