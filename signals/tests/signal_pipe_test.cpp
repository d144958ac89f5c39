// Each case runs in a child of its own (gtest's death tests), as the
// signals it sends and the exit it makes belong to the whole process.
#include "signals/signal_pipe.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

using namespace gomoku::signals;

namespace {

void SayExitWorkDone() { std::fputs("the exit work is done\n", stderr); }

// A signal marked wakes a poll on the pipe and is taken once; the program
// that ends on it does its exit work first, then dies by the signal itself.
[[noreturn]] void MarkTakeAndEndOn(int signalNumber) {
  if (!CatchEndingSignals()) std::_Exit(2);
  std::atexit(SayExitWorkDone);
  raise(signalNumber);
  pollfd pipe{SignalPipe(), POLLIN, 0};
  if (poll(&pipe, 1, 0) != 1) std::_Exit(3);
  if (TakeMarkedSignal() != signalNumber) std::_Exit(4);
  if (TakeMarkedSignal() != 0) std::_Exit(5);
  EndAsSignalled(signalNumber);
}

TEST(SignalPipeTest, AnEndingSignalIsMarkedAndEndsTheProgramByItselfAfterTheExitWork) {
  for (const int signalNumber : endingSignals) {
    EXPECT_EXIT(MarkTakeAndEndOn(signalNumber), ::testing::KilledBySignal(signalNumber), "the exit work is done")
        << "signal " << signalNumber;
  }
}

[[noreturn]] void IgnoreHangupThenCatch() {
  signal(SIGHUP, SIG_IGN);
  if (!CatchEndingSignals()) std::_Exit(2);
  raise(SIGHUP);
  if (TakeMarkedSignal() != 0) std::_Exit(3);
  ReleaseEndingSignals();
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  std::_Exit(now.sa_handler == SIG_IGN ? 0 : 4);
}

TEST(SignalPipeTest, ASignalThatTheProgramWasStartedWithIgnoredStaysIgnored) {
  EXPECT_EXIT(IgnoreHangupThenCatch(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
