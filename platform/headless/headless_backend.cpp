// The headless backend: the device boundary served from a script of input
// and a virtual clock, plus the test control of headless.h.
#include <algorithm>
#include <cmath>
#include <utility>

#include "device.h"
#include "platform/headless.h"
#include "input_state.h"
#include "interrupt_log.h"
#include "screen_state.h"

namespace gomoku::platform {

namespace {

constexpr double secondsPerDay = 86400.0;
// WaitSecondsOrKey advances in steps of this size so the hook sees its wait.
constexpr double keyWaitStep_s = 0.01;
// Once the log holds this many calls, later ones are dropped and the earliest stay.
constexpr size_t interruptLogLimit = 1 << 20;
constexpr long defaultFreeBytes = 1 << 20;

struct TimedAction {
  double at_s;
  std::function<void()> action;
};

// Everything the backend itself remembers between calls. The initialisers are the state after a
// reset, so a new field needs one too.
struct Headless {
  double startTimeOfDay_s = 12 * 3600.0;
  double elapsed_s = 0;
  double idleLimit_s = 60;
  // Virtual seconds waited since input last arrived or was seen queued.
  double idleWaited_s = 0;
  bool closePressed = false;
  // True while the hook runs, so that an input read made by the hook itself does not call it
  // again.
  bool inHook = false;
  InputHook hook;
  std::vector<InterruptCall> log;
  long presents = 0;
  long sleeps = 0;
  std::vector<TimedAction> timed;  // in the order they come
  long arrayBytes = defaultFreeBytes;
  long textBytes = defaultFreeBytes;
};

Headless state;

void LogInterrupt(int number, const Registers& in, const Registers& out) {
  if (state.log.size() < interruptLogLimit) state.log.push_back({number, in, out});
}

// Constant initialisation has set the tap to none before this runs.
const bool logsInterrupts = (interruptLog = LogInterrupt, true);

bool InputQueued() { return KeyWaiting() || PointerChangePending(); }

void InputArrived() { state.idleWaited_s = 0; }

// The flag stays set, so every later read or wait throws as well until HeadlessReset.
void EndIfClosed() {
  if (state.closePressed) throw HeadlessProgramEnded{0};
}

// Runs the timed actions whose time has come, as input arriving then.
void RunDueActions() {
  while (!state.timed.empty() && state.timed.front().at_s <= state.elapsed_s) {
    // The action is moved out and its entry erased before the call, because it may itself call
    // HeadlessAtTime and so change the vector. The loop then looks at the new front, so an action
    // added for a time already reached runs in the same pass.
    const std::function<void()> action = std::move(state.timed.front().action);
    state.timed.erase(state.timed.begin());
    InputArrived();
    action();
  }
}

void Advance(double wait_s) {
  // A deadline already past becomes a wait of 0, so the clock never runs backwards.
  wait_s = std::max(wait_s, 0.0);
  if (InputQueued() || !state.timed.empty()) {
    state.idleWaited_s = 0;
  } else if (state.idleWaited_s + wait_s > state.idleLimit_s) {
    // With a limit of 60 s, 55 s already idle and a wait of 10 s, the clock moves only the last 5
    // s before the throw. The max covers a limit that was lowered below the time already counted.
    state.elapsed_s += std::max(state.idleLimit_s - state.idleWaited_s, 0.0);
    throw HeadlessScriptExhausted{state.idleLimit_s};
  } else {
    state.idleWaited_s += wait_s;
  }
  state.elapsed_s += wait_s;
}

}  // namespace

// ---- the device boundary -------------------------------------------------------------

void DeviceOpen() {}

void DeviceInputRead(InputRead kind) {
  EndIfClosed();
  RunDueActions();
  if (state.hook && !state.inHook) {
    state.inHook = true;
    try {
      state.hook(kind);
    } catch (...) {
      // The hook may throw to end the test; without this line the flag would stay set and no later
      // read would call a hook until a reset.
      state.inHook = false;
      throw;
    }
    state.inHook = false;
  }
  // Checked again because a timed action or the hook may just have pressed the close button.
  EndIfClosed();
}

// The picture is only counted here; tests read it straight from the screen state.
void DevicePresent(const ScreenState&, const PixelRect&) { ++state.presents; }

void DeviceSleep(double deadline_s, WakeOn wake) {
  EndIfClosed();
  // A key wait steps, so that the hook sees it; other sleeps go straight to
  // their deadline or to the next timed action, one wake-up each.
  double until_s = wake == WakeOn::Key ? std::min(deadline_s, state.elapsed_s + keyWaitStep_s) : deadline_s;
  if (wake != WakeOn::Key) ++state.sleeps;
  // At 10 s with a deadline of 15 s and an action due at 12 s, the sleep ends at 12 s and the
  // caller's loop sleeps again if it must. The inner max turns an overdue action into a sleep of
  // no length.
  if (!state.timed.empty()) until_s = std::min(until_s, std::max(state.timed.front().at_s, state.elapsed_s));
  Advance(until_s - state.elapsed_s);
  // Runs after the clock has moved, so an action sees the time it was set for.
  RunDueActions();
  EndIfClosed();
}

double DeviceMonotonicSeconds() { return state.elapsed_s; }

double DeviceTimeOfDay() { return std::fmod(state.startTimeOfDay_s + state.elapsed_s, secondsPerDay); }

void DeviceShowPointer(bool) {}

// Leaving by an exception keeps the promise not to return, while the test program lives on and can
// check the exit code.
void DeviceEndProgram(int exitCode) { throw HeadlessProgramEnded{exitCode}; }

long DeviceFreeBytes(MemoryKind kind) { return kind == MemoryKind::Arrays ? state.arrayBytes : state.textBytes; }

// ---- test control ---------------------------------------------------------------------

void HeadlessReset(double timeOfDay_s) {
  ResetScreenState();
  ResetInputState();
  // Drops the hook, timed actions, log, counters and a pressed close button in one step; the start
  // time must be set after it.
  state = Headless{};
  const double wrapped = std::fmod(timeOfDay_s, secondsPerDay);
  // fmod keeps the sign, so -3600 becomes 82800, which is 23:00.
  state.startTimeOfDay_s = wrapped < 0 ? wrapped + secondsPerDay : wrapped;
}

void HeadlessPushKey(std::string_view dosKey) {
  QueueDosKey(dosKey);
  InputArrived();
}

std::string ExtendedKey(uint8_t scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

void HeadlessTypeText(std::string_view characters) {
  // A 0 byte would be pushed as a key of its own, so two-byte keys have to go through
  // HeadlessPushKey.
  for (char character : characters) HeadlessPushKey(std::string_view(&character, 1));
}

std::string HeadlessQueuedKeys() {
  char bytes[256];
  // Built with an explicit length, as the 0 byte of an extended key would end a C string.
  return std::string(bytes, static_cast<size_t>(QueuedKeyBytes(bytes, sizeof bytes)));
}

void HeadlessMovePointer(int x_px, int y_px) {
  SetPointerPosition(x_px, y_px);
  InputArrived();
}

void HeadlessSetButtons(int buttons) {
  SetPointerButtons(buttons);
  InputArrived();
}

void HeadlessClick(int x_px, int y_px, int buttons) {
  HeadlessMovePointer(x_px, y_px);
  HeadlessSetButtons(buttons);
  HeadlessSetButtons(0);
}

void HeadlessSetScrollLock(bool on) {
  // Only the Scroll Lock bit changes; the other shift flags keep their values.
  SetShiftFlags(static_cast<uint8_t>(on ? (ShiftFlags() | scrollLockFlag) : (ShiftFlags() & ~scrollLockFlag)));
  InputArrived();
}

void HeadlessSetInputHook(InputHook hook) { state.hook = std::move(hook); }

void HeadlessAtTime(double elapsed_s, std::function<void()> action) {
  // Finds the place after all entries of the same time, which keeps equal times in the order
  // given. The vector must stay sorted, since RunDueActions and DeviceSleep look only at its
  // front.
  const auto later = std::upper_bound(state.timed.begin(), state.timed.end(), elapsed_s,
                                      [](double at_s, const TimedAction& timed) { return at_s < timed.at_s; });
  state.timed.insert(later, TimedAction{elapsed_s, std::move(action)});
}

void HeadlessPressCloseButton() { state.closePressed = true; }

double HeadlessElapsedSeconds() { return state.elapsed_s; }
double HeadlessTimeOfDay() { return DeviceTimeOfDay(); }
// With a limit of 0, the first wait of any length with nothing queued and no timed action ends the
// script.
void HeadlessSetIdleLimit(double seconds) { state.idleLimit_s = std::max(seconds, 0.0); }

int HeadlessPixel(int x_px, int y_px) { return ReadPixel(x_px, y_px); }
const uint8_t* HeadlessPixels() { return &screen.pixels[0][0]; }

// The mask wraps any colour number into the palette, which holds as long as colourCount is a power
// of two.
uint32_t HeadlessPaletteEntry(int colour) { return screen.palette[colour & (colourCount - 1)]; }

TextCell HeadlessTextCell(int row, int column) {
  // Off the screen the answer is the same as for a cell never printed.
  if (row < 1 || row > textRows || column < 1 || column > textColumns) return {0, 0};
  const PrintedCell cell = screen.cells[row - 1][column - 1];
  return {cell.character, cell.colour};
}

std::string HeadlessTextRowString(int row) {
  std::string characters;
  for (int column = 1; column <= textColumns; ++column) {
    const uint8_t character = HeadlessTextCell(row, column).character;
    // Unprinted cells become spaces, so the string has textColumns characters, all spaces for a
    // row off the screen.
    characters += character == 0 ? ' ' : static_cast<char>(character);
  }
  return characters;
}

int HeadlessPrintRow() { return screen.printRow; }
int HeadlessPrintColumn() { return screen.printColumn; }
int HeadlessTextColour() { return screen.textColour; }
int HeadlessVideoMode() { return screen.videoMode; }

TextCursor HeadlessTextCursor() {
  return {screen.cursorShape, screen.cursorPage, screen.cursorRow, screen.cursorColumn};
}

int HeadlessPointerShowCounter() { return screen.pointerShowCounter; }
long HeadlessPresentCount() { return state.presents; }
long HeadlessSleeps() { return state.sleeps; }

// Refers to the live log, which grows with further interrupts; a test that compares before and
// after needs a copy.
const std::vector<InterruptCall>& HeadlessInterruptLog() { return state.log; }
void HeadlessClearInterruptLog() { state.log.clear(); }

void HeadlessSetFreeMemory(long arrayBytes, long textBytes) {
  state.arrayBytes = arrayBytes;
  state.textBytes = textBytes;
}

}  // namespace gomoku::platform
