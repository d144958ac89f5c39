#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graphic/klav/klav.h"
#include "platform/headless.h"
#include "platform/interrupts.h"
#include "platform/screen.h"

using namespace gomoku::platform;
using namespace gomoku::KLAV;

namespace {

constexpr double lastQuarterBeforeMidnight = 86399.75;

// Virtual seconds one rejected or accepted KeyFilter poll takes.
double PollDuration(int16_t page, std::string keyText) {
  int16_t savedButtons = 0, savedPointerX = 0, savedPointerY = 0, buttons = 0, pointerY = 0,
          pointerX = 0, shiftState = 0, options = gomoku::KLAV::AcceptKey,
          effectiveOptions = gomoku::KLAV::AcceptKey, accepted = -1;
  const double before = HeadlessElapsedSeconds();
  gomoku::KLAV::KeyFilter(savedButtons, savedPointerX, savedPointerY, buttons, pointerY, pointerX,
                  shiftState, options, effectiveOptions, page, accepted, keyText);
  return HeadlessElapsedSeconds() - before;
}

TEST(KeyFilterPause, TakesATenthOfASecondAfterARejectedPollOnGraphicsScreensOnly) {
  const struct {
    const char* what;
    double timeOfDay_s;
    int16_t page;
    const char* keyText;
    bool pauses;
  } cases[] = {
      {"rejected on a graphics screen at noon", 43200.0, -1, "", true},
      {"rejected on a graphics screen across midnight", 86399.96875, -1, "", true},
      {"rejected on a graphics screen late in the day", 86000.0, -1, "", true},
      {"rejected on the text screen", 43200.0, 0, "", false},
      {"accepted on a graphics screen", 43200.0, -1, "a", false},
  };
  for (const auto& c : cases) {
    HeadlessReset(c.timeOfDay_s);
    const float clockBefore = SecondsSinceMidnight();
    const double duration = PollDuration(c.page, c.keyText);
    if (c.pauses) {
      double clockAdvance = double(SecondsSinceMidnight()) - clockBefore;
      if (clockAdvance < 0) clockAdvance += 86400;
      EXPECT_GE(clockAdvance, 0.1f) << c.what;
      EXPECT_LT(duration, 0.11) << c.what;
      EXPECT_EQ(HeadlessSleeps(), 1) << c.what << ": one wake-up a pause";
    } else {
      EXPECT_EQ(duration, 0.0) << c.what;
    }
  }
}

TEST(KeyFilterPause, EndsAtOnceWhenAKeyOrAButtonChangeComes) {
  const struct {
    const char* what;
    void (*arrive)();
    double expected_s;
  } cases[] = {
      {"a key", [] { HeadlessPushKey("x"); }, 0.03},
      {"a click", [] { HeadlessClick(5, 5, 1); }, 0.03},
      {"a button released", [] { HeadlessSetButtons(0); }, 0.03},
      {"a pointer move is no reason", [] { HeadlessMovePointer(9, 9); }, 0.1 + 1 / 256.0},
  };
  for (const auto& c : cases) {
    HeadlessReset(43200.0);
    // The left button is down, and the pointer driver has reported it.
    HeadlessSetButtons(1);
    Registers readPointer{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, reported{};
    CallInterrupt(0x33, readPointer, reported);
    HeadlessAtTime(0.03, c.arrive);
    EXPECT_NEAR(PollDuration(-1, ""), c.expected_s, 1e-6) << c.what;
  }
}

TEST(WaitSeconds, ReturnsOnlyOnceTheClockIsPastTheGivenSeconds) {
  // The clock counts in steps of 1/256 s at noon and 1/128 s before
  // midnight: the wait ends one step past its time, after one sleep.
  const struct {
    const char* what;
    double timeOfDay_s;
    double seconds;
    double expectedWait_s;
    long sleeps;
  } cases[] = {
      {"half a second", 43200.0, 0.5, 0.5 + 1 / 256.0, 1},
      {"half a second across midnight", lastQuarterBeforeMidnight, 0.5, 0.5 + 1 / 128.0, 1},
      {"zero waits for any advance", 43200.0, 0.0, 1 / 256.0, 1},
      {"a negative count returns at the first comparison", 43200.0, -1.0, 0.0, 0},
      {"not a number returns at once", 43200.0, std::numeric_limits<double>::quiet_NaN(), 0.0, 0},
  };
  for (const auto& c : cases) {
    HeadlessReset(c.timeOfDay_s);
    double seconds = c.seconds;
    gomoku::KLAV::WaitSeconds(seconds);
    EXPECT_EQ(HeadlessElapsedSeconds(), c.expectedWait_s) << c.what;
    EXPECT_EQ(HeadlessSleeps(), c.sleeps) << c.what;
    EXPECT_TRUE(seconds == c.seconds || (std::isnan(seconds) && std::isnan(c.seconds))) << c.what;
  }
}

TEST(WaitSeconds, IsNotCutShortByInput) {
  HeadlessReset(43200.0);
  HeadlessAtTime(0.1, [] { HeadlessPushKey("x"); });
  double seconds = 0.5;
  gomoku::KLAV::WaitSeconds(seconds);
  EXPECT_EQ(HeadlessElapsedSeconds(), 0.5 + 1 / 256.0);
}

}  // namespace
