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

// Input read this many times in a row with nothing found and no wait in
// between is a busy loop waiting for input: later reads pause briefly.
constexpr int busyReadLimit = 200;
constexpr int busyReadPause_ms = 5;
// One sleep of the event loop at most; a longer wait sleeps again.
constexpr double longestEventWait_s = 3600;

bool ReadsKeyboard(InputRead kind) {
  return kind == InputRead::ConsoleInput || kind == InputRead::ReadKeyNoWait || kind == InputRead::WaitSecondsOrKey;
}

}  // namespace

void DeviceOpen() {
  if (shown.window != nullptr) return;
  OpenWindow();
  // What the window system sent while the window opened: its size, the
  // pointer. The frame is painted with the program's first picture.
  ServeQueuedEvents(true, false);
}

void DeviceInputRead(InputRead kind) {
  DeviceOpen();
  // The key held back behind is read: what came after it is next.
  if ((ReadsKeyboard(kind) && !KeyWaiting()) || kind == InputRead::PointerShown) shown.holdAfterKey = false;
  // Whatever the window system has by the time the pointer is shown came
  // before: it must be served before the driver forgets unreported clicks.
  ServeQueuedEvents(kind == InputRead::PointerShown);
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

void DeviceWaitUntil(double deadline_s, WakeOn wake) {
  DeviceOpen();
  shown.emptyReads = 0;
  for (;;) {
    const double left_s = deadline_s - DeviceMonotonicSeconds();
    if (left_s <= 0 || WakeConditionHolds(wake)) return;
    // Rounded up: waking a millisecond early would cost a second wake-up.
    WaitForEvents(static_cast<int>(std::ceil(std::min(left_s, longestEventWait_s) * 1000)));
  }
}

double DeviceMonotonicSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double DeviceTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The local time of a second is worked out once: the clock is read many
  // times a second while the cursor blinks.
  static time_t second = -1;
  static double secondOfDay_s = 0;
  if (now.tv_sec != second) {
    tm local{};
    localtime_r(&now.tv_sec, &local);
    second = now.tv_sec;
    secondOfDay_s = local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59);
  }
  return secondOfDay_s + now.tv_nsec / 1e9;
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
