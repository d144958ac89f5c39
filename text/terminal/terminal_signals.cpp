// The terminal's signals. Those that end the program, a resize and a
// continue are only marked (signals/signal_pipe.h) and dealt with by the main
// loop. A stop gives the terminal back in its handler, and so does a fatal
// signal, after which the program cannot go on; both may only call
// async-signal-safe functions, so what they write is made beforehand and
// published by a flag.
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

#include "signals/signal_pipe.h"
#include "terminal_backend.h"

namespace gomoku::text {

namespace {

// Signals that stop the program: it gives the terminal back first, and takes
// it again on SIGCONT.
constexpr int stopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// Signals after which the program cannot go on (a fault, abort, quit).
constexpr int fatalSignals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The terminal settings found at start-up.
termios startupSettings{};

// The stop sequence in two buffers, so that the handler never reads one
// being written: the buffer is filled with ordinary stores, and the fence
// keeps them before the flag that hands it to the handler.
char stopSequences[2][512];
std::size_t stopLengths[2] = {0, 0};
volatile std::sig_atomic_t stopSequenceInUse = 0;

// Written before the fatal signals' handlers are set, behind a fence too.
char resetSequence[512];
std::size_t resetLength = 0;

void SetStopHandler(int signalNumber);

// The terminal is given back in the handler itself: a shell that started the
// program from a script sees the script stop at once and takes the terminal,
// so the program in the background leaves the settings to it and only undoes
// its own modes. SIGTTIN and SIGTTOU come in the background, after the
// terminal was given back. Continued, it tells the main loop.
void OnStopSignal(int signalNumber) {
  const int savedErrno = errno;
  if (signalNumber == SIGTSTP) {
    if (InForeground()) tcsetattr(STDIN_FILENO, TCSADRAIN, &startupSettings);
    const int inUse = stopSequenceInUse;
    std::atomic_signal_fence(std::memory_order_acquire);
    WriteAll(stopSequences[inUse], stopLengths[inUse]);
  }
  signals::RaiseWithDefaultAction(signalNumber);
  SetStopHandler(signalNumber);
  signals::MarkSignal(SIGCONT);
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

// A job in the background leaves the terminal alone: the shell has it, in
// its own settings, and a write would stop the job on SIGTTOU (and clear the
// shell's screen had it gone through).
void OnFatalSignal(int signalNumber) {
  std::atomic_signal_fence(std::memory_order_acquire);
  if (InForeground()) {
    tcsetattr(STDIN_FILENO, TCSANOW, &startupSettings);
    WriteAll(resetSequence, resetLength);
  }
  // The handler is gone (SA_RESETHAND) and the signal not blocked
  // (SA_NODEFER): it ends the program now with its own status and core.
  raise(signalNumber);
  _exit(128 + signalNumber);
}

// What each fatal signal did before; one the program was started with
// ignored stays ignored.
struct sigaction fatalBefore[std::size(fatalSignals)];
bool fatalCaught[std::size(fatalSignals)] = {};

}  // namespace

bool InForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

bool CatchTerminalSignals() {
  if (tcgetattr(STDIN_FILENO, &startupSettings) != 0 || !signals::CatchEndingSignals()) return false;
  for (const int signalNumber : stopSignals) SetStopHandler(signalNumber);
  signals::SetSignalHandler(SIGCONT, signals::MarkSignal);
  signals::SetSignalHandler(SIGWINCH, signals::MarkSignal);
  return true;
}

void ReleaseTerminalSignals() {
  for (const int signalNumber : stopSignals) signals::SetSignalHandler(signalNumber, SIG_DFL);
  signals::SetSignalHandler(SIGCONT, SIG_DFL);
  signals::SetSignalHandler(SIGWINCH, SIG_DFL);
  signals::ReleaseEndingSignals();
}

void PublishStopSequence() {
  const int next = 1 - stopSequenceInUse;
  stopLengths[next] = BuildStopSequence(stopSequences[next], sizeof stopSequences[next]);
  std::atomic_signal_fence(std::memory_order_release);
  stopSequenceInUse = next;
}

void CatchFatalSignals() {
  resetLength = BuildResetSequence(resetSequence, sizeof resetSequence);
  std::atomic_signal_fence(std::memory_order_release);
  for (std::size_t index = 0; index < std::size(fatalSignals); ++index) {
    sigaction(fatalSignals[index], nullptr, &fatalBefore[index]);
    fatalCaught[index] = fatalBefore[index].sa_handler != SIG_IGN;
    if (fatalCaught[index]) {
      signals::SetSignalHandler(fatalSignals[index], OnFatalSignal, SA_RESETHAND | SA_NODEFER);
    }
  }
}

void ReleaseFatalSignals() {
  for (std::size_t index = 0; index < std::size(fatalSignals); ++index) {
    if (fatalCaught[index]) sigaction(fatalSignals[index], &fatalBefore[index], nullptr);
    fatalCaught[index] = false;
  }
}

void StopWith(int signalNumber) {
  signals::RaiseWithDefaultAction(signalNumber);
  SetStopHandler(signalNumber);
}

}  // namespace gomoku::text
