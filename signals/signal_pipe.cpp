#include "signals/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace gomoku::signals {

namespace {

int signalPipe[2] = {-1, -1};
// What each ending signal did before; one the program was started with
// ignored (as nohup does) stays ignored.
struct sigaction endingBefore[std::size(endingSignals)];
bool endingCaught[std::size(endingSignals)] = {};

int endingSignal = 0;

// Constructed before main, so destroyed after every function that main
// registers with std::atexit has run (the record's writer among them): the
// signal that ended the program acts once the rest of the exit work is done.
struct SignalAfterExitWork {
  SignalAfterExitWork() = default;
  SignalAfterExitWork(const SignalAfterExitWork&) = delete;
  SignalAfterExitWork& operator=(const SignalAfterExitWork&) = delete;
  ~SignalAfterExitWork() {
    if (endingSignal == 0) return;
    std::fflush(nullptr);
    RaiseWithDefaultAction(endingSignal);
  }
};
const SignalAfterExitWork signalAfterExitWork;

}  // namespace

void SetSignalHandler(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
}

bool CatchEndingSignals() {
  if (signalPipe[0] >= 0) return true;
  if (pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  for (std::size_t index = 0; index < std::size(endingSignals); ++index) {
    sigaction(endingSignals[index], nullptr, &endingBefore[index]);
    endingCaught[index] = endingBefore[index].sa_handler != SIG_IGN;
    if (endingCaught[index]) SetSignalHandler(endingSignals[index], MarkSignal);
  }
  return true;
}

void ReleaseEndingSignals() {
  if (signalPipe[0] < 0) return;
  for (std::size_t index = 0; index < std::size(endingSignals); ++index) {
    if (endingCaught[index]) sigaction(endingSignals[index], &endingBefore[index], nullptr);
    endingCaught[index] = false;
  }
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

int SignalPipe() { return signalPipe[0]; }

void MarkSignal(int signalNumber) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

int TakeMarkedSignal() {
  unsigned char byte = 0;
  return signalPipe[0] >= 0 && read(signalPipe[0], &byte, 1) == 1 ? byte : 0;
}

void RaiseWithDefaultAction(int signalNumber) {
  SetSignalHandler(signalNumber, SIG_DFL);
  sigset_t raised;
  sigemptyset(&raised);
  sigaddset(&raised, signalNumber);
  sigprocmask(SIG_UNBLOCK, &raised, nullptr);
  raise(signalNumber);
}

void HoldEndingSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signalNumber : endingSignals) sigaddset(&ending, signalNumber);
  sigprocmask(SIG_BLOCK, &ending, nullptr);
}

void EndAsSignalled(int signalNumber) {
  HoldEndingSignals();
  endingSignal = signalNumber;
  std::exit(128 + signalNumber);
}

int EndingSignal() { return endingSignal; }

}  // namespace gomoku::signals
