// The key codes handed to the program: one key's codes at a time, taken from
// the key decoder as the program asks, and the wait for input that costs
// nothing until the terminal sends, a signal comes or a key's time is up.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console_backend.h"
#include "signals/signal_pipe.h"
#include "terminal_backend.h"
#include "text/key_codes.h"

namespace gomoku::text {

namespace {

int pendingCodes[2];
int pendingCount = 0;
int pendingNext = 0;

// While the size notice stands only the quit keys count.
bool CountsWhileTooSmall(int code) { return code == ctrlCCode || code == 'q' || code == 'Q'; }

// Reads one key if one is there; false when none is.
bool TakeKey() {
  if (!ReadTerminalInput()) EndOnSignal(SIGHUP);  // the terminal is gone
  KeyCodes key{};
  if (!TakeTerminalKey(key)) return false;
  if (TerminalTooSmall() && !CountsWhileTooSmall(key.codes[0])) return true;
  for (int index = 0; index < key.count; ++index) pendingCodes[index] = key.codes[index];
  pendingCount = key.count;
  pendingNext = 0;
  return true;
}

bool CodeWaiting() { return pendingNext < pendingCount; }

void WaitForInput() {
  pollfd sources[2] = {{STDIN_FILENO, POLLIN, 0}, {signals::SignalPipe(), POLLIN, 0}};
  if (poll(sources, 2, KeyWaitLimit_ms().value_or(-1)) < 0 && errno != EINTR) {
    EndOnSignal(SIGHUP);  // the terminal can no longer be waited on
  }
}

}  // namespace

void ResetKeyQueue() { pendingCount = pendingNext = 0; }

// A key still arriving counts as waiting, so that discarding the keys typed
// ahead takes it whole; while the size notice stands it is dropped anyway.
bool BackendKeyWaiting() {
  HandleSignals();
  while (!CodeWaiting() && TakeKey()) {
  }
  return CodeWaiting() || (!TerminalTooSmall() && TerminalKeyArriving());
}

void BackendShow() {
  HandleSignals();
  ShowScreen();
}

int BackendReadKeyCode() {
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
