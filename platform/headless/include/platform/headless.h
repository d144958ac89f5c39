// Test control of the headless backend: the screen services of screen.h and
// interrupts.h run on the same core as in the window, with scripted keyboard
// and pointer input, a virtual clock that moves only when the program waits,
// and read access to everything the program drew or set. A test program
// names it as its backend: gomoku_use_backend(<target> PLATFORM headless).
//
// A typical test:
//   HeadlessReset(12 * 3600.0);
//   HeadlessPushKey("a");
//   HeadlessPushKey(ExtendedKey(72));           // Up arrow
//   try { RunTheProgram(); } catch (const HeadlessProgramEnded& end) { ... }
//   catch (const HeadlessScriptExhausted&) { ... waited with nothing queued ... }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_read.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

namespace gomoku::platform {

// Thrown by EndProgram and by a closed window; the test catches it.
struct HeadlessProgramEnded {
  int exitCode;
};

// Thrown when the program waits (or polls without waiting) with no input
// queued for longer than the idle limit: the script has run out.
struct HeadlessScriptExhausted {
  double idleWaited_s;
};

// ---- state -----------------------------------------------------------------

// A fresh platform: the 80 x 25 text screen (mode 3) as at program start,
// every pixel 0, standard palette, text colour 7 at row 1 column 1, pointer
// hidden (show counter -1) at (0, 0) with no button down, Scroll Lock off,
// no keys queued, no hook, an empty interrupt log, the default free-memory
// measures and idle limit, and the clock at the given time of day.
void HeadlessReset(double timeOfDay_s = 12 * 3600.0);

// ---- scripted input ----------------------------------------------------------

// One DOS key: one character ("a", "\r", "\x1b"), or two bytes, 0 then the
// PC scan code, for a key without a character.
void HeadlessPushKey(std::string_view dosKey);
// The two-byte form of a key without a character, for HeadlessPushKey.
std::string ExtendedKey(uint8_t scanCode);
// Each byte of the text as a key of its own ("Y\r" is two keys).
void HeadlessTypeText(std::string_view characters);
// Key bytes still queued, not yet read by the program.
std::string HeadlessQueuedKeys();

// Pointer position in screen pixels (0-639, 0-479), clamped to the screen.
void HeadlessMovePointer(int x_px, int y_px);
// Buttons now down: bit 0 left, bit 1 right. A press and release that both
// happen between two reads of interrupt 33h service 3 are not lost: the
// next read reports the button down, the one after it up.
void HeadlessSetButtons(int buttons);
// Move, press and release: one click between two pointer reads.
void HeadlessClick(int x_px, int y_px, int buttons = 1);

void HeadlessSetScrollLock(bool on);

// Runs at every input read of the program, before the read takes its
// answer, so a test can push input at a precise moment. Empty: none.
using InputHook = std::function<void(InputRead)>;
void HeadlessSetInputHook(InputHook hook);
// Runs once the virtual clock reaches the time (seconds since the reset),
// as input arriving then: a sleep that would pass it wakes there, and ends
// if it ends on input. Actions at one time run in the order they were given.
void HeadlessAtTime(double elapsed_s, std::function<void()> action);

// The window's close button: the next input read or wait ends the program
// with exit code 0, as the real window does.
void HeadlessPressCloseButton();

// ---- virtual clock -------------------------------------------------------------

// Seconds of virtual time since HeadlessReset; advances only while the
// program waits (SleepSeconds, interrupt 15h service 86h, WaitSecondsOrKey).
// A sleep goes straight to its end; a wait for a key in steps of 0.01 s,
// each an input read of its own.
double HeadlessElapsedSeconds();
// The time of day the program sees, in seconds since midnight (wraps at 86400).
double HeadlessTimeOfDay();
// How many times the program slept until a time or input (SleepSeconds,
// interrupt 15h): each is one wake-up of a real backend. Waits for a key are
// not counted, as they step here.
long HeadlessSleeps();
// Virtual seconds of waiting with nothing queued and no timed action to come
// after which the program is stopped with HeadlessScriptExhausted; default
// 60. Polling without any wait runs into it too: past 200 empty reads in a
// row each read pauses 5 ms, as on every backend.
void HeadlessSetIdleLimit(double seconds);

// ---- what the program drew and set ---------------------------------------------------

// Colour index 0-15 of a pixel; -1 off the screen.
int HeadlessPixel(int x_px, int y_px);
// All 640 x 480 colour indexes, row after row from the top.
const uint8_t* HeadlessPixels();
// 0xRRGGBB value of a palette entry.
uint32_t HeadlessPaletteEntry(int colour);

// What PrintText last put into a text cell (rows 1-30, columns 1-80);
// character 0 for a cell never printed since the last clear.
struct TextCell {
  uint8_t character;
  uint8_t colour;
};
TextCell HeadlessTextCell(int row, int column);
// The characters of a text row, columns 1-80, unprinted cells as spaces.
std::string HeadlessTextRowString(int row);
// Where the next PrintText starts, and its colour.
int HeadlessPrintRow();
int HeadlessPrintColumn();
int HeadlessTextColour();

// 0x12 on the graphics screen, 0x03 on the text screen.
int HeadlessVideoMode();

// The hardware text cursor as interrupt 10h services 01h and 02h left it.
struct TextCursor {
  uint16_t shape;  // CX of service 01h: CH start line (bit 5 hides), CL end line
  int page;        // BH of service 02h
  int row;         // DH of service 02h (0-based)
  int column;      // DL of service 02h (0-based)
};
TextCursor HeadlessTextCursor();

// The pointer driver's show counter: visible at 0, hidden below.
int HeadlessPointerShowCounter();

// How many times the picture was handed to the display (only when it
// changed and the program read input or waited).
long HeadlessPresentCount();

// Every interrupt call since the reset (or the last clear), in order.
struct InterruptCall {
  int number;
  Registers in;
  Registers out;
};
const std::vector<InterruptCall>& HeadlessInterruptLog();
void HeadlessClearInterruptLog();

// ---- what a screen reader would be told (Announce, screen.h) -------------------

const std::vector<std::string>& HeadlessAnnouncements();
ScreenUp HeadlessScreenUp();
void HeadlessClearAnnouncements();

// ---- the reserve check -------------------------------------------------------------

// The values FreeArrayBytes and FreeTextBytes return until the next reset.
void HeadlessSetFreeMemory(long arrayBytes, long textBytes);

}  // namespace gomoku::platform
