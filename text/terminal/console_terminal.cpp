// The console on a real terminal through curses: raw keys, so Ctrl-C is a key;
// a blocking wait on the terminal and a self-pipe that signals write to, so
// waiting costs nothing and a signal or a resize is noticed at once.
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "text/console.h"
#include "console_grid.h"
#include "text/key_codes.h"
#include "terminal_backend.h"

namespace gomoku::text {


namespace {

constexpr int escapeDelay_ms = 25;
constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Wake-ups with input reported but no key to read mean the terminal is gone.
constexpr int fruitlessWakeUpLimit = 64;

SCREEN* terminalScreen = nullptr;
int signalPipe[2] = {-1, -1};
FrameGlyphs frameGlyphs = FrameGlyphs::Unicode;
char clearSequence[64];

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

void SetSignalHandler(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

bool OpenSignalPipe() {
  if (pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  // Installed before curses starts, so that curses leaves these to us.
  for (const int signalNumber : endingSignals) SetSignalHandler(signalNumber, OnSignal);
  SetSignalHandler(SIGWINCH, OnSignal);
  return true;
}

void CloseSignalPipe() {
  for (const int signalNumber : endingSignals) SetSignalHandler(signalNumber, SIG_DFL);
  SetSignalHandler(SIGWINCH, SIG_DFL);
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void WriteAll(const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    left -= static_cast<std::size_t>(written);
  }
}

void RestoreTerminal() {
  endwin();
  WriteAll(clearSequence);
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
  // What the terminal kept across the resize is unknown: draw it all again.
  clearok(curscr, TRUE);
}

// Handles every signal that has arrived; returns after resizes only.
void HandleSignals() {
  unsigned char byte;
  bool resized = false;
  while (read(signalPipe[0], &byte, 1) == 1) {
    if (byte == SIGWINCH) {
      resized = true;
    } else {
      EndOnSignal(byte);
    }
  }
  if (resized) FollowResize();
}

// While the size notice stands only the quit keys count.
bool CountsWhileTooSmall(int code) { return code == ctrlCCode || code == 'q' || code == 'Q'; }

// Reads one key if one is there; false when none is.
bool TakeKey() {
  wint_t key;
  const int kind = wget_wch(stdscr, &key);
  if (kind == ERR) return false;
  int codes[2];
  const int count = kind == KEY_CODE_YES ? KeyCodesOfCursesKey(static_cast<int>(key), codes)
                                         : KeyCodesOfCharacter(static_cast<uint32_t>(key), codes);
  if (count == 0) return true;
  if (IsTooSmall(terminalSize) && !CountsWhileTooSmall(codes[0])) return true;
  for (int index = 0; index < count; ++index) pendingCodes[index] = codes[index];
  pendingCount = count;
  pendingNext = 0;
  return true;
}

bool CodeWaiting() { return pendingNext < pendingCount; }

// Sleeps until the terminal has input or a signal arrives.
void WaitForInput(int& fruitlessWakeUps) {
  pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
  if (poll(sources, 2, -1) < 0) {
    if (errno == EINTR) return;  // a signal: its byte is in the pipe
    EndOnSignal(SIGHUP);         // the terminal can no longer be waited on
  }
  if ((sources[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) EndOnSignal(SIGHUP);
  if ((sources[0].revents & POLLIN) != 0 && ++fruitlessWakeUps > fruitlessWakeUpLimit) {
    EndOnSignal(SIGHUP);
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
  if (!ProbeTerminalType(clearSequence, sizeof clearSequence)) {
    return ConsoleStart{ConsoleOpening::UnknownTerminal, 0, 0};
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
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(escapeDelay_ms);
  DefineMissingKeySequences();
  PrepareTerminalColours();
  curs_set(1);
  ResetConsoleGrid();
  pendingCount = pendingNext = 0;
  return ConsoleStart{ConsoleOpening::Opened, size.columns, size.rows};
}

void CloseConsole() {
  if (terminalScreen != nullptr) RestoreTerminal();
}

bool KeyWaiting() {
  HandleSignals();
  while (!CodeWaiting() && TakeKey()) {
  }
  return CodeWaiting();
}

int ReadKeyCode() {
  int fruitlessWakeUps = 0;
  for (;;) {
    HandleSignals();
    if (CodeWaiting() || TakeKey()) {
      if (CodeWaiting()) return pendingCodes[pendingNext++];
      fruitlessWakeUps = 0;
      continue;
    }
    ShowScreen();
    WaitForInput(fruitlessWakeUps);
  }
}

}  // namespace gomoku::text
