// The device boundary served by the SDL window: reads serve the window's
// events, sleeps wait on them, clocks come from the system.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "device.h"
#include "signals/signal_pipe.h"
#include "sdl_events.h"
#include "sdl_frame.h"
#include "sdl_window.h"

namespace gomoku::platform {

namespace {

// One sleep of the event loop at most; a longer wait sleeps again.
constexpr double longestEventWait_s = 3600;

// SIGTERM, SIGHUP and SIGINT end the program as the close button does, the
// game in play written to the record, and then as the signal asks.
void EndIfSignalled() {
  if (const int signalNumber = signals::TakeMarkedSignal()) signals::EndAsSignalled(signalNumber);
}

}  // namespace

void DeviceOpen() {
  if (ShownWindow() != nullptr) return;
  signals::CatchEndingSignals();
  OpenWindow();
  // What the window system sent while the window opened: its size, the
  // pointer. The frame is painted with the program's first picture.
  ServeQueuedEvents(true);
}

void DeviceInputRead(InputRead kind) {
  DeviceOpen();
  ServeEventsForRead(kind);
  EndIfSignalled();
}

void DevicePresent(const ScreenState& picture, const PixelRect& changed) {
  DeviceOpen();
  Paint(picture, changed);
}

void DeviceSleep(double deadline_s, WakeOn) {
  DeviceOpen();
  const double left_s = deadline_s - DeviceMonotonicSeconds();
  // Rounded up: waking a millisecond early would cost a second wake-up.
  WaitForEvents(static_cast<int>(std::ceil(std::clamp(left_s, 0.0, longestEventWait_s) * 1000)));
  EndIfSignalled();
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

void DeviceShowPointer(bool visible) { ShowPointer(visible); }

// No window teardown: the display server drops the window with the
// connection, while tearing it down beside a window manager that is closing
// it can draw an X error.
void DeviceEndProgram(int exitCode) { std::exit(exitCode); }

// The process has no DOS memory arena: what the system has free stands in.
long DeviceFreeBytes(MemoryKind) {
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? pages * pageSize : 0;
}

}  // namespace gomoku::platform
