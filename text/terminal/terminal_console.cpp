// The console on a real terminal through curses: raw keys, so Ctrl-C is a
// key, but the suspend key still stops the program; the terminal taken over,
// given back, followed through resizes, stops and continues. A program that
// cannot have the terminal says why and ends before the screen is touched.
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console_backend.h"
#include "console_grid.h"
#include "signals/signal_pipe.h"
#include "terminal_backend.h"

namespace gomoku::text {

namespace {

SCREEN* terminalScreen = nullptr;
FrameGlyphs frameGlyphs = FrameGlyphs::Unicode;

struct TerminalSize {
  int columns;
  int rows;
};
TerminalSize terminalSize{consoleColumns, consoleRows};

constexpr bool IsTooSmall(TerminalSize size) {
  return size.columns < consoleColumns || size.rows < consoleRows;
}

TerminalSize MeasuredSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    return TerminalSize{size.ws_col, size.ws_row};
  }
  return TerminalSize{0, 0};
}

[[noreturn]] void RefuseToStart(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, reason.c_str());
  std::exit(EXIT_FAILURE);
}

std::string TerminalType() {
  const char* name = std::getenv("TERM");
  return name != nullptr ? name : "";
}

[[noreturn]] void RefuseSize(TerminalSize size) {
  RefuseToStart("the terminal must be at least " + std::to_string(consoleColumns) + " x " +
                std::to_string(consoleRows) + ", but it is " + std::to_string(size.columns) + " x " +
                std::to_string(size.rows));
}

[[noreturn]] void RefuseUnknownType() {
  if (TerminalType().empty()) RefuseToStart("the terminal type is unknown: TERM is not set");
  RefuseToStart("no terminfo entry was found for the terminal type \"" + TerminalType() +
                "\" (TERM); Debian's ncurses-term package has more entries");
}

// A fault on the way out is still caught, so the handlers go last.
void RestoreTerminal() {
  endwin();
  UndoOwnModes();
  char clear[128];
  WriteAll(clear, ExpandCapabilities({"clear"}, clear, sizeof clear));
  ReleaseFatalSignals();
  delscreen(terminalScreen);
  terminalScreen = nullptr;
  ReleaseTerminalSignals();
}

void FollowResize() {
  const TerminalSize size = MeasuredSize();
  if (size.columns == 0) return;
  terminalSize = size;
  resizeterm(size.rows, size.columns);
  PublishStopSequence();
  // What the terminal kept across the resize is unknown: draw it all again.
  clearok(curscr, TRUE);
}

// Sets the terminal up again after a stop and draws the whole screen as it
// was; curses never knew of the stop. A program continued in the background
// waits, stopped, until it is in the foreground: the terminal is not its own
// until then.
void Resume() {
  while (!InForeground()) {
    if (tcgetpgrp(STDIN_FILENO) < 0) EndOnSignal(SIGHUP);  // the terminal is gone
    StopWith(SIGTTOU);
    // An orphaned process is not stopped; it looks again a little later.
    if (!InForeground()) poll(nullptr, 0, 100);
  }
  reset_prog_mode();
  char screenOn[64];
  WriteAll(screenOn, ExpandCapabilities({"smcup"}, screenOn, sizeof screenOn));
  SetOwnModes();
  PublishStopSequence();
  clearok(curscr, TRUE);
  ShowScreen();
}

}  // namespace

bool TerminalTooSmall() { return IsTooSmall(terminalSize); }

void ShowScreen() {
  if (IsTooSmall(terminalSize)) {
    PaintSizeNotice(terminalSize.columns, terminalSize.rows);
  } else {
    PaintGrid(frameGlyphs);
  }
}

// The ending signals are held before their handlers go with the terminal.
void EndOnSignal(int signalNumber) {
  signals::HoldEndingSignals();
  RestoreTerminal();
  signals::EndAsSignalled(signalNumber);
}

void HandleSignals() {
  bool resized = false;
  bool continued = false;
  while (const int signalNumber = signals::TakeMarkedSignal()) {
    if (signalNumber == SIGWINCH) {
      resized = true;
    } else if (signalNumber == SIGCONT) {
      continued = true;
    } else {
      EndOnSignal(signalNumber);
    }
  }
  if (continued) Resume();
  if (resized) FollowResize();
}

void BackendOpen() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    RefuseToStart("standard input and standard output must be a terminal");
  }
  std::setlocale(LC_ALL, "");
  frameGlyphs = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? FrameGlyphs::Unicode
                                                                : FrameGlyphs::LineDrawing;
  use_extended_names(TRUE);
  const TerminalProbe probe = ProbeTerminalType();
  if (probe.fit == TerminalFit::Unknown) RefuseUnknownType();
  if (probe.fit == TerminalFit::Lacking) {
    RefuseToStart("cannot use the terminal type \"" + TerminalType() + "\": it lacks " + probe.lacking);
  }

  // The size is checked before the screen is touched, so a refusal leaves
  // the terminal exactly as it was.
  TerminalSize size = MeasuredSize();
  if (size.columns != 0 && IsTooSmall(size)) RefuseSize(size);
  if (!CatchTerminalSignals()) RefuseToStart(std::string("cannot set up the terminal: ") + std::strerror(errno));
  terminalScreen = newterm(nullptr, stdout, stdin);
  if (terminalScreen == nullptr) {
    ReleaseTerminalSignals();
    RefuseUnknownType();
  }
  set_term(terminalScreen);
  if (size.columns == 0) size = TerminalSize{COLS, LINES};
  if (IsTooSmall(size)) {
    RestoreTerminal();
    RefuseSize(size);
  }
  terminalSize = size;

  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  KeepSuspendKey();
  // The keypad in application mode; its keys are read past curses.
  keypad(stdscr, TRUE);
  typeahead(-1);
  ChoosePasteBrackets();
  SwitchPasteBracketsOn();
  StartKeyInput();
  PrepareTerminalColours();
  curs_set(1);
  PublishStopSequence();
  CatchFatalSignals();
  ResetKeyQueue();
}

void BackendClose() {
  if (terminalScreen != nullptr) RestoreTerminal();
}

}  // namespace gomoku::text
