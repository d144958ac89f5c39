/*
 * Runs the platform against a simulated clock and checks what moves that clock: sleeps, timed
 * waits, and key reads that keep finding nothing. A test brings in input by queueing it directly,
 * by scheduling it for a simulated time, or from a hook that runs inside the program's own input
 * reads. Waits that would go on for ever leave by exception, one kind when the script has nothing
 * more to offer and another when the program ends, so endless loops can be tested. The platform is
 * global state, so it is reset before each test and again inside loops that try several cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/headless.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

using namespace gomoku::platform;

namespace {

class Clock : public ::testing::Test {
 protected:
  // Starts at ten in the morning, 36000 s after midnight. A test that needs another time of day
  // resets again itself.
  void SetUp() override { HeadlessReset(10 * 3600.0); }
};

TEST_F(Clock, TheTimeOfDayStandsStillUntilTheProgramWaits) {
  EXPECT_FLOAT_EQ(SecondsSinceMidnight(), 36000.0f);
  ReadKeyNoWait();
  DrawLine(0, 0, 100, 100, 3);
  EXPECT_FLOAT_EQ(SecondsSinceMidnight(), 36000.0f);
  SleepSeconds(0.005);
  EXPECT_NEAR(HeadlessElapsedSeconds(), 0.005, 1e-12);
  SleepSeconds(0.02);
  // Near 36000 a float moves in steps of 1/256 s, about 0.0039, so the tolerance is one such step
  // around 36000 + 0.005 + 0.02.
  EXPECT_NEAR(SecondsSinceMidnight(), 36000.025f, 0.004f);
}

TEST_F(Clock, ABusyInputLoopPausesFiveMillisecondsAReadAfter200EmptyReadsUntilInputComes) {
  for (int read = 0; read < 200; ++read) ReadKeyNoWait();
  EXPECT_EQ(HeadlessElapsedSeconds(), 0.0) << "200 empty reads cost no time";
  // Reads 201 and 202 are the first to cost time, 5 ms each, which makes the 0.010 s below.
  ReadKeyNoWait();
  ReadKeyNoWait();
  EXPECT_NEAR(HeadlessElapsedSeconds(), 0.010, 1e-12);
  HeadlessPushKey("a");
  EXPECT_EQ(ReadKeyNoWait(), "a");
  // The key just read cleared the count, so these 200 empty reads are free again and the clock
  // stays at 0.010 s.
  for (int read = 0; read < 200; ++read) ReadKeyNoWait();
  EXPECT_NEAR(HeadlessElapsedSeconds(), 0.010, 1e-12) << "a key found starts the count again";
  EXPECT_THROW(for (;;) ReadKeyNoWait(), HeadlessScriptExhausted) << "and a loop that never finds input ends";
}

TEST_F(Clock, ASleepTakesItsTimeInOneWakeUp) {
  EXPECT_FALSE(SleepSeconds(0.25));
  EXPECT_NEAR(HeadlessElapsedSeconds(), 0.25, 1e-12);
  EXPECT_EQ(HeadlessSleeps(), 1);
  // NaN compares false with everything, so it needs its own case beside zero and negative times;
  // all three must return at once and add no time.
  for (double seconds : {-1.0, 0.0, std::nan("")}) EXPECT_FALSE(SleepSeconds(seconds)) << seconds;
  EXPECT_NEAR(HeadlessElapsedSeconds(), 0.25, 1e-12);
}

TEST_F(Clock, ASleepEndsOnAKeyOrAButtonChangeOnlyWhenAskedTo) {
  // The lambdas capture nothing, so they convert to the plain function pointers of the table.
  const struct {
    const char* what;
    void (*arrive)();
    bool wakes;
  } arrivals[] = {
      {"a key", [] { HeadlessPushKey("k"); }, true},
      {"a click", [] { HeadlessClick(10, 10, 1); }, true},
      {"a button pressed", [] { HeadlessSetButtons(2); }, true},
      {"the pointer moved", [] { HeadlessMovePointer(100, 100); }, false},
      {"Scroll Lock", [] { HeadlessSetScrollLock(true); }, false},
  };
  for (const auto& arrival : arrivals) {
    for (const bool endOnInput : {true, false}) {
      // Clears the key or button the previous round left, which could otherwise end the next sleep
      // at once.
      HeadlessReset();
      HeadlessAtTime(0.03, arrival.arrive);
      const bool ended = SleepSeconds(0.25, endOnInput);
      const bool early = arrival.wakes && endOnInput;
      EXPECT_EQ(ended, early) << arrival.what << ", endOnInput " << endOnInput;
      EXPECT_NEAR(HeadlessElapsedSeconds(), early ? 0.03 : 0.25, 1e-12) << arrival.what << ", endOnInput " << endOnInput;
      // An arrival that does not end the sleep still wakes it: once at 0.03 s, then again at 0.25
      // s, hence 2.
      EXPECT_EQ(HeadlessSleeps(), early ? 1 : 2) << "a sleep wakes at the arrival and at its end";
    }
  }
}

TEST_F(Clock, InputAlreadyWaitingEndsASleepAtOnce) {
  HeadlessPushKey("k");
  EXPECT_TRUE(SleepSeconds(1, true));
  EXPECT_EQ(HeadlessElapsedSeconds(), 0.0);
  EXPECT_EQ(HeadlessSleeps(), 0);
}

TEST_F(Clock, TheClockCrossesMidnightToZero) {
  // 0.05 s before midnight: a wait of 0.1 s reaches 86400.05, which must read as 0.05.
  HeadlessReset(86399.95);
  WaitSecondsOrKey(0.1);
  EXPECT_NEAR(HeadlessTimeOfDay(), 0.05, 1e-9);
  EXPECT_NEAR(SecondsSinceMidnight(), 0.05f, 1e-6f);
}

TEST_F(Clock, TheTimeOfDayResolvesHundredthsOfASecondLateInTheDay) {
  // This late in the day a float moves in steps of 1/128 s, about 0.0078, so a wait of 0.01 s is
  // just enough to show.
  HeadlessReset(86399.0);
  const float before = SecondsSinceMidnight();
  WaitSecondsOrKey(0.01);
  EXPECT_GT(SecondsSinceMidnight(), before);
}

TEST_F(Clock, WaitSecondsOrKeyWaitsItsTimeWhenNoKeyComes) {
  WaitSecondsOrKey(2);
  EXPECT_NEAR(HeadlessElapsedSeconds(), 2.0, 1e-9);
}

TEST_F(Clock, WaitSecondsOrKeyEndsAtTheFirstKeyAndLeavesItToBeRead) {
  HeadlessSetInputHook([](InputRead where) {
    // The empty-queue test keeps the hook from pushing a second key, and the time is checked only
    // when the wait looks for input, so the key may come slightly after 0.5 s.
    if (where == InputRead::WaitSecondsOrKey && HeadlessElapsedSeconds() >= 0.5 && HeadlessQueuedKeys().empty())
      HeadlessPushKey("z");
  });
  WaitSecondsOrKey(2);
  EXPECT_NEAR(HeadlessElapsedSeconds(), 0.5, 0.011);
  EXPECT_EQ(ReadKeyNoWait(), "z");
}

TEST_F(Clock, AKeyAlreadyWaitingEndsWaitSecondsOrKeyAtOnce) {
  HeadlessPushKey("\r");
  WaitSecondsOrKey(2);
  EXPECT_EQ(HeadlessElapsedSeconds(), 0.0);
}

TEST_F(Clock, NegativeOrMeaninglessWaitsEndAtOnce) {
  for (double seconds : {-1.0, 0.0, std::nan("")}) {
    WaitSecondsOrKey(seconds);
    EXPECT_EQ(HeadlessElapsedSeconds(), 0.0) << seconds;
  }
}

TEST_F(Clock, TheHookSeesEveryKindOfInputRead) {
  std::vector<InputRead> seen;
  HeadlessSetInputHook([&](InputRead where) { seen.push_back(where); });
  Registers in{}, out{};
  // DOS function 06h with DL = FFh asks for a character without waiting.
  in.ax = 0x0600, in.dx = 0xFF;
  CallInterrupt(0x21, in, out);
  in = {};
  in.ax = 3;
  CallInterrupt(0x33, in, out);
  in.ax = 0x0200;
  CallInterrupt(0x16, in, out);
  ReadKeyNoWait();
  WaitSecondsOrKey(0.02);
  in.ax = 1;
  CallInterrupt(0x33, in, out);
  // The wait of 0.02 s appears three times, which fits a look at its start and one after each 10
  // ms. Showing the pointer counts as an input read too.
  const std::vector<InputRead> wanted = {InputRead::ConsoleInput,     InputRead::PointerState,
                                         InputRead::ShiftFlags,       InputRead::ReadKeyNoWait,
                                         InputRead::WaitSecondsOrKey, InputRead::WaitSecondsOrKey,
                                         InputRead::WaitSecondsOrKey, InputRead::PointerShown};
  EXPECT_EQ(seen, wanted);
}

TEST_F(Clock, AKeyPushedByTheHookIsReadByTheSameRead) {
  HeadlessSetInputHook([](InputRead) {
    // The hook has to run before the queue is examined, or this key would be found only by the
    // next read.
    if (HeadlessElapsedSeconds() == 0.0 && HeadlessQueuedKeys().empty()) HeadlessPushKey("a");
  });
  EXPECT_EQ(ReadKeyNoWait(), "a");
}

TEST_F(Clock, EndProgramHandsTheExitCodeToTheTest) {
  try {
    EndProgram();
  } catch (const HeadlessProgramEnded& end) {
    EXPECT_EQ(end.exitCode, 0);
    return;
  }
  ADD_FAILURE() << "EndProgram returned";
}

// A program that waits for ever in each of the ways it can wait.
void SleepForEver() {
  for (;;) SleepSeconds(1);
}
void SleepUntilInputForEver() {
  for (;;) SleepSeconds(3600, true);
}
void WaitInTheSystemService() {
  Registers in{}, out{};
  // CX:DX is one 32-bit count of microseconds, here 4294967295, or about 4295 s, far beyond the
  // idle limit used below.
  in.ax = 0x8600, in.cx = 0xFFFF, in.dx = 0xFFFF;  // about 72 minutes
  CallInterrupt(0x15, in, out);
}
void WaitForAKeyForAnHour() { WaitSecondsOrKey(3600); }
void PollKeysWithoutWaiting() {
  while (ReadKeyNoWait().empty()) {
  }
}
void PollTheConsoleWithoutWaiting() {
  Registers in{}, out{};
  in.ax = 0x0600, in.dx = 0xFF;
  // The zero flag set on return means no character was ready, so the loop polls on.
  do CallInterrupt(0x21, in, out);
  while (out.flags & zeroFlag);
}

using Waiter = void (*)();
// Both tests below run this whole list; a new way of waiting belongs here, and one that reads no
// input must also be named in the close-button test.
const Waiter waiters[] = {SleepForEver,         SleepUntilInputForEver,  WaitInTheSystemService,
                          WaitForAKeyForAnHour, PollKeysWithoutWaiting, PollTheConsoleWithoutWaiting};

TEST_F(Clock, AProgramWaitingWithNothingQueuedHandsControlBack) {
  for (Waiter wait : waiters) {
    HeadlessReset();
    HeadlessSetIdleLimit(90);
    EXPECT_THROW(wait(), HeadlessScriptExhausted);
    // Even a single sleep of 3600 s must be cut off at the limit, not run to its end first.
    EXPECT_LE(HeadlessElapsedSeconds(), 90.0 + 1e-9);
  }
}

TEST_F(Clock, TheCloseButtonEndsEveryWaitWithExitCodeZero) {
  for (Waiter wait : waiters) {
    HeadlessReset();
    HeadlessSetInputHook([](InputRead) {});
    int calls = 0;
    // Pressing at the third read lets the wait get under way first, so the button is noticed in
    // the middle of a loop and not just on entry.
    HeadlessSetInputHook([&](InputRead) {
      if (++calls == 3) HeadlessPressCloseButton();
    });
    // Waits that read no input see the button at their next step.
    if (wait == SleepForEver || wait == SleepUntilInputForEver || wait == WaitInTheSystemService)
      HeadlessPressCloseButton();
    try {
      wait();
      // Recording a failure does not throw by default, so the loop goes on to the next waiter.
      // Running out of script is not caught here and would fail the test.
      ADD_FAILURE() << "the wait returned";
    } catch (const HeadlessProgramEnded& end) {
      EXPECT_EQ(end.exitCode, 0);
    }
  }
}

TEST_F(Clock, IdleTimeCountsOnlyWhileNothingIsQueued) {
  HeadlessSetIdleLimit(1);
  // A key arriving every 0.8 s keeps the program going past the limit.
  double nextKey_s = 0.8;
  HeadlessSetInputHook([&](InputRead) {
    // Keys fall due at 0.8, 1.6, 2.4, 3.2, 4.0 and 4.8 s; the next would be 5.6, past the bound of
    // 5, so six arrive.
    if (HeadlessElapsedSeconds() >= nextKey_s && nextKey_s < 5) {
      HeadlessPushKey("k");
      nextKey_s += 0.8;
    }
  });
  int keys = 0;
  try {
    for (;;) {
      WaitSecondsOrKey(10);
      // Reading takes the key out of the queue; left there, it would end the next wait at once and
      // idle time would not build up.
      keys += !ReadKeyNoWait().empty();
    }
  } catch (const HeadlessScriptExhausted&) {
  }
  // The last key comes at 4.8 s and one idle second follows. The tolerance covers keys noticed a
  // little after they fall due.
  EXPECT_NEAR(HeadlessElapsedSeconds(), 4.8 + 1.0, 0.02);
  EXPECT_EQ(keys, 6);
}

TEST_F(Clock, ThePictureIsPresentedOnlyWhenChangedAndOnlyAtReadsAndWaits) {
  SetGraphicsScreen();
  // Counts are compared with this one, since setting the mode may itself present.
  const long start = HeadlessPresentCount();
  DrawFilledBox(0, 0, 10, 10, 4);
  SetPixel(20, 20, 5);
  EXPECT_EQ(HeadlessPresentCount(), start) << "drawing presents nothing";
  ReadKeyNoWait();
  EXPECT_EQ(HeadlessPresentCount(), start + 1);
  ReadKeyNoWait();
  SleepSeconds(0.01);
  EXPECT_EQ(HeadlessPresentCount(), start + 1) << "nothing changed";
  SetPixel(1, 1, 2);
  SleepSeconds(0.01);
  EXPECT_EQ(HeadlessPresentCount(), start + 2);
  Registers in{}, out{};
  in.ax = 3;
  SetPixel(1, 1, 3);
  // Asking for the pointer state is an input read as well, so it shows the pending pixel.
  CallInterrupt(0x33, in, out);
  EXPECT_EQ(HeadlessPresentCount(), start + 3);
}

TEST_F(Clock, ResetGivesAFreshPlatform) {
  SetGraphicsScreen();
  DrawFilledBox(0, 0, 639, 479, 9);
  HeadlessPushKey("a");
  HeadlessSetButtons(1);
  HeadlessSetScrollLock(true);
  Registers in{}, out{};
  in.ax = 1;
  CallInterrupt(0x33, in, out);
  SleepSeconds(0.01);
  // Scheduled but not yet due, to show that a reset drops future events along with the present
  // state.
  HeadlessAtTime(50, [] { HeadlessPushKey("x"); });
  HeadlessReset(100.0);
  EXPECT_EQ(HeadlessVideoMode(), 0x03);
  EXPECT_EQ(HeadlessPixel(320, 240), 0);
  EXPECT_EQ(HeadlessQueuedKeys(), "");
  EXPECT_EQ(HeadlessPointerShowCounter(), -1);
  EXPECT_TRUE(HeadlessInterruptLog().empty());
  EXPECT_EQ(HeadlessElapsedSeconds(), 0.0);
  EXPECT_EQ(HeadlessSleeps(), 0);
  EXPECT_DOUBLE_EQ(HeadlessTimeOfDay(), 100.0);
  HeadlessSetIdleLimit(60);
  // Had the key survived, it would arrive at 50 s and interrupt the idle time, so the limit of 60
  // s would not be reached where it is expected.
  EXPECT_THROW(SleepSeconds(100), HeadlessScriptExhausted) << "the timed key went with the reset";
  in.ax = 3;
  // The platform still answers after the exception, so the button state and, below, the shift
  // flags in AL can be checked through the interrupts a program uses.
  CallInterrupt(0x33, in, out);
  EXPECT_EQ(out.bx, 0);
  in.ax = 0x0200;
  CallInterrupt(0x16, in, out);
  EXPECT_EQ(out.ax & 0xFF, 0);
}

}  // namespace
