// The console on a real terminal through curses: raw keys, so Ctrl-C is a key,
// but the suspend key still stops the program; a blocking wait on the
// terminal and a self-pipe that signals write to, so waiting costs nothing
// and a signal, a resize or a stop is noticed at once. Signals that end the
// program at once give the terminal back from their handler.
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "text/console.h"
#include "console_grid.h"
#include "text/key_codes.h"
#include "terminal_backend.h"

namespace gomoku::text {

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Signals that stop the program: it gives the terminal back first, and takes
// it again on SIGCONT.
constexpr int stopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// Signals after which the program cannot go on (a fault, abort, quit).
constexpr int fatalSignals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

SCREEN* terminalScreen = nullptr;
int signalPipe[2] = {-1, -1};
FrameGlyphs frameGlyphs = FrameGlyphs::Unicode;

// For the fatal signals' handler, which may only call async-signal-safe
// functions: the terminal settings found at start-up, and what undoes the
// screen modes curses set, with the clear, expanded before play begins.
termios startupSettings{};
char resetSequence[512];
std::size_t resetLength = 0;

// Bracketed paste, where the terminal has it: on while the program runs.
char pasteOn[32];
std::size_t pasteOnLength = 0;
char pasteOff[32];
std::size_t pasteOffLength = 0;

struct TerminalSize {
  int columns;
  int rows;
};
TerminalSize terminalSize{consoleColumns, consoleRows};

int pendingCodes[2];
int pendingCount = 0;
int pendingNext = 0;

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

void OnSignal(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void SetSignalHandler(int signalNumber, void (*handler)(int), int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

// Async-signal-safe: write() alone.
void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void OnFatalSignal(int signalNumber) {
  tcsetattr(STDIN_FILENO, TCSANOW, &startupSettings);
  WriteAll(resetSequence, resetLength);
  // The handler is gone (SA_RESETHAND) and the signal not blocked
  // (SA_NODEFER): it ends the program now with its own status and core.
  raise(signalNumber);
  _exit(128 + signalNumber);
}

// What gives the terminal back at a stop, as endwin would: colours, cursor,
// keypad and paste modes, the cursor to the last line and the normal screen.
// Two buffers, so that the handler never reads one being written.
char stopSequences[2][512];
std::size_t stopLengths[2] = {0, 0};
volatile std::sig_atomic_t stopSequenceInUse = 0;

// The terminal is given back in the handler itself: a shell that started the
// program from a script sees the script stop at once and takes the terminal,
// so the program in the background leaves the settings to it and only undoes
// its own modes. SIGTTIN and SIGTTOU come in the background, after the
// terminal was given back. Continued, it tells the main loop through the pipe.
void SetStopHandler(int signalNumber);

void OnStopSignal(int signalNumber) {
  const int savedErrno = errno;
  if (signalNumber == SIGTSTP) {
    if (tcgetpgrp(STDIN_FILENO) == getpgrp()) tcsetattr(STDIN_FILENO, TCSADRAIN, &startupSettings);
    const int inUse = stopSequenceInUse;
    WriteAll(stopSequences[inUse], stopLengths[inUse]);
  }
  SetSignalHandler(signalNumber, SIG_DFL);
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, signalNumber);
  sigprocmask(SIG_UNBLOCK, &stopping, nullptr);
  raise(signalNumber);
  SetStopHandler(signalNumber);
  const unsigned char byte = SIGCONT;
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

// SIGTTOU and SIGTTIN are held while the handler runs, so that it may set
// the terminal and write to it from the background.
void SetStopHandler(int signalNumber) {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaddset(&action.sa_mask, SIGTTOU);
  sigaddset(&action.sa_mask, SIGTTIN);
  sigaction(signalNumber, &action, nullptr);
}

void PrepareStopSequence() {
  const int next = 1 - stopSequenceInUse;
  char* sequence = stopSequences[next];
  const std::size_t room = sizeof stopSequences[next];
  std::size_t length = ExpandCapabilities({"sgr0", "cnorm", "rmkx"}, sequence, room);
  if (length + pasteOffLength <= room) {
    std::memcpy(sequence + length, pasteOff, pasteOffLength);
    length += pasteOffLength;
  }
  length += ExpandCursorMove(LINES - 1, 0, sequence + length, room - length);
  length += ExpandCapabilities({"rmcup"}, sequence + length, room - length);
  stopLengths[next] = length;
  stopSequenceInUse = next;
}

// What each fatal signal did before; one the program was started with
// ignored stays ignored.
struct sigaction fatalBefore[std::size(fatalSignals)];
bool fatalCaught[std::size(fatalSignals)] = {};

void CatchFatalSignals() {
  resetLength = ExpandCapabilities({"sgr0", "cnorm", "rmkx", "rmcup", "clear"}, resetSequence,
                                   sizeof resetSequence);
  if (resetLength + pasteOffLength <= sizeof resetSequence) {
    std::memcpy(resetSequence + resetLength, pasteOff, pasteOffLength);
    resetLength += pasteOffLength;
  }
  for (std::size_t index = 0; index < std::size(fatalSignals); ++index) {
    sigaction(fatalSignals[index], nullptr, &fatalBefore[index]);
    fatalCaught[index] = fatalBefore[index].sa_handler != SIG_IGN;
    if (fatalCaught[index]) {
      SetSignalHandler(fatalSignals[index], OnFatalSignal, SA_RESETHAND | SA_NODEFER);
    }
  }
}

void ReleaseFatalSignals() {
  for (std::size_t index = 0; index < std::size(fatalSignals); ++index) {
    if (fatalCaught[index]) sigaction(fatalSignals[index], &fatalBefore[index], nullptr);
    fatalCaught[index] = false;
  }
}

// Raw mode, but the suspend key still stops the program; the interrupt and
// quit keys stay keys, and curses keeps these settings as the program's.
void KeepSuspendKey() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  modes.c_cc[VQUIT] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

// The entry's own bracketed-paste strings, or the usual ones for the types
// known to have it.
void ChoosePasteBrackets() {
  pasteOnLength = ExpandCapabilities({"BE"}, pasteOn, sizeof pasteOn);
  pasteOffLength = ExpandCapabilities({"BD"}, pasteOff, sizeof pasteOff);
  if (pasteOnLength > 0 && pasteOffLength > 0) return;
  pasteOnLength = pasteOffLength = 0;
  const char* type = std::getenv("TERM");
  if (type == nullptr) return;
  for (const char* family : {"xterm", "tmux", "screen", "rxvt", "vte", "gnome", "konsole", "alacritty",
                             "foot", "kitty"}) {
    if (std::strncmp(type, family, std::strlen(family)) == 0) {
      constexpr char on[] = "\033[?2004h";
      constexpr char off[] = "\033[?2004l";
      std::memcpy(pasteOn, on, sizeof on - 1);
      pasteOnLength = sizeof on - 1;
      std::memcpy(pasteOff, off, sizeof off - 1);
      pasteOffLength = sizeof off - 1;
      return;
    }
  }
}

bool OpenSignalPipe() {
  if (pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  // Installed before curses starts, so that curses leaves these to us.
  for (const int signalNumber : endingSignals) SetSignalHandler(signalNumber, OnSignal);
  for (const int signalNumber : stopSignals) SetStopHandler(signalNumber);
  SetSignalHandler(SIGCONT, OnSignal);
  SetSignalHandler(SIGWINCH, OnSignal);
  return true;
}

void CloseSignalPipe() {
  for (const int signalNumber : endingSignals) SetSignalHandler(signalNumber, SIG_DFL);
  for (const int signalNumber : stopSignals) SetSignalHandler(signalNumber, SIG_DFL);
  SetSignalHandler(SIGCONT, SIG_DFL);
  SetSignalHandler(SIGWINCH, SIG_DFL);
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

// What endwin leaves to us: the keypad's mode and bracketed paste.
void UndoOwnModes() {
  char keypadOff[64];
  WriteAll(keypadOff, ExpandCapabilities({"rmkx"}, keypadOff, sizeof keypadOff));
  WriteAll(pasteOff, pasteOffLength);
}

void SetOwnModes() {
  char keypadOn[64];
  WriteAll(keypadOn, ExpandCapabilities({"smkx"}, keypadOn, sizeof keypadOn));
  WriteAll(pasteOn, pasteOnLength);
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
  CloseSignalPipe();
}

[[noreturn]] void EndOnSignal(int signalNumber) {
  RestoreTerminal();
  raise(signalNumber);  // the default action again, so the parent sees the signal
  std::_Exit(128 + signalNumber);
}

void ShowScreen() {
  if (IsTooSmall(terminalSize)) {
    PaintSizeNotice(terminalSize.columns, terminalSize.rows);
  } else {
    PaintGrid(frameGlyphs);
  }
}

void FollowResize() {
  const TerminalSize size = MeasuredSize();
  if (size.columns == 0) return;
  terminalSize = size;
  resizeterm(size.rows, size.columns);
  PrepareStopSequence();
  // What the terminal kept across the resize is unknown: draw it all again.
  clearok(curscr, TRUE);
}

bool InForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// Stops with the signal's own action; returns once continued.
void StopWith(int signalNumber) {
  SetSignalHandler(signalNumber, SIG_DFL);
  raise(signalNumber);
  SetStopHandler(signalNumber);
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
  PrepareStopSequence();
  clearok(curscr, TRUE);
  ShowScreen();
}

// Handles every signal that has arrived; returns after resizes and stops only.
void HandleSignals() {
  unsigned char byte;
  bool resized = false;
  bool continued = false;
  while (read(signalPipe[0], &byte, 1) == 1) {
    if (byte == SIGWINCH) {
      resized = true;
    } else if (byte == SIGCONT) {
      continued = true;
    } else {
      EndOnSignal(byte);
    }
  }
  if (continued) Resume();
  if (resized) FollowResize();
}

// While the size notice stands only the quit keys count.
bool CountsWhileTooSmall(int code) { return code == ctrlCCode || code == 'q' || code == 'Q'; }

// Reads one key if one is there; false when none is.
bool TakeKey() {
  if (!ReadTerminalInput()) EndOnSignal(SIGHUP);  // the terminal is gone
  KeyCodes key{};
  if (!TakeTerminalKey(key)) return false;
  if (IsTooSmall(terminalSize) && !CountsWhileTooSmall(key.codes[0])) return true;
  for (int index = 0; index < key.count; ++index) pendingCodes[index] = key.codes[index];
  pendingCount = key.count;
  pendingNext = 0;
  return true;
}

bool CodeWaiting() { return pendingNext < pendingCount; }

// Sleeps until the terminal has input, a signal arrives or the escape delay
// of a key still arriving has passed.
void WaitForInput() {
  pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
  if (poll(sources, 2, KeyWaitLimit_ms().value_or(-1)) < 0 && errno != EINTR) {
    EndOnSignal(SIGHUP);  // the terminal can no longer be waited on
  }
}

}  // namespace

ConsoleStart OpenConsole() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return ConsoleStart{ConsoleOpening::NotATerminal, 0, 0};
  }
  std::setlocale(LC_ALL, "");
  frameGlyphs = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? FrameGlyphs::Unicode
                                                                : FrameGlyphs::LineDrawing;
  use_extended_names(TRUE);
  const TerminalProbe probe = ProbeTerminalType();
  if (probe.fit == TerminalFit::Unknown) return ConsoleStart{ConsoleOpening::UnknownTerminal, 0, 0};
  if (probe.fit == TerminalFit::Lacking) {
    return ConsoleStart{ConsoleOpening::TerminalLacks, 0, 0, probe.lacking};
  }
  if (tcgetattr(STDIN_FILENO, &startupSettings) != 0) {
    return ConsoleStart{ConsoleOpening::SystemError, 0, 0};
  }

  // The size is checked before the screen is touched, so a refusal leaves
  // the terminal exactly as it was.
  TerminalSize size = MeasuredSize();
  if (size.columns != 0 && IsTooSmall(size)) {
    return ConsoleStart{ConsoleOpening::TooSmall, size.columns, size.rows};
  }
  if (!OpenSignalPipe()) return ConsoleStart{ConsoleOpening::SystemError, 0, 0};
  terminalScreen = newterm(nullptr, stdout, stdin);
  if (terminalScreen == nullptr) {
    CloseSignalPipe();
    return ConsoleStart{ConsoleOpening::UnknownTerminal, 0, 0};
  }
  set_term(terminalScreen);
  if (size.columns == 0) size = TerminalSize{COLS, LINES};
  if (IsTooSmall(size)) {
    RestoreTerminal();
    return ConsoleStart{ConsoleOpening::TooSmall, size.columns, size.rows};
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
  WriteAll(pasteOn, pasteOnLength);
  StartKeyInput(pasteOnLength > 0);
  PrepareTerminalColours();
  curs_set(1);
  PrepareStopSequence();
  CatchFatalSignals();
  ResetConsoleGrid();
  pendingCount = pendingNext = 0;
  return ConsoleStart{ConsoleOpening::Opened, size.columns, size.rows};
}

void CloseConsole() {
  if (terminalScreen != nullptr) RestoreTerminal();
}

// A key still arriving counts as waiting, so that discarding the keys typed
// ahead takes it whole; while the size notice stands it is dropped anyway.
bool KeyWaiting() {
  HandleSignals();
  while (!CodeWaiting() && TakeKey()) {
  }
  return CodeWaiting() || (!IsTooSmall(terminalSize) && TerminalKeyArriving());
}

void ShowConsole() {
  HandleSignals();
  ShowScreen();
}

int ReadKeyCode() {
  for (;;) {
    HandleSignals();
    if (CodeWaiting() || TakeKey()) {
      if (CodeWaiting()) return pendingCodes[pendingNext++];
      continue;
    }
    ShowScreen();
    WaitForInput();
  }
}

}  // namespace gomoku::text
