// Pieces of the terminal console backend, shared between its files. Only the
// backend includes curses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "text/terminal/background_shade.h"
#include "text/terminal/key_decoder.h"

namespace gomoku::text {

// What TERM's terminfo entry allows, found without a word on the terminal.
enum class TerminalFit : uint8_t { Usable, Unknown, Lacking };
struct TerminalProbe {
  TerminalFit fit;
  const char* lacking;  // for Lacking: what the type cannot do, as words
};
TerminalProbe ProbeTerminalType();

// A string capability of the terminal that curses has opened, or nullptr
// when its entry lacks it or cancels it.
const char* TerminfoString(const char* name);

// The capabilities named, in turn, as the terminfo output routine sends them
// (padding honoured, never shown), into buffer; returns the length. For the
// terminal that curses has opened.
std::size_t ExpandCapabilities(std::initializer_list<const char*> names, char* buffer,
                               std::size_t size);

// The move of the cursor to a cell, 0-based, in the same way.
std::size_t ExpandCursorMove(int row, int column, char* buffer, std::size_t size);

// Signals (terminal_signals.cpp). Caught before curses starts, so that curses
// leaves them to us; the settings found then are what a stop or a fatal
// signal gives back. False, errno set, when they cannot be.
bool CatchTerminalSignals();
void ReleaseTerminalSignals();
// The stop sequence (BuildStopSequence) made again for the stop handler, as
// the terminal's size or modes change.
void PublishStopSequence();
// Fatal signals give the terminal back from their handler (BuildResetSequence)
// from now on, until released.
void CatchFatalSignals();
void ReleaseFatalSignals();
// Stops with the signal's own action; returns once continued.
void StopWith(int signalNumber);
// All of it to standard output; async-signal-safe (write alone).
void WriteAll(const char* text, std::size_t length);
// Whether the program's process group has the terminal.
bool InForeground();

// Modes beyond curses (terminal_modes.cpp), once curses has opened the
// terminal: raw keys but the suspend key, bracketed paste where the type has
// it, the keypad in application mode.
void KeepSuspendKey();
void ChoosePasteBrackets();
void SwitchPasteBracketsOn();
void SetOwnModes();
// What endwin leaves to us: the keypad's mode and bracketed paste.
void UndoOwnModes();
// What gives the terminal back at a stop, as endwin would: colours, cursor,
// keypad and paste modes, the cursor to the last line and the normal screen.
std::size_t BuildStopSequence(char* buffer, std::size_t size);
// What gives it back at a fatal signal: the same, and the screen cleared.
std::size_t BuildResetSequence(char* buffer, std::size_t size);

// The console (terminal_console.cpp).
bool TerminalTooSmall();
// The grid, or the size notice while the terminal is too small.
void ShowScreen();
// Deals with every signal marked since the last look: a resize is followed,
// a continued program takes the terminal again, an ending signal ends it.
void HandleSignals();
// Gives the terminal back and ends the program as the signal asks, after
// the exit work (the record of the game in play).
[[noreturn]] void EndOnSignal(int signalNumber);

// Keys handed to the program (terminal_key_queue.cpp).
void ResetKeyQueue();

// Key input, read from standard input past curses, after curses has opened
// the terminal: the key table from its terminfo entry and the key decoder,
// with curses' escape delay.
void StartKeyInput();
// Takes what the terminal has sent, without waiting; false once it has hung up.
bool ReadTerminalInput();
bool TakeTerminalKey(KeyCodes& key);
bool TerminalKeyArriving();
// How long a wait for input may last before the key arriving is decided;
// none for no limit.
std::optional<int> KeyWaitLimit_ms();
// The background colour the terminal has reported, if it has.
std::optional<ReportedColour> TerminalReportedBackground();
// Whether it has answered the attributes question.
bool TerminalReportedAttributes();

// Whether the terminal's background is light, after key input has started:
// may ask the terminal, and waits a moment for its answer.
BackgroundShade TerminalBackgroundShade();

// Output: the console grid copied to the terminal.
enum class FrameGlyphs : uint8_t { Unicode, LineDrawing };
void PrepareTerminalColours();
void PaintGrid(FrameGlyphs glyphs);
// Shown instead of the grid while the terminal is smaller than the screen.
void PaintSizeNotice(int columns, int rows);

}  // namespace gomoku::text
